// The libcurl client against an in-process devserver on a free port. These few tests run on the
// real loop clock (sockets need it); each waits with runUntil and a generous limit, never a sleep.
#include "platform/net/CurlHttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "devserver/src/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::net;

namespace {

// The waits end as soon as their condition holds, so a high limit costs a passing test no time.
constexpr double kLimit = 20;  // loop seconds; only reached when something is broken

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        // Sockets move in real time, which a clock turned by hand would not follow. TearDown sets
        // the manual clock again because later tests in the process share this loop.
        RunLoop::main().setManualClock(false);
        // Has to come before any call of url(), since the base address carries the port the server
        // listens on.
        server.start();
        client = std::make_unique<CurlHttpClient>();
    }
    void TearDown() override {
        // The client goes first, so that its transfers and timers end while the server and the
        // loop they use are still there.
        client.reset();
        server.stop();
        RunLoop::main().resetForTests();
        RunLoop::main().setManualClock(true);
    }

    std::string url(const std::string& path) const { return server.baseUrl() + path; }

    // Sends and runs the loop until the one result arrives.
    HttpResult fetch(HttpRequest request) {
        std::optional<HttpResult> result;
        client->send(std::move(request), [&](const HttpResult& r) { result = r; });
        // The callback runs inside this wait and fills the local result. Should the limit pass
        // first, the test is marked as failed and an empty result is returned, so there is still
        // something to hand back.
        EXPECT_TRUE(RunLoop::main().runUntil([&] { return result.has_value(); }, kLimit));
        return result.value_or(HttpResult{});
    }

    // A multipart POST of `form` and one file to the echo route.
    HttpRequest multipart(Pairs form, FilePart file) const {
        HttpRequest r;
        r.method = "POST";
        r.url = url("/test/echo");
        r.bodyKind = BodyKind::Multipart;
        r.form = std::move(form);
        r.files = {std::move(file)};
        return r;
    }

    // Checks that an answer came, then returns the echo's JSON, in which the tests look up the
    // method, query, headers, form, parts and body that the server received.
    static Value echoed(const HttpResult& r) {
        EXPECT_FALSE(r.transportError) << r.errorText;
        EXPECT_EQ(r.response.status, 200);
        return parseJson(r.response.body).value_or(Value());
    }

    devserver::DevServer server;
    std::unique_ptr<CurlHttpClient> client;
};

TEST_F(CurlHttpClientTest, FormFieldsArriveIntact) {
    // These values hold characters that mean something in a form body: '+' stands for a space, and
    // '&' and '=' part the fields. Sent unescaped, "x=y&accessToken=evil" would arrive as "x=y"
    // and a second field named accessToken.
    Pairs fields{{"plus", "1+1=2"}, {"slash", "a/b"}, {"equals", "x=y&accessToken=evil"},
                 {"chinese", "中文测试，标点！"}, {"empty", ""}};
    Value body = echoed(fetch(HttpRequest::postForm(url("/test/echo"), fields)));
    EXPECT_EQ(body.get("method")->textOr(), "POST");
    const Value* form = body.get("form");
    ASSERT_NE(form, nullptr);
    // The count shows that no value was split into an extra field, which looking up the expected
    // names would miss.
    EXPECT_EQ(form->size(), fields.size());
    for (const auto& [name, value] : fields) {
        ASSERT_NE(form->get(name), nullptr) << name;
        EXPECT_EQ(form->get(name)->textOr(), value) << name;
    }
    EXPECT_EQ(form->get("accessToken"), nullptr);
    EXPECT_EQ(body.get("headers")->get("content-type")->textOr(), "application/x-www-form-urlencoded; charset=utf-8");
}

