// Paths for the HTTP client's own tests: an echo of what arrived, chosen statuses, byte bodies
// (with and without Range), redirects.
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

pf::Value pairsObject(const Pairs& pairs) {
    pf::Value out = pf::Value::object({});
    for (const auto& [name, value] : pairs) out.set(name, value);
    return out;
}

pf::Value partsList(const std::vector<UploadedPart>& parts) {
    pf::Value out = pf::Value::list({});
    for (const auto& p : parts)
        out.append(pf::Value::object({{"name", p.name},
                                      {"fileName", p.fileName},
                                      {"contentType", p.contentType},
                                      {"content", p.content}}));
    return out;
}

// Headers under lower-case names: HTTP names are case-insensitive and tests look them up by one.
pf::Value headersObject(const Pairs& headers) {
    pf::Value out = pf::Value::object({});
    for (auto [name, value] : headers) {
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.set(name, value);
    }
    return out;
}

void echo(const Request& req, Response& res) {
    res.setJson(pf::Value::object({{"method", req.method},
                                   {"path", req.path},
                                   {"query", pairsObject(req.query)},
                                   {"form", pairsObject(req.form)},
                                   {"headers", headersObject(req.headers)},
                                   {"body", req.body},
                                   {"parts", partsList(req.parts)}}));
}

void status(const Request& req, Response& res) {
    res.status = std::stoi(req.matches.at(0));
    res.setJson(pf::Value::object({{"status", res.status}, {"message", "status " + req.matches.at(0)}}));
}

// n bytes "abc...zabc...": a resumed download can be checked byte for byte. Range requests are
// answered with 206 by the server library itself.
void bytes(const Request& req, Response& res) {
    std::size_t n = std::stoul(req.matches.at(0));
    res.body.resize(n);
    for (std::size_t i = 0; i < n; ++i) res.body[i] = static_cast<char>('a' + i % 26);
    res.contentType = "application/octet-stream";
}

// The same bytes, always a 200 with the whole body: a server that ignores Range.
void whole(const Request& req, Response& res) {
    bytes(req, res);
    res.ignoresRange = true;
}

void redirect(const Request& req, Response& res) {
    res.status = 302;
    res.headers.emplace_back("Location", "/" + req.matches.at(0));
    res.body = "moved";
    res.contentType = "text/plain";
}

void installTestRoutes(DevServer& server) {
    server.route("*", "/test/echo", echo);
    server.route("*", "/test/status/([1-5][0-9][0-9])", status);
    server.route("GET", "/test/bytes/([0-9]{1,7})", bytes);
    server.route("GET", "/test/whole/([0-9]{1,7})", whole);
    server.route("GET", "/test/redirect/(.+)", redirect);
}

const RouteArea testRoutesArea("test", &installTestRoutes);

}  // namespace
}  // namespace devserver
