// What the main screen asks beyond the start-up data: the recommended articles of its carousel
// (devserver/data/recommend_articles.json, the same list for every catalogue), and the login log
// of each learner's entry, which the server keeps in its request record and acknowledges.
#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"

namespace devserver {
namespace {

// Cover addresses of the sample data that begin with "/static/" become absolute on this host.
pf::Value withCovers(const pf::Value& articles, const std::string& base) {
    pf::ValueList list;
    for (const auto& article : articles.listValue() ? *articles.listValue() : pf::ValueList{}) {
        pf::Value item = article;
        const pf::Value* cover = article.get("ConverImgUrl");
        if (cover && cover->text() && cover->text()->starts_with("/static/")) item.set("ConverImgUrl", pf::Value(base + *cover->text()));
        list.push_back(item);
    }
    return pf::Value(list);
}

void installHomeRoutes(DevServer& server) {
    server.route("POST", "/v1/[^/]+/cms/getrecommendarticlelist", [&server](const Request& req, Response& res) {
        const auto data = server.data("recommend_articles.json");
        const pf::Value* articles = data ? data->get("Articles") : nullptr;
        res.setEnvelope(articles ? withCovers(*articles, serverAddress(req)) : pf::Value(pf::ValueList{}));
    });
    server.route("POST", "/v1/[^/]+/user/adduserloginlog", [&server](const Request& req, Response& res) {
        if (!server.accountOfToken(req.param("accessToken").value_or(""))) return res.setEnvelope(pf::Value(), kNotSignedIn, "请重新登录");
        res.setEnvelope(pf::Value::object({{"Result", 1}}));
    });
}

const RouteArea homeRoutesArea("home", &installHomeRoutes);

}  // namespace
}  // namespace devserver
