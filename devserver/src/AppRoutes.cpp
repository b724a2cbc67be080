// The "app" area of the training server: the user's project list and the application information.
// Both are form POSTs; the answers are the sample envelopes of the data folder.
#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

void answerWith(DevServer& server, const char* fileName, Response& res) {
    auto answer = server.data(fileName);
    if (!answer) {
        res.setEnvelope(pf::Value(), 1, "no sample data");
        return;
    }
    res.setJson(*answer);
}

void installAppRoutes(DevServer& server) {
    server.route("POST", "/v1/app/getprojectlist",
                 [&server](const Request&, Response& res) { answerWith(server, "projectlist.json", res); });
    server.route("POST", "/v1/app/getappinfo", [&server](const Request& req, Response& res) {
        if (req.formValue("id") != "1" || req.formValue("terminalType") != "2") {
            res.setEnvelope(pf::Value(), 2, "unknown application");
            return;
        }
        answerWith(server, "appinfo.json", res);
    });
}

const RouteArea appRoutesArea("app", &installAppRoutes);

}  // namespace
}  // namespace devserver
