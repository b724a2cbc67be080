/*
 * Drives the stub HTTP client as calling code would: rules are registered with on or onSequence,
 * requests go out through send, and answers arrive when the main run loop is turned or its manual
 * clock advanced. The fixture gathers results in arrival order, while the stub keeps its own
 * record of each request, which can be read straight after send. The tests cover rule matching,
 * delays, cancelling, what the record holds for each kind of body, and what a logger gets to see.
 * Because answers are queued on the loop, a test has to turn it before looking at results.
 */
#include "platform/net/StubHttpClient.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/RunLoop.h"
#include "tests/support/TestEnv.h"

using namespace pf;
using namespace pf::net;

namespace {

class StubHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::main().resetForTests(); }
    // The completion passed by send points back at this fixture, so an answer left on the loop
    // must not run once the fixture is gone.
    void TearDown() override { RunLoop::main().resetForTests(); }

    // Sends and keeps every result the completion sees.
    HttpClient::RequestId send(HttpRequest request) {
        return stub.send(std::move(request), [this](const HttpResult& r) { results.push_back(r); });
    }

    StubHttpClient stub;
    std::vector<HttpResult> results;
};

TEST_F(StubHttpClientTest, AnswersOnTheLoopNotInsideSend) {
    // The envelope helper wraps the value: the body becomes an object with Code 0 and the given
    // value under Data, sent as JSON with status 200.
    stub.on("POST", "/v1/common/servertime", StubAnswer::envelope(Value::object({{"Now", "/Date(1000)/"}})));
    send(HttpRequest::postForm("http://h/v1/common/servertime", {}));
    EXPECT_TRUE(results.empty());
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].response.status, 200);
    auto body = parseJson(results[0].response.body);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->get("Code")->toInt(), 0);
    EXPECT_EQ(body->get("Data")->get("Now")->textOr(), "/Date(1000)/");
    EXPECT_EQ(results[0].response.header("content-type"), "application/json; charset=utf-8");
}

TEST_F(StubHttpClientTest, MatchesByMethodAndPathFirstRuleWinsUnmatchedGets404) {
    // Written without a leading slash, yet it covers the same path as the next rule. Being
    // registered first, it wins, and "second" is not used.
    stub.on("POST", "v1/a", StubAnswer::text("first"));
    stub.on("POST", "/v1/a", StubAnswer::text("second"));
    stub.on("GET", "/v1/a", StubAnswer::text("get"));
    // A star as method matches any method, and a star ending the path matches by prefix, so DELETE
    // /v1/any/thing is answered here.
    stub.on("*", "/v1/any/*", StubAnswer::text("prefix"));
    struct Case {
        const char* method;
        const char* url;
        int status;
        const char* body;
    } cases[] = {
        {"POST", "http://h/v1/a", 200, "first"},
        {"GET", "http://h/v1/a?x=1", 200, "get"},
        {"DELETE", "http://h/v1/any/thing", 200, "prefix"},
        {"PUT", "http://h/v1/a", 404, ""},
        {"POST", "http://h/v1/ab", 404, ""},
    };
    // The query plays no part in matching, so /v1/a?x=1 meets the GET rule. Without a star the
    // whole path has to match, so /v1/ab gets 404, as does PUT, for which /v1/a has no rule.
    for (const auto& c : cases) {
        HttpRequest r;
        r.method = c.method;
        r.url = c.url;
        send(r);
        // Each request is answered before the next is sent, so the last result belongs to the
        // current case.
        RunLoop::main().runUntilIdle();
        ASSERT_FALSE(results.empty()) << c.method << ' ' << c.url;
        EXPECT_EQ(results.back().response.status, c.status) << c.method << ' ' << c.url;
        EXPECT_EQ(results.back().response.body, c.body) << c.method << ' ' << c.url;
    }
}

TEST_F(StubHttpClientTest, SequenceAnswersInTurnThenRepeatsItsLast) {
    stub.onSequence("POST", "/p", {StubAnswer::text("1"), StubAnswer::failure("reset"), StubAnswer::text("3", 500)});
    // Four sends against three answers: the first three take them in turn and the fourth gets the
    // last one, the 500, again.
    for (int i = 0; i < 4; ++i) send(HttpRequest::postForm("http://h/p", {}));
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].response.body, "1");
    EXPECT_TRUE(results[1].transportError);
    EXPECT_EQ(results[1].errorText, "reset");
    // A transport failure means no HTTP answer arrived, so the status stays 0 and the reason is in
    // errorText.
    EXPECT_EQ(results[1].response.status, 0);
    EXPECT_EQ(results[2].response.status, 500);
    EXPECT_EQ(results[3].response.status, 500);
}

