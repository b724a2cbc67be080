#pragma once
// A loopback HTTP server that says exactly what a test scripts, byte for byte, for clients that
// must not trust what a server says: a length it does not keep to, a range other than the one
// asked, a status or a type that is not the file's. Each connection carries one request; the
// script's text (status line, headers and as many body bytes as it likes) goes out and the
// connection closes. It serves on a thread of its own, one connection at a time, on 127.0.0.1.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tc::test {

class LyingServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::optional<std::string> range;  // the "Range" header
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;
    // The raw answer to a request; `earlier` are the requests before it.
    using Script = std::function<std::string(const Request& request, const std::vector<Request>& earlier)>;

    explicit LyingServer(Script script);
    ~LyingServer();
    LyingServer(const LyingServer&) = delete;
    LyingServer& operator=(const LyingServer&) = delete;

    std::string url(const std::string& path) const;
    std::vector<Request> received() const;

    // An answer's head: the status line, the headers given and "Connection: close".
    static std::string head(int status, const Headers& headers);

private:
    void serve();
    void answer(int connection);

    Script script_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Request> received_;
    std::thread thread_;
};

}  // namespace tc::test
