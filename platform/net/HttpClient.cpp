/*
 * Covers what HTTP clients share whatever their transport: building requests, composing headers,
 * reporting finished requests and holding the process-wide client. The stub's send, for one, asks
 * effectiveHeaders what goes out and later hands request and result to log, which gives the logger
 * plain values. Header lookup and replacement use one case-insensitive comparison, so they agree
 * on which names are the same.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Mask.h"
#include "platform/foundation/SharedSlot.h"
#include "platform/net/CurlHttpClient.h"

namespace pf::net {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must match first: std::equal takes its length from a alone and would read past a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, and a plain char can be
               // negative, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> findHeader(const Pairs& headers, const std::string& name) {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return v;
    return std::nullopt;
}

namespace {

void replaceHeader(Pairs& headers, const std::string& name, const std::string& value) {
    // Erasing before appending leaves one entry for the name however many there were, and moves it
    // to the end.
    std::erase_if(headers, [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
    headers.emplace_back(name, value);
}

std::string impliedContentType(BodyKind kind) {
    switch (kind) {
    case BodyKind::Form: return "application/x-www-form-urlencoded; charset=utf-8";
    case BodyKind::Json: return "application/json";
    // An empty string tells effectiveHeaders to add no Content-Type.
    default: return {};
    }
}

pf::SharedSlot<HttpClient>& sharedSlot() {
    static pf::SharedSlot<HttpClient> slot;
    return slot;
}

}  // namespace

void HttpRequest::setHeader(const std::string& name, const std::string& value) { replaceHeader(headers, name, value); }

std::optional<std::string> HttpRequest::header(const std::string& name) const { return findHeader(headers, name); }

HttpRequest HttpRequest::get(std::string url, Pairs query) {
    HttpRequest r;
    r.url = std::move(url);
    // The query travels in form while bodyKind stays None; sending a GET appends these pairs to
    // the URL.
    r.form = std::move(query);
    return r;
}

HttpRequest HttpRequest::postForm(std::string url, Pairs fields) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.bodyKind = BodyKind::Form;
    r.form = std::move(fields);
    return r;
}

HttpRequest HttpRequest::postJson(std::string url, const Value& body) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.bodyKind = BodyKind::Json;
    r.body = writeJson(body);
    return r;
}

std::optional<std::string> HttpResponse::header(const std::string& name) const { return findHeader(headers, name); }

Pairs HttpClient::effectiveHeaders(const HttpRequest& request) const {
    Pairs out;
    if (!userAgent_.empty()) out.emplace_back("User-Agent", userAgent_);
    if (!acceptLanguage_.empty()) out.emplace_back("Accept-Language", acceptLanguage_);
    if (auto type = impliedContentType(request.bodyKind); !type.empty()) out.emplace_back("Content-Type", type);
    // A Json request with its own "content-type: text/plain" has application/json in out by now;
    // it is erased here and text/plain goes out alone.
    for (const auto& [name, value] : request.headers) replaceHeader(out, name, value);
    return out;
}

void HttpClient::log(const HttpRequest& request, const HttpResult& result) const {
    if (!logger_) return;
    // The entry borrows the caller's result by pointer, so a logger that keeps the entry must copy
    // what it needs before returning.
    HttpLogEntry entry{request.method, request.url, effectiveHeaders(request), request.form, request.body, &result};
    logger_(entry);
}

std::string formatForLog(const HttpLogEntry& entry) {
    std::string out = entry.method + " " + entry.url;
    auto joined = [](const Pairs& pairs, const char* between, const char* separator) {
        std::string text;
        for (const auto& [name, value] : pairs) text += (text.empty() ? "" : separator) + name + between + value;
        return text;
    };
    if (!entry.headers.empty()) out += "\nHEADER: " + joined(entry.headers, ": ", "\n        ");
    if (!entry.form.empty()) out += "\nPARAM: " + joined(entry.form, "=", "&");
    if (!entry.body.empty()) out += "\nBODY: " + entry.body;
    if (const HttpResult* r = entry.result) {
        if (r->transportError) out += "\nFAILED: " + r->errorText;
        else out += "\nANSWER: " + std::to_string(r->response.status) + " " + r->response.body;
    }
    // Masking runs over the finished text, so the URL, headers, parameters, body and answer all
    // pass through it.
    return maskCredentials(out);
}

// The reference owns nothing; code that must outlive a setShared holds sharedPointer instead.
HttpClient& HttpClient::shared() { return *sharedPointer(); }

std::shared_ptr<HttpClient> HttpClient::sharedPointer() {
    return sharedSlot().get([] { return std::make_shared<CurlHttpClient>(); });
}

void HttpClient::setShared(std::shared_ptr<HttpClient> client) { sharedSlot().set(std::move(client)); }

}  // namespace pf::net
