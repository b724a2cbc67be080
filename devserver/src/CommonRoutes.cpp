// The "common" area of the training server: paths under /v1/common/ that need no project.
#include <cmath>
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

// The answer's "Now" carries the server clock as milliseconds since 1970 between "(" and ")",
// followed by the zone suffix, as the training server writes it.
std::string nowText(double secondsSince1970) {
    auto ms = static_cast<long long>(std::llround(secondsSince1970 * 1000));
    return "/Date(" + std::to_string(ms) + "+0800)/";
}

void serverTime(DevServer& server, Response& res) {
    pf::Value answer = server.data("servertime.json").value_or(pf::Value::object({{"Code", 0}, {"Message", ""}}));
    answer["Data"]["Now"] = nowText(server.now());
    res.setJson(answer);
}

void installCommonRoutes(DevServer& server) {
    server.route("POST", "/v1/common/servertime", [&server](const Request&, Response& res) { serverTime(server, res); });
    server.route("GET", "/v1/common/servertime", [&server](const Request&, Response& res) { serverTime(server, res); });
}

const RouteArea commonRoutesArea("common", &installCommonRoutes);

}  // namespace
}  // namespace devserver
