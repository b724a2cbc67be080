// devserver --port N --data DIR --media DIR [--hostile KIND [--hostile-launch]] [--state DIR]: the
// loopback training server for the demo and manual runs; with --state it keeps what a restart must
// not forget (the issued tokens) there.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "devserver/src/DevServer.h"

namespace {

// A signal handler may do very little, so it only sets this flag; the loop at the end of main sees
// it and stops the server in normal code.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

int usage() {
    std::fprintf(stderr, "usage: devserver [--port N] [--data DIR] [--media DIR] [--hostile KIND [--hostile-launch]] [--state DIR]\n"
                         "  KIND: giant-strings, wrong-types, nulls or huge-lists\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string dataDir = devserver::DevServer::defaultDataDir();
    std::string mediaDir = devserver::DevServer::defaultMediaDir();
    devserver::Hostility hostility = devserver::Hostility::None;
    std::string stateDir;
    devserver::HostileReach reach = devserver::HostileReach::PastTheLaunch;
    for (int i = 1; i < argc; ++i) {
        // A value option matches only when something follows it: "--port" as the last argument
        // fails the i + 1 < argc test, drops through the chain and ends in usage() with exit code
        // 2. The ++i takes the value, so the loop does not read it as an option.
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) dataDir = argv[++i];
        else if (std::strcmp(argv[i], "--media") == 0 && i + 1 < argc) mediaDir = argv[++i];
        else if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) stateDir = argv[++i];
        else if (std::strcmp(argv[i], "--hostile") == 0 && i + 1 < argc) {
            auto kind = devserver::hostilityNamed(argv[++i]);
            if (!kind) return usage();
            hostility = *kind;
        } else if (std::strcmp(argv[i], "--hostile-launch") == 0) {
            reach = devserver::HostileReach::LaunchToo;
        } else return usage();
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    devserver::DevServer server(dataDir, mediaDir);
    // Hostility and state folder are set before start(), so they are in place for the first
    // request. The account area looks for its kept tokens only once.
    server.setHostility(hostility, reach);
    if (!stateDir.empty()) server.setStateFolder(stateDir);
    try {
        port = server.start(port);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    // Stdout into a pipe or file is buffered in blocks, and the process now sleeps; without the
    // flush, a script waiting for this line would not see it.
    std::fflush(stdout);
    while (!stopRequested) pause();
    server.stop();
    return 0;
}