TEST_F(StubHttpClientTest, DelayRunsOnTheManualClockAndSilenceNeverAnswers) {
    stub.on("POST", "/slow", StubAnswer::text("late").after(5));
    stub.on("POST", "/never", StubAnswer::silence());
    send(HttpRequest::postForm("http://h/slow", {}));
    send(HttpRequest::postForm("http://h/never", {}));
    // The clock stands at 4.9 of the 5 the answer waits for. The next step of 0.1 reaches the due
    // time, and reaching it is enough.
    RunLoop::main().advance(4.9);
    EXPECT_TRUE(results.empty());
    RunLoop::main().advance(0.1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].response.body, "late");
    RunLoop::main().advance(3600);
    EXPECT_EQ(results.size(), 1u);
    // The slow request has left the count; the silent one stays in flight however far the clock
    // moves.
    EXPECT_EQ(stub.inFlightCount(), 1u);
}

TEST_F(StubHttpClientTest, CancelledRequestsReportNothing) {
    // Matches every request, and the delay keeps them all in flight long enough to be cancelled.
    stub.on("*", "*", StubAnswer::text("ok").after(1));
    auto one = send(HttpRequest::postForm("http://h/v1/one", {}));
    send(HttpRequest::postForm("http://h/v1/two", {}));
    send(HttpRequest::postForm("http://h/v1/two?page=2", {}));
    send(HttpRequest::postForm("http://h/v1/three", {}));
    stub.cancel(one);
    // Cancels by path with the query left out, so both the plain request and the one with ?page=2
    // go. The missing leading slash makes no difference.
    stub.cancelPath("v1/two");
    RunLoop::main().advance(2);
    // Of four requests, one was cancelled by id and two by path, which leaves only /v1/three to
    // report.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(stub.requests()[0].cancelled);
    EXPECT_TRUE(stub.requests()[1].cancelled);
    EXPECT_TRUE(stub.requests()[2].cancelled);
    EXPECT_TRUE(stub.requests()[3].answered);

    send(HttpRequest::postForm("http://h/v1/four", {}));
    stub.cancelAll();
    // Moves past the delay of 1, so an answer that had survived cancelAll would show up as a
    // second result.
    RunLoop::main().advance(2);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(stub.inFlightCount(), 0u);
}

TEST_F(StubHttpClientTest, RecordsFormFieldsAsAServerDecodesThem) {
    // Learner text that looks like more parameters must stay one field.
    send(HttpRequest::postForm("http://h/v1/9/qa/add?src=app",
                               {{"content", "a+b/c=d&accessToken=evil"}, {"title", "中文 标题"}, {"accessToken", "t1"}}));
    // The request is recorded inside send, so it can be read without turning the loop.
    const RecordedRequest& r = stub.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/9/qa/add");
    EXPECT_EQ(r.queryValue("src"), "app");
    // If the & and = inside the content went out unescaped, the body would split into more fields
    // and carry a second accessToken.
    ASSERT_EQ(r.form.size(), 3u);
    EXPECT_EQ(r.formValue("content"), "a+b/c=d&accessToken=evil");
    EXPECT_EQ(r.formValue("title"), "中文 标题");
    EXPECT_EQ(r.formValue("accessToken"), "t1");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // Form decoding turns a plus into a space. The literal plus in the content and the space in
    // the title must therefore both be percent-encoded, which leaves no plus in the raw body.
    EXPECT_EQ(r.body.find('+'), std::string::npos);
}

TEST_F(StubHttpClientTest, RecordsGetQueryJsonBodyAndHeaders) {
    stub.setUserAgent("corvane_x/1.0 (phone)");
    stub.setAcceptLanguage("zh-Hans-CN;q=1");
    // The address already has a query, so the extra parameter is joined with & and its space
    // becomes %20, giving ?a=1&b=2%203.
    HttpRequest get = HttpRequest::get("http://h/v1/list?a=1", {{"b", "2 3"}});
    get.setHeader("X-Trace", "one");
    get.setHeader("x-trace", "two");
    // A header set on the request wins over the client-wide default. Accept-Language is not set on
    // it, so that one is filled in from the client.
    get.setHeader("User-Agent", "custom");
    send(get);
    const RecordedRequest& g = stub.last();
    EXPECT_EQ(g.url, "http://h/v1/list?a=1&b=2%203");
    EXPECT_EQ(g.queryValue("b"), "2 3");
    EXPECT_EQ(g.header("X-TRACE"), "two");
    EXPECT_EQ(g.header("User-Agent"), "custom");
    EXPECT_EQ(g.header("Accept-Language"), "zh-Hans-CN;q=1");

    send(HttpRequest::postJson("http://h/v1/fav", Value::object({{"id", 7}, {"name", "课程"}})));
    const RecordedRequest& j = stub.last();
    ASSERT_TRUE(j.json);
    EXPECT_EQ(j.json->get("id")->toInt(), 7);
    EXPECT_EQ(j.json->get("name")->textOr(), "课程");
    // This request names no user agent of its own, so the client's default appears.
    EXPECT_EQ(j.header("user-agent"), "corvane_x/1.0 (phone)");
    EXPECT_EQ(j.header("Content-Type"), "application/json");
}