TEST_F(CurlHttpClientTest, MethodsQueryJsonAndMultipartArrive) {
    // The address already has a query, so b has to be joined to it with '&' and not with a second
    // '?', and its space and Chinese characters have to be escaped.
    Value get = echoed(fetch(HttpRequest::get(url("/test/echo?a=1"), {{"b", "中 文"}})));
    EXPECT_EQ(get.get("method")->textOr(), "GET");
    EXPECT_EQ(get.get("query")->get("a")->textOr(), "1");
    EXPECT_EQ(get.get("query")->get("b")->textOr(), "中 文");

    HttpRequest put = HttpRequest::postJson(url("/test/echo"), Value::object({{"n", 1}}));
    // Changing the method leaves the JSON body and its kind in place, so PUT carries a body just
    // as POST does.
    put.method = "PUT";
    Value putBody = echoed(fetch(put));
    EXPECT_EQ(putBody.get("method")->textOr(), "PUT");
    EXPECT_EQ(putBody.get("body")->textOr(), R"({"n":1})");

    HttpRequest del;
    del.method = "DELETE";
    del.url = url("/test/echo");
    EXPECT_EQ(echoed(fetch(del)).get("method")->textOr(), "DELETE");

    // A form without fields must still go out as POST and not fall back to GET.
    HttpRequest empty = HttpRequest::postForm(url("/test/echo"), {});
    EXPECT_EQ(echoed(fetch(empty)).get("method")->textOr(), "POST");

    tc::test::TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before the client reads it. Binary mode keeps the CR LF as it is.
    std::ofstream(dir.path() / "a.png", std::ios::binary) << "PNG\r\nbytes";
    Value parts = echoed(fetch(multipart({{"note", "中 +"}}, {"image", "a.png", "image/png", (dir.path() / "a.png").string()})));
    EXPECT_EQ(parts.get("form")->get("note")->textOr(), "中 +");
    const ValueList* list = parts.get("parts")->listValue();
    // The plain field counts as a part as well as the file, which makes two. The file is then
    // found by name, so the order of the parts does not matter.
    ASSERT_TRUE(list && list->size() == 2);
    auto image = std::find_if(list->begin(), list->end(), [](const Value& p) { return p.get("name")->textOr() == "image"; });
    ASSERT_NE(image, list->end());
    EXPECT_EQ(image->get("fileName")->textOr(), "a.png");
    EXPECT_EQ(image->get("contentType")->textOr(), "image/png");
    EXPECT_EQ(image->get("content")->textOr(), "PNG\r\nbytes");
}

TEST_F(CurlHttpClientTest, HeadersArriveWithClientDefaultsAndLaterValueWins) {
    client->setUserAgent("corvane_com.example.p1/2.0 (Linux; Linux 6; zh_CN)");
    client->setAcceptLanguage("zh-Hans;q=1");
    HttpRequest r = HttpRequest::postForm(url("/test/echo"), {{"a", "1"}});
    r.setHeader("X-Token-Kind", "first");
    // Header names are compared without regard to case, so this replaces the first value and does
    // not add a second header.
    r.setHeader("x-token-kind", "second");
    r.setHeader("Accept", "application/json");
    // Copied out at once, because the echoed value is a temporary and a pointer into it would not
    // outlast this line.
    Value headers = *echoed(fetch(r)).get("headers");
    EXPECT_EQ(headers.get("user-agent")->textOr(), "corvane_com.example.p1/2.0 (Linux; Linux 6; zh_CN)");
    EXPECT_EQ(headers.get("accept-language")->textOr(), "zh-Hans;q=1");
    EXPECT_EQ(headers.get("x-token-kind")->textOr(), "second");
    EXPECT_EQ(headers.get("accept")->textOr(), "application/json");
    // libcurl can add "Expect: 100-continue" to a request with a body by itself, which makes it
    // wait for an interim answer; the client must not let that out.
    EXPECT_EQ(headers.get("expect"), nullptr);
}

// Each request carries only its own method, headers and body, whatever the requests before it
// set on the connection's handles.
TEST_F(CurlHttpClientTest, ARequestCarriesNothingOfTheOnesBefore) {
    tc::test::TempDir dir;
    std::ofstream(dir.path() / "a.txt") << "part";
    // The request names the file by its path and is sent in each round, so the folder has to live
    // as long as the loop.
    HttpRequest multi = multipart({{"note", "1"}}, {"file", "a.txt", "text/plain", (dir.path() / "a.txt").string()});
    multi.setHeader("X-First", "1");
    HttpRequest put = HttpRequest::postJson(url("/test/echo"), Value::object({{"n", 1}}));
    put.method = "PUT";
    put.setHeader("X-Second", "2");
    // One round goes from multipart to PUT, GET and form POST; repeating it also puts the
    // multipart request after a form POST, so each kind follows another on handles that were used
    // before.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(echoed(fetch(multi)).get("headers")->get("x-first")->textOr(), "1");
        EXPECT_EQ(echoed(fetch(put)).get("method")->textOr(), "PUT");
        Value get = echoed(fetch(HttpRequest::get(url("/test/echo"), {})));
        EXPECT_EQ(get.get("method")->textOr(), "GET");
        EXPECT_EQ(get.get("headers")->get("x-first"), nullptr);
        EXPECT_EQ(get.get("headers")->get("x-second"), nullptr);
        // A type left over from the multipart or JSON body before would show here, as GET has no
        // body to describe.
        EXPECT_EQ(get.get("headers")->get("content-type"), nullptr);
        EXPECT_EQ(get.get("body")->textOr(), "");
        Value post = echoed(fetch(HttpRequest::postForm(url("/test/echo"), {{"a", "1"}})));
        EXPECT_EQ(post.get("method")->textOr(), "POST");
        EXPECT_EQ(post.get("form")->size(), 1u);
        // The form field is there but no part is, so nothing of the multipart body from the start
        // of the round was sent again.
        EXPECT_EQ(post.get("parts")->size(), 0u);
    }
}

