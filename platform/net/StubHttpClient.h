#pragma once
// The in-process HTTP client of unit tests: it records every request and answers from a table
// keyed by method and path, on the loop clock (so the manual clock reaches delays and time-outs).
//
//   auto stub = std::make_shared<pf::net::StubHttpClient>();
//   pf::net::HttpClient::setShared(stub);
//   stub->on("POST", "/v1/common/servertime", StubAnswer::envelope(Value::object({{"Now", "..."}})));
//   ... send ...; pf::RunLoop::main().runUntilIdle();
//   EXPECT_EQ(stub->last().formValue("accessToken"), "t");
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

namespace pf::net {

struct StubAnswer {
    int status = 200;
    Pairs headers;
    std::string body;
    double delay = 0;             // loop seconds before the answer
    bool transportError = false;  // no answer: the request fails with errorText
    std::string errorText = "connection failed";
    bool silent = false;  // never answers (the caller's time-out decides)

    static StubAnswer text(std::string body, int status = 200);
    static StubAnswer json(const Value& value, int status = 200);
    // The training server's envelope: {"Code":code,"Message":message,"Detail":"","Data":data}.
    static StubAnswer envelope(Value data, std::int64_t code = 0, std::string message = "");
    static StubAnswer failure(std::string errorText = "connection failed");
    static StubAnswer silence();
    StubAnswer after(double seconds) const;
    StubAnswer withHeader(std::string name, std::string value) const;
};

struct RecordedPart {
    std::string name;
    std::optional<std::string> fileName;  // set for file parts
    std::string contentType;
    std::string bytes;  // a file part's content as read at send time
};

struct RecordedRequest {
    HttpClient::RequestId id = 0;
    std::string method;
    std::string url;   // full, with the query
    std::string path;  // with a leading "/"
    Pairs query;
    Pairs headers;  // as they would go out (client defaults included)
    Pairs form;     // decoded from the wire form of a form body
    std::optional<Value> json;
    std::string body;  // the raw body (form bodies in wire form)
    std::vector<RecordedPart> parts;
    std::int64_t tag = 0;
    Value userInfo;
    bool cancelled = false;
    bool answered = false;

    std::optional<std::string> formValue(const std::string& name) const;
    std::optional<std::string> queryValue(const std::string& name) const;
    std::optional<std::string> header(const std::string& name) const;
    const RecordedPart* part(const std::string& name) const;
};

class StubHttpClient : public HttpClient {
public:
    StubHttpClient();
    ~StubHttpClient() override;

    // Rules. A method of "*" matches any method; a path ending in "*" matches by prefix. The first
    // rule that matches answers; a sequence gives its answers in turn and then repeats its last.
    void on(const std::string& method, const std::string& path, StubAnswer answer);
    void onSequence(const std::string& method, const std::string& path, std::vector<StubAnswer> answers);
    // Unmatched requests get this answer (by default 404 with an empty body).
    void setFallback(StubAnswer answer) { fallback_ = std::move(answer); }
    void clearRules() { rules_.clear(); }

    RequestId send(HttpRequest request, Completion completion) override;
    void cancel(RequestId id) override;
    void cancelAll() override;
    void cancelPath(const std::string& path) override;
    std::size_t inFlightCount() const override { return pending_.size(); }

    // The record, in sending order.
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    std::vector<RecordedRequest> requestsTo(const std::string& path, const std::string& method = "*") const;
    std::size_t count(const std::string& path, const std::string& method = "*") const;
    // The latest request (to a path); throws std::logic_error when there is none, so a test that
    // expected one fails with a message instead of reading garbage.
    const RecordedRequest& last() const;
    const RecordedRequest& last(const std::string& path) const;
    // One line per request ("POST /v1/x fields: a, b"; no values), for failure messages.
    std::string describe() const;
    void clearRecord() { requests_.clear(); }

private:
    struct Rule {
        std::string method;
        std::string path;
        std::vector<StubAnswer> answers;
        std::size_t next = 0;
    };
    struct Pending {
        RunLoop::TaskId task = 0;  // 0 for a silent request
        Completion completion;
    };

    StubAnswer answerFor(const std::string& method, const std::string& path);
    RecordedRequest record(RequestId id, const HttpRequest& request) const;
    void deliver(RequestId id, const HttpRequest& request, StubAnswer&& answer);
    RecordedRequest* findRecord(RequestId id);

    std::vector<Rule> rules_;
    StubAnswer fallback_;
    std::vector<RecordedRequest> requests_;
    std::map<RequestId, Pending> pending_;
    RequestId nextId_ = 1;
};

}  // namespace pf::net
