#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/foundation/Mask.h"
#include "platform/net/CurlHttpClient.h"

namespace pf::net {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

namespace {

std::optional<std::string> findHeader(const Pairs& headers, const std::string& name) {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return v;
    return std::nullopt;
}

void replaceHeader(Pairs& headers, const std::string& name, const std::string& value) {
    std::erase_if(headers, [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
    headers.emplace_back(name, value);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string impliedContentType(BodyKind kind) {
    switch (kind) {
    case BodyKind::Form: return "application/x-www-form-urlencoded; charset=utf-8";
    case BodyKind::Json: return "application/json";
    default: return {};
    }
}

struct SharedSlot {
    std::mutex mutex;
    std::shared_ptr<HttpClient> client;
};
SharedSlot& sharedSlot() {
    static SharedSlot slot;
    return slot;
}

}  // namespace

void HttpRequest::setHeader(const std::string& name, const std::string& value) { replaceHeader(headers, name, value); }

std::optional<std::string> HttpRequest::header(const std::string& name) const { return findHeader(headers, name); }

HttpRequest HttpRequest::get(std::string url, Pairs query) {
    HttpRequest r;
    r.url = std::move(url);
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
    for (const auto& [name, value] : request.headers) replaceHeader(out, name, value);
    return out;
}

void HttpClient::log(const HttpRequest& request, const HttpResult& result) const {
    if (!logger_) return;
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
    return maskCredentials(out);
}

HttpClient& HttpClient::shared() { return *sharedPointer(); }

std::shared_ptr<HttpClient> HttpClient::sharedPointer() {
    auto& slot = sharedSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.client) slot.client = std::make_shared<CurlHttpClient>();
    return slot.client;
}

void HttpClient::setShared(std::shared_ptr<HttpClient> client) {
    auto& slot = sharedSlot();
    std::lock_guard lock(slot.mutex);
    slot.client = std::move(client);
}

// ---- Encoding ----

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

std::string formEncode(const Pairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        if (!out.empty()) out += '&';
        out += percentEncode(name) + '=' + percentEncode(value);
    }
    return out;
}

Pairs formDecode(std::string_view body) {
    Pairs out;
    while (!body.empty()) {
        auto amp = body.find('&');
        auto piece = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        if (piece.empty()) continue;
        auto eq = piece.find('=');
        auto name = piece.substr(0, eq);
        auto value = eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1);
        out.emplace_back(percentDecode(name), percentDecode(value));
    }
    return out;
}

std::string appendQuery(const std::string& url, const Pairs& pairs) {
    if (pairs.empty()) return url;
    auto hash = url.find('#');
    std::string base = url.substr(0, hash);
    std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    base += base.find('?') == std::string::npos ? '?' : '&';
    return base + formEncode(pairs) + fragment;
}

UrlParts parseUrl(const std::string& url) {
    UrlParts parts;
    std::string_view rest = url;
    if (auto scheme = rest.find("://"); scheme != std::string_view::npos) {
        parts.scheme = std::string(rest.substr(0, scheme));
        rest.remove_prefix(scheme + 3);
        auto slash = rest.find_first_of("/?#");
        parts.host = std::string(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    rest = rest.substr(0, rest.find('#'));
    auto q = rest.find('?');
    parts.path = normalisePath(rest.substr(0, q));
    if (q != std::string_view::npos) parts.query = formDecode(rest.substr(q + 1));
    return parts;
}

std::string normalisePath(std::string_view path) {
    if (path.empty() || path.front() != '/') return "/" + std::string(path);
    return std::string(path);
}

}  // namespace pf::net