// A handle kept from a request of the same method and kind of body takes the next one's own
// address, fields, headers, body and redirect rule, and nothing else of the one before.
TEST_F(CurlHttpClientTest, RequestsOfOneShapeInARowCarryOnlyTheirOwn) {
    // Four rounds switch the extra header and the redirect rule on and off twice each, in opposite
    // rounds: 0 and 2 set the header, 1 and 3 follow the redirect.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const std::string n = std::to_string(round);
        // The field's name changes with the round, so a field0 left over in round 1 would make the
        // form's size 2.
        HttpRequest post = HttpRequest::postForm(url("/test/echo?round=" + n), {{"field" + n, n}});
        if (round % 2 == 0) post.setHeader("X-Even", n);
        Value form = echoed(fetch(post));
        EXPECT_EQ(form.get("query")->get("round")->textOr(), n);
        EXPECT_EQ(form.get("form")->size(), 1u);
        EXPECT_EQ(form.get("form")->get("field" + n)->textOr(), n);
        EXPECT_EQ(form.get("headers")->get("x-even") != nullptr, round % 2 == 0);

        HttpRequest put = HttpRequest::postJson(url("/test/echo"), Value::object({{"n", round}}));
        put.method = "PUT";
        EXPECT_EQ(echoed(fetch(put)).get("body")->textOr(), R"({"n":)" + n + "}");

        HttpRequest del;
        del.method = "DELETE";
        del.url = url("/test/echo");
        // This comes right after a PUT with a body, which a handle not cleared would send once
        // more.
        Value bodiless = echoed(fetch(del));
        EXPECT_EQ(bodiless.get("method")->textOr(), "DELETE");
        EXPECT_EQ(bodiless.get("body")->textOr(), "");

        // This route answers with a redirect to the path after it. Followed, it ends at the echo
        // with 200; not followed, the 302 itself is the answer.
        HttpRequest moved = HttpRequest::get(url("/test/redirect/test/echo"), {});
        moved.followRedirects = round % 2 == 1;
        EXPECT_EQ(fetch(moved).response.status, round % 2 == 1 ? 200 : 302);
    }
}

