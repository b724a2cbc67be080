#pragma once
// Keeps a loopback server's threads and the measuring thread on cores of their own.
#include <pthread.h>
#include <sched.h>

namespace bench {

// Runs `start`, which makes the server's threads, on the last core the process may use, and then
// keeps the calling thread on the others: threads take the cores of the thread that makes them.
// Where the scheduler put the client and the server otherwise changed from run to run, and with it
// the ratios of whole runs. With one core allowed, only `start` runs.
template <class Start>
void startApart(Start&& start) {
    cpu_set_t allowed;
    if (pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) {
        start();
        return;
    }
    int last = CPU_SETSIZE - 1;
    while (!CPU_ISSET(last, &allowed)) --last;
    cpu_set_t server;
    CPU_ZERO(&server);
    CPU_SET(last, &server);
    pthread_setaffinity_np(pthread_self(), sizeof server, &server);
    start();
    CPU_CLR(last, &allowed);
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

}  // namespace bench
