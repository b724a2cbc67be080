#pragma once
// One HTTP client interface, two implementations: libcurl on the run loop (the client, the demo,
// e2e tests) and an in-process stub answering from a table (unit tests). Exactly one result per
// request is delivered on the main loop, unless the request was cancelled first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf::net {

using Pairs = std::vector<std::pair<std::string, std::string>>;

enum class BodyKind { None, Form, Json, Raw, Multipart };

struct FilePart {
    std::string fieldName;  // e.g. "image"
    std::string fileName;
    std::string contentType = "application/octet-stream";
    std::string path;  // read when the request is sent
};

struct HttpRequest {
    std::string method = "GET";  // GET, POST, PUT, DELETE
    std::string url;             // with its query for GET
    Pairs headers;               // a later value for a name replaces the earlier (see setHeader)
    BodyKind bodyKind = BodyKind::None;
    Pairs form;                  // Form and Multipart fields, percent-encoded on the wire
    std::string body;            // Json and Raw bodies
    std::vector<FilePart> files; // Multipart
    double timeout = 0;          // seconds on the loop clock; 0 = the client's backstop only
    std::int64_t tag = 0;
    Value userInfo;

    void setHeader(const std::string& name, const std::string& value);
    std::optional<std::string> header(const std::string& name) const;  // case-insensitive
};

struct HttpResponse {
    int status = 0;
    Pairs headers;
    std::string body;
    std::optional<std::string> header(const std::string& name) const;  // case-insensitive
};

struct HttpResult {
    bool transportError = false;  // no answer at all (refused, reset, time-out, TLS failure)
    std::string errorText;        // for transport errors; never carries a credential
    HttpResponse response;        // status, headers and body when an answer came
};

class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpResult&)>;

    virtual ~HttpClient() = default;
    virtual RequestId send(HttpRequest request, Completion completion) = 0;
    // No completion runs after cancel.
    virtual void cancel(RequestId id) = 0;
    virtual void cancelAll() = 0;

    // The process-wide client that routines and models use; tests install a stub.
    static HttpClient& shared();
    static void setShared(std::shared_ptr<HttpClient> client);
};

}  // namespace pf::net