TEST_F(CurlHttpClientTest, ErrorStatusIsAnAnswerWithItsBody) {
    // An error status is still a complete HTTP exchange, so it arrives with its body and headers
    // and not as a transport failure.
    HttpResult r = fetch(HttpRequest::postForm(url("/test/status/500"), {}));
    EXPECT_FALSE(r.transportError);
    EXPECT_EQ(r.response.status, 500);
    auto body = parseJson(r.response.body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->get("status")->toInt(), 500);
    EXPECT_EQ(r.response.header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(fetch(HttpRequest::get(url("/no/such/path"))).response.status, 404);
}

TEST_F(CurlHttpClientTest, ClosedPortIsATransportFailure) {
    // A bound socket that never listens: connections are refused, and no one else gets the port.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    // The port was left at zero, so bind picked a free one, and this call reads which. It is in
    // network byte order, hence ntohs below.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    HttpResult r = fetch(HttpRequest::postForm("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x", {}));
    close(fd);
    EXPECT_TRUE(r.transportError);
    EXPECT_FALSE(r.timedOut);
    // No answer came, so the status stays 0, and a refusal is told apart from a time-out.
    EXPECT_EQ(r.response.status, 0);
    EXPECT_FALSE(r.errorText.empty());
}

TEST_F(CurlHttpClientTest, OnlyHttpAndHttpsAreSpoken) {
    // libcurl can read local files through this scheme by itself, so the client has to narrow the
    // schemes down; an empty body shows that nothing was read.
    HttpResult r = fetch(HttpRequest::get("file:///etc/passwd"));
    EXPECT_TRUE(r.transportError);
    EXPECT_TRUE(r.response.body.empty());
}

// A request goes out as it is sent, without waiting for a turn of the loop; one that ends at once
// still completes on a later turn, after send has given its id.
TEST_F(CurlHttpClientTest, SendStartsTheTransferAndCompletesOnlyLater) {
    EXPECT_EQ(fetch(HttpRequest::get(url("/test/echo"))).response.status, 200);  // a kept connection
    client->send(HttpRequest::get(url("/test/hold")), [](const HttpResult&) {});
    // This wait uses the steady clock and yields without turning the loop. Turning it would hide a
    // send that merely queues the request for the next turn.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kLimit));
    while (server.receivedAt("/test/hold").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Exactly one arrival: the request went out during send and was not repeated. The route then
    // holds its answer until releaseHeld.
    EXPECT_EQ(server.receivedAt("/test/hold").size(), 1u);
    server.releaseHeld();

    bool completed = false;
    client->send(HttpRequest::get("file:///etc/passwd"), [&](const HttpResult&) { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return completed; }, kLimit));
}

TEST_F(CurlHttpClientTest, CancelledRequestReportsNothingFurther) {
    int calls = 0;
    auto held = client->send(HttpRequest::get(url("/test/hold")), [&](const HttpResult&) { ++calls; });
    // Waits until the server has the request, so the cancel meets a transfer under way and not one
    // that has yet to start.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !server.receivedAt("/test/hold").empty(); }, kLimit));
    client->cancel(held);
    // The count falls within the cancel call itself, not on a later turn of the loop.
    EXPECT_EQ(client->inFlightCount(), 0u);
    server.releaseHeld();
    // A later request on the same loop completes; the cancelled one stays silent.
    EXPECT_EQ(fetch(HttpRequest::get(url("/test/echo"))).response.status, 200);
    // Had the cancelled transfer still been alive, its released answer could have come in while
    // the loop ran for the request above.
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, CancelByPathAndCancelAll) {
    int calls = 0;
    auto count = [&](const HttpResult&) { ++calls; };
    client->send(HttpRequest::get(url("/test/hold?n=1")), count);
    client->send(HttpRequest::get(url("/test/hold?n=2")), count);
    // Given without the leading slash and matched without the query, so this one call takes both
    // n=1 and n=2.
    client->cancelPath("test/hold");
    EXPECT_EQ(client->inFlightCount(), 0u);
    // Sent after the cancel by path, so that cancelAll has a request of its own to end.
    client->send(HttpRequest::get(url("/test/hold?n=3")), count);
    client->cancelAll();
    EXPECT_EQ(client->inFlightCount(), 0u);
    server.releaseHeld();
    EXPECT_EQ(fetch(HttpRequest::get(url("/test/echo"))).response.status, 200);
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, TimeOutRunsOnTheLoopClock) {
    HttpRequest r = HttpRequest::get(url("/test/hold"));
    // The route holds its answer and is not released in this test, so it is the time-out that has
    // to end the request.
    r.timeout = 0.3;
    double started = RunLoop::main().now();
    HttpResult result = fetch(r);
    EXPECT_TRUE(result.transportError);
    EXPECT_TRUE(result.timedOut);
    // The timer may run late on a busy machine but must not run early, so just the lower limit is
    // checked.
    EXPECT_GE(RunLoop::main().now() - started, 0.3);
    EXPECT_EQ(client->inFlightCount(), 0u);
}

// libcurl's own limit runs on its timer. A request before it, which lasted long enough to leave
// that timer at its far default backstop as it ended, must not hold back a nearer one.
TEST_F(CurlHttpClientTest, TheBackstopEndsARequestWithoutATimeOutOfItsOwn) {
    HttpRequest first = HttpRequest::get(url("/test/hold?n=1"));
    first.timeout = 0.3;
    EXPECT_TRUE(fetch(first).timedOut);
    // Set after the first request has ended, so that one ran under the far default and the next
    // one runs under 0.3 s.
    client->setBackstopTimeout(0.3);
    double started = RunLoop::main().now();
    HttpResult result = fetch(HttpRequest::get(url("/test/hold?n=2")));
    EXPECT_TRUE(result.transportError);
    EXPECT_TRUE(result.timedOut);
    EXPECT_GE(RunLoop::main().now() - started, 0.3);
    // Well below the 20 s that fetch allows, so a timer held back shows up as too slow even if the
    // request does end in time for fetch.
    EXPECT_LT(RunLoop::main().now() - started, 10.0);
    server.releaseHeld();
}

TEST_F(CurlHttpClientTest, LoggerSeesRequestAndAnswer) {
    std::vector<std::string> seen;
    client->setLogger([&](const HttpLogEntry& e) {
        // The entry reaches its result through a pointer, so what is needed is copied into text
        // while the callback runs.
        seen.push_back(e.method + " " + e.url + " " + std::to_string(e.result->response.status));
    });
    fetch(HttpRequest::postForm(url("/test/status/404"), {{"a", "1"}}));
    // One entry stands for the whole exchange: it comes with the answer's status already in it,
    // and an error status is logged like any other.
    EXPECT_EQ(seen, std::vector<std::string>{"POST " + url("/test/status/404") + " 404"});
}

}  // namespace
