// End to end: answers a hostile or broken server could send, through both request families over
// libcurl. Each request ends in its outcome with a clear text within the engine's time-out, and
// the process stays up. A raw loopback server writes the bytes, since a well-behaved HTTP
// library cannot send a short body, a reset or a stall.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/request/ZTDataEntity.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/MessageEngine.h"
#include "platform/net/CurlHttpClient.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::fw::MessageState;

// What the server does with one request.
struct Reply {
    enum Kind { Bytes, Reset, Stall } kind = Bytes;
    std::string bytes;
};

std::string httpAnswer(int status, const std::string& type, const std::string& body, const std::string& extra = "",
                       std::size_t claimedLength = 0) {
    std::ostringstream out;
    out << "HTTP/1.1 " << status << (status == 200 ? " OK" : " Whatever") << "\r\n"
        << "Content-Type: " << type << "\r\n"
        << "Content-Length: " << (claimedLength ? claimedLength : body.size()) << "\r\n"
        << "Connection: close\r\n"
        << extra << "\r\n"
        << body;
    return out.str();
}

std::string jsonAnswer(const std::string& body) { return httpAnswer(200, "application/json", body); }

std::string bigEnvelope(std::size_t bytes) {
    std::string rows;
    while (rows.size() < bytes) rows += R"({"CourseId":7,"CourseTitle":"一门很长的课程名称 with some words"},)";
    rows.pop_back();
    return R"({"Code":0,"Message":"","Data":[)" + rows + "]}";
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Accepts on 127.0.0.1 in a thread of its own, one more thread per connection; the reply is
// chosen by the last segment of the request path.
class HostileServer {
public:
    explicit HostileServer(std::map<std::string, Reply> replies) : replies_(std::move(replies)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 64);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~HostileServer() {
        stopping_ = true;
        acceptor_.join();
        for (auto& connection : connections_) connection.join();
        ::close(listener_);
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    std::map<std::string, Reply> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;

    bool waitReadable(int fd) const {
        pollfd p{fd, POLLIN, 0};
        while (!stopping_)
            if (::poll(&p, 1, 50) > 0) return true;
        return false;
    }
    void acceptLoop() {
        while (waitReadable(listener_)) {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
        }
    }
    std::string readRequest(int fd) const {
        std::string request;
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        while (request.size() < wanted && waitReadable(fd)) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
            std::size_t end = request.find("\r\n\r\n");
            if (end == std::string::npos || wanted != std::string::npos) continue;
            std::size_t length = request.find("Content-Length: ");
            wanted = end + 4 + (length < end ? std::stoul(request.substr(length + 16)) : 0);
        }
        return request;
    }
    void serve(int fd) {
        std::string request = readRequest(fd);
        std::string path = request.substr(0, request.find(" HTTP/"));
        auto found = replies_.find(path.substr(path.rfind('/') + 1));
        Reply reply = found != replies_.end() ? found->second : Reply{Reply::Bytes, httpAnswer(404, "text/plain", "")};
        if (reply.kind == Reply::Stall) {
            // Silent until the client gives up (its close reads as 0) or the server stops.
            char sink[256];
            while (waitReadable(fd) && ::recv(fd, sink, sizeof sink, 0) > 0) {
            }
        } else if (reply.kind == Reply::Reset) {
            linger hard{1, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        } else {
            for (std::size_t sent = 0; sent < reply.bytes.size();) {
                ssize_t n = ::send(fd, reply.bytes.data() + sent, reply.bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
        }
        ::close(fd);
    }
};

std::map<std::string, Reply> hostileReplies() {
    std::string nested = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    std::string bomb = readFile(tc::test::fixture("net/bomb-48MiB.gz"));
    return {
        {"truncated", {Reply::Bytes, jsonAnswer(R"({"Code":0,"Message":"","Data":[{"CourseId":1,)")}},
        {"short", {Reply::Bytes, httpAnswer(200, "application/json", R"({"Code":0,"Data":[]})", "", 5000)}},
        {"large", {Reply::Bytes, jsonAnswer(bigEnvelope(10'000'000))}},
        {"utf8", {Reply::Bytes, jsonAnswer("{\"Code\":0,\"Message\":\"\xff\xfe\xc3\",\"Data\":[]}")}},
        {"html500", {Reply::Bytes, httpAnswer(500, "text/html", "<html><body>Internal error</body></html>")}},
        {"reset", {Reply::Reset, ""}},
        {"stall", {Reply::Stall, ""}},
        {"redirect", {Reply::Bytes, httpAnswer(302, "text/plain", "moved", "Location: file:///etc/passwd\r\n")}},
        {"bomb", {Reply::Bytes, httpAnswer(200, "application/json", bomb, "Content-Encoding: gzip\r\n")}},
        {"nested", {Reply::Bytes, jsonAnswer(nested)}},
        {"string", {Reply::Bytes, jsonAnswer(R"({"Code":0,"Message":")" + std::string(1 << 20, 'x') + R"(","Data":[]})")}},
    };
}

// Outcome codes per family: the project routine's error code; the single-page routine's
// errorMsgCode, or the engine's code where that stays 0 (no decoded answer).
struct HostileCase {
    const char* name;
    MessageState state;
    int projectCode;
    int singlePageCode;
};

const HostileCase kCases[] = {
    {"truncated", MessageState::Failed, -982, ApiRoutine::kBadFormatCode},
    {"short", MessageState::Failed, -1, -1},
    {"large", MessageState::Succeeded, 0, 0},
    {"utf8", MessageState::Succeeded, 0, 0},
    {"html500", MessageState::Failed, -984, 0},
    {"reset", MessageState::Failed, -1, -1},
    {"stall", MessageState::Failed, -2, -2},
    {"redirect", MessageState::Failed, -1, -1},
    {"bomb", MessageState::Failed, -1, -1},
    {"nested", MessageState::Failed, -982, ApiRoutine::kBadFormatCode},
    {"string", MessageState::Succeeded, 0, 0},
};

class HostileCourse : public PrjDataEntity {
    PF_ACTIVE_OBJECT(HostileCourse, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    PF_FIELDS(CourseId, CourseTitle)
};
PF_DEFINE_CLASS(HostileCourse)

class Finals : public pf::fw::Responder {
public:
    explicit Finals(const std::string& handler) {
        registerHandler(handler, [this](pf::fw::Message& m) {
            if (m.isFinished()) ++finished;
        });
    }
    std::size_t finished = 0;
};

class HostileAnswersE2E : public ::testing::Test {
protected:
    void SetUp() override {
        HostileCourse::staticClass();
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(false);
        pf::fw::MessageEngine::shared().resetForTests();
        pf::net::HttpClient::setShared(client);
    }
    void TearDown() override {
        pf::fw::MessageEngine::shared().resetForTests();
        pf::RunLoop::main().resetForTests();
        pf::RunLoop::main().setManualClock(true);
    }
    std::shared_ptr<pf::net::CurlHttpClient> client = std::make_shared<pf::net::CurlHttpClient>();
};

std::string clearText(const std::string& first, const std::string& second) { return first.empty() ? second : first; }

// All requests go out at once, so the two stalls share one 10-second wait.
TEST_F(HostileAnswersE2E, EveryAnswerEndsInItsOutcomeWithAClearText) {
    HostileServer server(hostileReplies());
    auto projectFinals = std::make_shared<Finals>("PrjApiRoutine:");
    auto singleFinals = std::make_shared<Finals>("ApiRoutine:");
    std::vector<std::shared_ptr<PrjApiRoutine>> project;
    std::vector<std::shared_ptr<ApiRoutine>> single;
    for (const HostileCase& c : kCases) {
        auto routine = pf::fw::Message::routineWithResponder<PrjApiRoutine>(projectFinals);
        routine->setBaseUrl(server.baseUrl());
        routine->resClass1 = &PrjDataLevel1::staticClass();
        routine->resClass2 = &HostileCourse::staticClass();
        routine->getData_url(std::string("v1/37/hostile/") + c.name, 1);
        project.push_back(routine);

        auto page = std::make_shared<ApiRoutine>();
        page->httpBaseUrl = server.baseUrl();
        page->setResponder(singleFinals);
        page->send_url(std::string("v1/37/page/") + c.name, pf::fw::TextRef("ResponeActiveObject"));
        single.push_back(page);
    }
    std::size_t all = std::size(kCases);
    ASSERT_TRUE(pf::RunLoop::main().runUntil(
        [&] { return projectFinals->finished == all && singleFinals->finished == all; }, 30));

    for (std::size_t i = 0; i < all; ++i) {
        const HostileCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        const PrjApiRoutine& p = *project[i];
        EXPECT_EQ(p.state(), c.state);
        EXPECT_EQ(p.errorCode(), c.projectCode) << p.errorText();
        const ApiRoutine& s = *single[i];
        EXPECT_EQ(s.state(), c.state);
        EXPECT_EQ(s.errorMsgCode != 0 ? s.errorMsgCode : s.errorCode(), c.singlePageCode);
        if (c.state != MessageState::Failed) continue;
        EXPECT_NE(p.errorText(), "取数据中，请稍候...");
        EXPECT_FALSE(p.errorText().empty());
        EXPECT_FALSE(clearText(s.errorMessage.value_or(""), s.errorText()).empty());
    }
    EXPECT_GT(project[2]->resArray.size(), 100'000u) << "ten megabytes of rows decode";
    EXPECT_EQ(project[8]->errorText(), pf::net::kAnswerTooLargeText);
    EXPECT_EQ(single[8]->errorText(), pf::net::kAnswerTooLargeText);
}

}  // namespace
