// The web pages the configuration links to (points rule, ranking rule, password protection), so
// the demo's addresses load from the devserver they follow. The ranking rule answers per
// "rankRuleType" (0 to 6, any other as 0) with the rule of that rank, a link to the next type's
// page on the same host and a link to an outside address.
#include <cstdlib>
#include <map>
#include <string>

#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

const std::map<std::string, std::pair<std::string, std::string>>& pages() {
    static const std::map<std::string, std::pair<std::string, std::string>> table = {
        {"pointrule", {"积分规则", "学习课程、完成练习和考试都可获得积分。"}},
        {"password", {"密码保护", "请联系培训管理员重置密码。"}},
    };
    return table;
}

// The rank each rule type describes.
constexpr const char* kRankRules[] = {"学习排行", "学时组织内排行", "学时组织排行", "学时总排行",
                                      "计划组织内排行", "计划组织排行", "计划个人排行"};

std::string rankRulePage(const Request& req) {
    const auto asked = req.param("rankRuleType");
    int type = asked ? std::atoi(asked->c_str()) : 0;
    if (type < 0 || type > 6) type = 0;
    const std::string project = req.param("projectId").value_or("");
    const std::string title = std::string(kRankRules[type]) + "规则";
    const std::string next = "/pages/rankrule.html?projectId=" + project + "&rankRuleType=" + std::to_string((type + 1) % 7);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>排名规则</title></head><body><h1>" + title +
           "</h1><p>按学习时长从高到低排名，学时相同时按完成时间先后排名；每日零点更新。</p><p><a href=\"" + next +
           "\">" + kRankRules[(type + 1) % 7] + "规则</a></p><p><a href=\"https://www.example.com/\">培训学校官网</a></p></body></html>";
}

void installPageRoutes(DevServer& server) {
    server.route("GET", "/pages/(pointrule|rankrule|password)\\.html", [](const Request& req, Response& res) {
        res.contentType = "text/html; charset=utf-8";
        if (req.matches.at(0) == "rankrule") {
            res.body = rankRulePage(req);
            return;
        }
        const auto& [title, text] = pages().at(req.matches.at(0));
        res.body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" +
                   title + "</h1><p>" + text + "</p></body></html>";
    });
}

const RouteArea pageRoutesArea("pages", &installPageRoutes);

}  // namespace
}  // namespace devserver
