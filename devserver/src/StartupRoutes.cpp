// What the client asks on its way to the main screen: the project information per project, and
// per account of the access token the plan summary and the learner's record (today's sign-in
// status is the sign-in area's, seeded by "HasChecked" here),
// from devserver/data/startup.json (whether it is complete is the profile area's, which knows the
// saved personal data). The "static" area serves the
// pictures those answers name; their addresses are built from the request's host, so they work
// on any port.
#include <fstream>
#include <functional>
#include <iterator>

#include "devserver/src/DevServer.h"
#include "devserver/src/HeadImages.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

constexpr std::int64_t kUnknownProject = 2;

// Addresses of the sample data that begin with "/static/", and those of uploaded head images,
// become absolute on this host.
pf::Value withHost(const pf::Value& value, const std::string& base) {
    if (value.text() && (value.text()->starts_with("/static/") || value.text()->starts_with("/headimage/")))
        return pf::Value(base + *value.text());
    if (const auto* items = value.listValue()) {
        pf::ValueList list;
        for (const auto& item : *items) list.push_back(withHost(item, base));
        return pf::Value(list);
    }
    if (const auto* members = value.objectValue()) {
        pf::ValueObject object;
        for (const auto& [key, item] : *members) object.set(key, withHost(item, base));
        return pf::Value(object);
    }
    return value;
}

const pf::Value* section(const std::optional<pf::Value>& data, const char* name, const std::string& key) {
    const pf::Value* group = data ? data->get(name) : nullptr;
    return group ? group->get(key) : nullptr;
}

class StartupArea {
public:
    explicit StartupArea(DevServer& server) : server_(server) {}

    void projectInfo(const Request& req, Response& res) const {
        const auto data = server_.data("startup.json");
        const pf::Value* project = section(data, "Projects", req.matches.at(0));
        if (!project) return res.setEnvelope(pf::Value(), kUnknownProject, "unknown project");
        res.setEnvelope(withHost(*project, serverAddress(req)));
    }

    // The account's member of the sample data, or an answer that the token is not valid.
    void perAccount(const Request& req, Response& res, const char* member,
                    const std::function<pf::Value(const pf::Value&)>& shape) const {
        auto account = server_.accountOfToken(req.param("accessToken").value_or(""));
        const auto data = server_.data("startup.json");
        const pf::Value* entry = account ? section(data, "Accounts", *account) : nullptr;
        if (!account) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        const pf::Value* value = entry ? entry->get(member) : nullptr;
        res.setEnvelope(withHost(shape(value ? *value : pf::Value()), serverAddress(req)));
    }

    void staticFile(const Request& req, Response& res) const {
        std::ifstream in(server_.dataDir() / "static" / req.matches.at(0), std::ios::binary);
        if (!in) {
            res.status = 404;
            res.body = "not found";
            return;
        }
        res.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string& name = req.matches.at(0);
        res.contentType = name.ends_with(".png") ? "image/png" : "text/html; charset=utf-8";
    }

private:
    DevServer& server_;
};

pf::Value same(const pf::Value& value) { return value; }

// The learner's record with the head image last uploaded for the account, if any.
pf::Value withUploadedLogo(DevServer& server, const pf::Value& record, const std::optional<std::string>& account) {
    auto path = account ? server.headImages().pathOf(*account) : std::nullopt;
    if (!path || !record.objectValue()) return record;
    pf::Value changed = record;
    changed.set("UserLogo", pf::Value(*path));
    return changed;
}

void installStartupRoutes(DevServer& server) {
    auto area = std::make_shared<StartupArea>(server);
    server.route("POST", "/v1/([^/]+)/app/getnewprojectinfo",
                 [area](const Request& req, Response& res) { area->projectInfo(req, res); });
    server.route("POST", "/v1/[^/]+/plan/myplaninfo",
                 [area](const Request& req, Response& res) { area->perAccount(req, res, "Plans", same); });
    server.route("POST", "/v1/[^/]+/user/getuserinfo", [area, &server](const Request& req, Response& res) {
        auto account = server.accountOfToken(req.param("accessToken").value_or(""));
        area->perAccount(req, res, "UserInfo", [&server, &account](const pf::Value& record) {
            return withUploadedLogo(server, record, account);
        });
    });
    // Plain names only: no folder of the request ever reaches the file system.
    server.route("GET", "/static/([A-Za-z0-9_-]+\\.(png|html))",
                 [area](const Request& req, Response& res) { area->staticFile(req, res); });
}

const RouteArea startupRoutesArea("startup", &installStartupRoutes);

}  // namespace
}  // namespace devserver