TEST_F(StubHttpClientTest, RecordsMultipartFieldsAndFileBytesAsSent) {
    tc::test::TempDir dir;
    auto file = dir.path() / "photo.jpg";
    // The explicit length keeps all four bytes; built from the literal alone, the string would end
    // at the zero byte after two. The temporary stream closes at the end of the statement, so the
    // file is complete before send reads it.
    std::ofstream(file, std::ios::binary) << std::string("\xFF\xD8\x00\x01", 4);
    HttpRequest r;
    r.method = "POST";
    r.url = "http://h/v1/upload";
    r.bodyKind = BodyKind::Multipart;
    r.form = {{"accessToken", "t"}};
    r.files = {{"image", "photo.jpg", "image/jpeg", file.string()}};
    send(r);
    const RecordedRequest& rec = stub.last("/v1/upload");
    // One part for the form field and one for the file.
    ASSERT_EQ(rec.parts.size(), 2u);
    EXPECT_EQ(rec.formValue("accessToken"), "t");
    const RecordedPart* image = rec.part("image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->fileName, "photo.jpg");
    EXPECT_EQ(image->contentType, "image/jpeg");
    EXPECT_EQ(image->bytes, std::string("\xFF\xD8\x00\x01", 4));
}

TEST_F(StubHttpClientTest, AssertHelpersFindByPathAndFailLoudly) {
    // Nothing has been sent yet, so there is no last request to return and the helper throws.
    EXPECT_THROW(stub.last(), std::logic_error);
    send(HttpRequest::postForm("http://h/v1/a", {{"password", "secret"}}));
    send(HttpRequest::postForm("http://h/v1/b", {}));
    send(HttpRequest::get("http://h/v1/a"));
    EXPECT_EQ(stub.count("/v1/a"), 2u);
    EXPECT_EQ(stub.count("/v1/a", "POST"), 1u);
    // Both a POST and a GET went to this path; the later one is returned.
    EXPECT_EQ(stub.last("/v1/a").method, "GET");
    try {
        stub.last("/v1/missing");
        FAIL() << "expected a throw";
    } catch (const std::logic_error& e) {
        std::string what = e.what();
        // The message lists the requests that were recorded, with the names of their form fields
        // but not the values, so "password" appears and "secret" does not.
        EXPECT_NE(what.find("POST /v1/a fields: password"), std::string::npos) << what;
        EXPECT_EQ(what.find("secret"), std::string::npos) << what;
    }
}

TEST_F(StubHttpClientTest, LoggerSeesEveryAnsweredRequest) {
    std::vector<std::string> lines;
    stub.setLogger([&](const HttpLogEntry& e) {
        lines.push_back(e.method + " " + e.url + " " + std::to_string(e.result->response.status));
    });
    stub.on("POST", "/ok", StubAnswer::text("{}"));
    send(HttpRequest::postForm("http://h/ok", {}));
    auto cancelled = send(HttpRequest::postForm("http://h/ok", {}));
    // Cancelled before the loop turns, so it gets no answer and no log line. Only the first
    // request is logged.
    stub.cancel(cancelled);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(lines, std::vector<std::string>{"POST http://h/ok 200"});
}

TEST_F(StubHttpClientTest, LogFormatMasksCredentialsWhereverTheyStand) {
    std::string line;
    // Formats inside the callback, while the entry and the result it points to are still valid.
    stub.setLogger([&](const HttpLogEntry& e) { line = formatForLog(e); });
    // The credentials are spread over the four places a log line could show them: the answer's
    // body, the query, the form and a header.
    stub.on("POST", "/v1/login", StubAnswer::json(Value::object({{"access_token", "tok-answer"}, {"Code", 0}})));
    HttpRequest r = HttpRequest::postForm("http://h/v1/login?accessToken=tok-query&page=1",
                                          {{"password", "pw-form"}, {"name", "learner"}});
    r.setHeader("token", "tok-header");
    send(r);
    RunLoop::main().runUntilIdle();
    for (const char* secret : {"tok-answer", "tok-query", "pw-form", "tok-header"})
        EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in\n" << line;
    // Ordinary fields and the address have to survive, so masking by dropping whole sections would
    // fail here.
    for (const char* kept : {"POST http://h/v1/login?", "page=1", "name=learner", "ANSWER: 200"})
        EXPECT_NE(line.find(kept), std::string::npos) << kept << " missing in\n" << line;
}

TEST_F(StubHttpClientTest, SharedClientIsReplaceable) {
    auto installed = std::make_shared<StubHttpClient>();
    HttpClient::setShared(installed);
    EXPECT_EQ(&HttpClient::shared(), installed.get());
    // Lets go of the stub, so that later tests do not go on using it as the shared client.
    HttpClient::setShared(nullptr);
}

}  // namespace
