/*
 * Runs a function in a forked child, collects the lines it sends through a pipe and kills it once
 * enough have come. Reading goes on after the kill until the pipe ends, so lines still in it are
 * returned too. The newline that tellParent adds is what completes a line here.
 */
#include "tests/support/KilledChild.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace tc::test {

std::vector<std::string> runAndKill(const std::function<void(int out)>& child, int count, bool& ranUntilKilled,
                                    int readLimitMs) {
    ranUntilKilled = false;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    // The child gets a copy of the stdio buffers; output left in them could be written twice.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        child(pipeEnds[1]);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::vector<std::string> lines;
    std::string pending;
    bool killed = false;
    char buffer[4096];
    for (;;) {
        if (!killed && static_cast<int>(lines.size()) >= count) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        pollfd fd{pipeEnds[0], POLLIN, 0};
        if (::poll(&fd, 1, readLimitMs) <= 0) break;
        ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        // With "ab", a newline and "cd" read, "ab" is taken and "cd" waits; a tail without its
        // newline is never returned.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            lines.push_back(pending.substr(0, end));
    }
    // After a timeout the child may still run, and waitpid would block on it.
    if (!killed) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeEnds[0]);
    ranUntilKilled = WIFSIGNALED(status);
    return lines;
}

void tellParent(int out, const std::string& line) {
    std::string text = line + "\n";
    if (::write(out, text.data(), text.size()) < 0) ::_exit(3);
}

}  // namespace tc::test
