/*
 * Accepts loopback connections one after another on a background thread, reads each request's
 * head, and sends back whatever text the script returns. The constructor binds the socket before
 * it starts the thread; the destructor raises a flag, joins the thread and only then closes the
 * listener. The request log is shared between that thread and the test, so a mutex guards it. The
 * script runs on the server's thread, so state it shares with the test needs its own protection.
 */
#include "tests/support/LyingServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

namespace tc::test {

namespace {

constexpr int kPollMilliseconds = 20;     // how soon the thread sees that it is to stop
constexpr int kRequestMilliseconds = 5000;  // a client that sends no request head in that time is dropped

std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The request head, up to its blank line; empty when none came in time.
std::string readHead(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd p{connection, POLLIN, 0};
        // The time starts anew with each wait, so it bounds the silence between two pieces of the
        // head, not the whole head.
        if (::poll(&p, 1, kRequestMilliseconds) <= 0) return {};
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return {};
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

LyingServer::Request parse(const std::string& head) {
    LyingServer::Request request;
    const auto lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const auto space = first.find(' ');
    request.method = first.substr(0, space);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from index 4 give "/a".
    request.path = first.substr(space + 1, first.rfind(' ') - space - 1);
    for (auto at = lineEnd + 2; at < head.size();) {
        const auto end = head.find("\r\n", at);
        const std::string line = head.substr(at, end - at);
        // Header names are compared in lower case, as HTTP ignores their case; without such a
        // header the range stays unset.
        if (const auto colon = line.find(':'); colon != std::string::npos && lower(line.substr(0, colon)) == "range")
            request.range = line.substr(line.find_first_not_of(' ', colon + 1));
        at = end + 2;
    }
    return request;
}

void sendAll(int connection, const std::string& bytes) {
    // One send may take only part of the bytes, so the loop goes on from the first unsent one.
    for (std::size_t sent = 0; sent < bytes.size();) {
        // A client that has seen enough (a check reads the headers only) may have gone already.
        ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LyingServer::LyingServer(Script script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one; getsockname then reads it back
    // into the same address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("the lying server cannot listen on the loopback");
    port_ = ntohs(address.sin_port);
    // Started last, since serve() uses the listener set up above.
    thread_ = std::thread([this] { serve(); });
}

LyingServer::~LyingServer() {
    // The thread sees the flag after its current poll or answer; a silent client can hold it, and
    // so this join, for up to kRequestMilliseconds.
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LyingServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LyingServer::Request> LyingServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::string LyingServer::head(int status, const Headers& headers) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\n";
    for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
    // No Content-Length is added, so a script states a true one, a false one or none.
    return text + "Connection: close\r\n\r\n";
}

void LyingServer::serve() {
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, kPollMilliseconds) <= 0) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        answer(connection);
        ::close(connection);
    }
}

void LyingServer::answer(int connection) {
    const std::string requestHead = readHead(connection);
    if (requestHead.empty()) return;
    Request request = parse(requestHead);
    std::vector<Request> earlier;
    {
        // The copy is taken before the request is added, so the first request sees an empty list.
        // The lock ends before the script runs, which may therefore call received() itself.
        std::lock_guard lock(mutex_);
        earlier = received_;
        received_.push_back(request);
    }
    sendAll(connection, script_(request, earlier));
    ::shutdown(connection, SHUT_WR);
}

}  // namespace tc::test
