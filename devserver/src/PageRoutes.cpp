// The web pages the configuration links to (points rule, ranking rule, password protection), so
// the demo's addresses load from the devserver they follow.
#include <map>
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

const std::map<std::string, std::pair<std::string, std::string>>& pages() {
    static const std::map<std::string, std::pair<std::string, std::string>> table = {
        {"pointrule", {"积分规则", "学习课程、完成练习和考试都可获得积分。"}},
        {"rankrule", {"排名规则", "按学习积分从高到低排名，积分相同时按学习时长排名。"}},
        {"password", {"密码保护", "请联系培训管理员重置密码。"}},
    };
    return table;
}

void install(DevServer& server) {
    server.route("GET", "/pages/(pointrule|rankrule|password)\\.html", [](const Request& req, Response& res) {
        const auto& [title, text] = pages().at(req.matches.at(0));
        res.contentType = "text/html; charset=utf-8";
        res.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" +
                   title + "</h1><p>" + text + "</p></body></html>";
    });
}

const RouteArea area("pages", &install);

}  // namespace
}  // namespace devserver
