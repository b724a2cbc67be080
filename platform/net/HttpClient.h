#pragma once
// One HTTP client interface, two implementations: libcurl on the run loop (CurlHttpClient: the
// client, the demo, e2e tests) and an in-process stub answering from a table (StubHttpClient: unit
// tests). Exactly one result per request is delivered on the main loop, unless the request was
// cancelled first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"

namespace pf::net {

using Pairs = pf::QueryPairs;

enum class BodyKind { None, Form, Json, Raw, Multipart };

struct FilePart {
    std::string fieldName;  // e.g. "image"
    std::string fileName;
    std::string contentType = "application/octet-stream";
    std::string path;  // read when the request is sent
};

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE
    std::string url;             // may carry a query; GET form pairs are appended to it
    Pairs headers;               // a later value for a name replaces the earlier (see setHeader)
    BodyKind bodyKind = BodyKind::None;
    // Form fields: percent-encoded in the body (Form), or in the query of a GET; plain UTF-8 in
    // the parts of a Multipart body.
    Pairs form;
    std::string body;            // Json and Raw bodies
    std::vector<FilePart> files; // Multipart
    double timeout = 0;          // seconds on the loop clock; 0 = the client's backstop only
    bool followRedirects = true;
    std::int64_t tag = 0;
    Value userInfo;

    void setHeader(const std::string& name, const std::string& value);
    std::optional<std::string> header(const std::string& name) const;  // case-insensitive

    // Shorthands for the common shapes.
    static HttpRequest get(std::string url, Pairs query = {});
    static HttpRequest postForm(std::string url, Pairs fields);
    static HttpRequest postJson(std::string url, const Value& body);
};

struct HttpResponse {
    int status = 0;
    Pairs headers;
    std::string body;
    std::optional<std::string> header(const std::string& name) const;  // case-insensitive, first
};

struct HttpResult {
    bool transportError = false;  // no answer at all (refused, reset, time-out, TLS failure)
    bool timedOut = false;        // the transport error was the request's time-out
    std::string errorText;        // for transport errors; never carries a credential
    HttpResponse response;        // status, headers and body when an answer came
};

// What the logging hook sees of one finished request, in plain values: whoever writes it anywhere
// masks it first (formatForLog does).
struct HttpLogEntry {
    std::string method;
    std::string url;
    Pairs headers;  // as sent, defaults included
    Pairs form;
    std::string body;
    const HttpResult* result = nullptr;
};

// The entry as log lines (method and URL, headers, parameters, body, answer), every credential
// masked by pf::maskCredentials, the query of the URL included.
std::string formatForLog(const HttpLogEntry& entry);

class HttpClient {
public:
    using RequestId = std::uint64_t;  // 0 is never a request
    // The result is the completion's: an answer's body moves on instead of being copied.
    using Completion = std::function<void(HttpResult&&)>;
    using Logger = std::function<void(const HttpLogEntry&)>;

    virtual ~HttpClient() = default;
    virtual RequestId send(HttpRequest request, Completion completion) = 0;
    // No completion runs after cancel.
    virtual void cancel(RequestId id) = 0;
    virtual void cancelAll() = 0;
    // Cancels every unfinished request whose URL path equals `path` (leading "/" optional).
    virtual void cancelPath(const std::string& path) = 0;
    virtual std::size_t inFlightCount() const = 0;

    // Sent with every request unless the request sets its own.
    void setUserAgent(std::string value) { userAgent_ = std::move(value); }
    const std::string& userAgent() const { return userAgent_; }
    void setAcceptLanguage(std::string value) { acceptLanguage_ = std::move(value); }
    const std::string& acceptLanguage() const { return acceptLanguage_; }
    void setLogger(Logger logger) { logger_ = std::move(logger); }
    // The largest answer body taken, counted after decompression; a larger one ends as a
    // transport error (kAnswerTooLargeText) before more of it is read.
    static constexpr std::size_t kDefaultMaxAnswerBytes = 32u << 20;
    void setMaxAnswerBytes(std::size_t bytes) { maxAnswerBytes_ = bytes; }
    std::size_t maxAnswerBytes() const { return maxAnswerBytes_; }

    // The headers a request goes out with: the client's defaults, then the content type its body
    // implies, then the request's own (later names replace earlier ones).
    Pairs effectiveHeaders(const HttpRequest& request) const;

    // The process-wide client that routines and models use; tests install a stub.
    static HttpClient& shared();
    static std::shared_ptr<HttpClient> sharedPointer();
    static void setShared(std::shared_ptr<HttpClient> client);

protected:
    void log(const HttpRequest& request, const HttpResult& result) const;

private:
    std::string userAgent_;
    std::string acceptLanguage_;
    Logger logger_;
    std::size_t maxAnswerBytes_ = kDefaultMaxAnswerBytes;
};

// The transport error text of an answer above the client's limit.
inline constexpr const char* kAnswerTooLargeText = "The answer is larger than the client accepts.";

// ASCII case-insensitive equality, the rule for header names.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
// The value of the first header of that name, by that rule.
std::optional<std::string> findHeader(const Pairs& headers, const std::string& name);

}  // namespace pf::net
