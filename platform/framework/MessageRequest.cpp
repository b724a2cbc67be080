/*
 * Turns a message's request data into the HTTP client's form, and into a Value for storage and
 * back. toHttpRequest gets the address from fullUrl and places the parameters by body kind.
 * toValue and fromValue must agree on the keys and on the names from bodyKindName, or a field is
 * lost on the way back. Reading is lenient: what is missing or of the wrong shape ends up empty or
 * at its default.
 */
#include "platform/framework/MessageRequest.h"

#include <algorithm>

#include "platform/foundation/Url.h"

namespace pf::fw {

namespace {

using pf::net::BodyKind;

pf::net::Pairs parameterPairs(const pf::ValueObject& parameters) {
    pf::net::Pairs out;
    out.reserve(parameters.size());
    for (const auto& [name, value] : parameters) out.emplace_back(name, value.toText());
    return out;
}

// toValue stores these names, so after a change to one of them, requests stored earlier with that
// kind would be read back as None.
std::string_view bodyKindName(BodyKind kind) {
    switch (kind) {
    case BodyKind::None: return "none";
    case BodyKind::Form: return "form";
    case BodyKind::Json: return "json";
    case BodyKind::Raw: return "raw";
    case BodyKind::Multipart: return "multipart";
    }
    return "none";
}

BodyKind bodyKindNamed(std::string_view name) {
    for (BodyKind k : {BodyKind::Form, BodyKind::Json, BodyKind::Raw, BodyKind::Multipart})
        if (bodyKindName(k) == name) return k;
    return BodyKind::None;
}

// A list of two-item lists keeps the order of the pairs and any name that occurs twice, which an
// object with one value per name would not.
pf::Value pairsValue(const pf::net::Pairs& pairs) {
    pf::ValueList out;
    for (const auto& [n, v] : pairs) out.push_back(pf::Value::list({n, v}));
    return pf::Value(std::move(out));
}

pf::net::Pairs pairsFrom(const pf::Value* value) {
    pf::net::Pairs out;
    if (!value || !value->listValue()) return out;
    for (const auto& item : *value->listValue()) {
        const auto* pair = item.listValue();
        // An item that is not a list of exactly two is skipped, and the rest are still read.
        if (pair && pair->size() == 2) out.emplace_back((*pair)[0].textOr(), (*pair)[1].textOr());
    }
    return out;
}

std::string textAt(const pf::Value& v, std::string_view key) {
    const pf::Value* item = v.get(key);
    return item ? item->textOr() : std::string();
}

}  // namespace

void MessageRequest::setHeader(const std::string& name, const std::string& value) {
    // Removes the name in any letter case: setting "accept" when "Accept" is there leaves one
    // header, spelled the new way and placed last.
    std::erase_if(headers, [&](const auto& h) { return pf::net::equalsIgnoringCase(h.first, name); });
    headers.emplace_back(name, value);
}

std::string MessageRequest::fullUrl() const {
    if (!url.empty()) return url;
    if (baseUrl.empty()) return path;
    // The slash is added whatever the parts hold, so "base" and "list" give "base/list", while an
    // empty path leaves "base/".
    return baseUrl + "/" + path;
}

pf::net::HttpRequest MessageRequest::toHttpRequest() const {
    pf::net::HttpRequest out;
    out.method = method;
    out.url = fullUrl();
    out.headers = headers;
    out.bodyKind = bodyKind;
    switch (bodyKind) {
    case BodyKind::None:
        // With no body, a GET hands its pairs over in form and leaves the address as it is;
        // another method, such as DELETE, has them written into the address here. The comparison
        // is exact, so "get" would take the second way.
        if (method == "GET")
            out.form = parameterPairs(parameters);
        else
            out.url = pf::appendQuery(out.url, parameterPairs(parameters));
        break;
    case BodyKind::Form: out.form = parameterPairs(parameters); break;
    case BodyKind::Multipart:
        out.form = parameterPairs(parameters);
        out.files = files;
        break;
    // A body that was set wins, and the parameters are then not sent at all.
    case BodyKind::Json: out.body = body.empty() ? pf::writeJson(pf::Value(parameters)) : body; break;
    case BodyKind::Raw: out.body = body; break;
    }
    return out;
}

pf::Value MessageRequest::toValue() const {
    pf::ValueList fileList;
    // Stores where each file is, not its content.
    for (const auto& f : files)
        fileList.push_back(pf::Value::object(
            {{"field", f.fieldName}, {"name", f.fileName}, {"type", f.contentType}, {"path", f.path}}));
    // Parameters go in as values, not as the text that parameterPairs makes for sending.
    return pf::Value::object({{"baseUrl", baseUrl},
                              {"path", path},
                              {"url", url},
                              {"method", method},
                              {"bodyKind", std::string(bodyKindName(bodyKind))},
                              {"parameters", pf::Value(parameters)},
                              {"headers", pairsValue(headers)},
                              {"body", body},
                              {"files", pf::Value(std::move(fileList))},
                              {"answerClass", answerClass}});
}

MessageRequest MessageRequest::fromValue(const pf::Value& value) {
    MessageRequest out;
    out.baseUrl = textAt(value, "baseUrl");
    out.path = textAt(value, "path");
    out.url = textAt(value, "url");
    // Without a stored method the default GET stays, rather than being replaced by an empty text.
    if (auto m = textAt(value, "method"); !m.empty()) out.method = m;
    out.bodyKind = bodyKindNamed(textAt(value, "bodyKind"));
    if (const auto* p = value.get("parameters"); p && p->objectValue()) out.parameters = *p->objectValue();
    out.headers = pairsFrom(value.get("headers"));
    out.body = textAt(value, "body");
    if (const auto* fl = value.get("files"); fl && fl->listValue())
        for (const auto& f : *fl->listValue())
            out.files.push_back({textAt(f, "field"), textAt(f, "name"), textAt(f, "type"), textAt(f, "path")});
    out.answerClass = textAt(value, "answerClass");
    return out;
}

// Order counts for headers and files, and header names are compared with their letter case, unlike
// in setHeader. Two requests with the same headers in another order are therefore not equal.
bool operator==(const MessageRequest& a, const MessageRequest& b) {
    auto sameFiles = std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(),
                                [](const auto& x, const auto& y) {
                                    return x.fieldName == y.fieldName && x.fileName == y.fileName &&
                                           x.contentType == y.contentType && x.path == y.path;
                                });
    return sameFiles && a.baseUrl == b.baseUrl && a.path == b.path && a.url == b.url && a.method == b.method &&
           a.bodyKind == b.bodyKind && a.parameters == b.parameters && a.headers == b.headers &&
           a.body == b.body && a.answerClass == b.answerClass;
}

}  // namespace pf::fw
