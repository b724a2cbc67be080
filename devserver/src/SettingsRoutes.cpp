// What the settings screens ask of devserver/data/settings.json: the application's QR code and its
// download page (common/qrcode answers their addresses on this host; the picture is the static
// area's app_qrcode.png), and the account service's password-protection page, which shows the
// account of the access token it is given and refuses a token it does not know.
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string member(const std::optional<pf::Value>& data, const char* group, const char* key) {
    const pf::Value* section = data ? data->get(group) : nullptr;
    const pf::Value* value = section ? section->get(key) : nullptr;
    return value ? value->toText() : std::string();
}

void settingsPage(Response& res, const std::string& title, const std::string& body, int status = 200) {
    res.status = status;
    res.contentType = "text/html; charset=utf-8";
    res.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + escaped(title) + "</title></head><body><h1>" +
               escaped(title) + "</h1>" + body + "</body></html>";
}

void installSettingsRoutes(DevServer& server) {
    server.route("POST", "/v1/([^/]+)/common/qrcode", [&server](const Request& req, Response& res) {
        const auto data = server.data("settings.json");
        const pf::Value* qrcode = data ? data->get("QRcode") : nullptr;
        res.setEnvelope(qrcode ? withServer(*qrcode, serverAddress(req)) : pf::Value());
    });
    server.route("GET", "/settings/download\\.html", [&server](const Request&, Response& res) {
        const auto data = server.data("settings.json");
        const std::string link = member(data, "DownloadPage", "Link");
        settingsPage(res, member(data, "DownloadPage", "Title"),
                     "<p>" + escaped(member(data, "DownloadPage", "Text")) + "</p><p><a href=\"" + escaped(link) + "\">下载客户端</a></p>");
    });
    server.route("GET", "/v1/m/security", [&server](const Request& req, Response& res) {
        const auto data = server.data("settings.json");
        const auto account = server.accountOfToken(req.param("accessToken").value_or(""));
        if (!account) return settingsPage(res, member(data, "SecurityPage", "Title"), "<p>" + escaped(member(data, "SecurityPage", "Expired")) + "</p>", 401);
        settingsPage(res, member(data, "SecurityPage", "Title"),
                     "<p>帐号：" + escaped(*account) + "</p><p>" + escaped(member(data, "SecurityPage", "Text")) + "</p>");
    });
}

const RouteArea settingsRoutesArea("settings", &installSettingsRoutes);

}  // namespace
}  // namespace devserver
