// The "log" area of the training server: the client's failed-call records. Each POST carries one
// record text in "Exception" and its level in "LogLevel"; the server keeps what it receives (the
// request record) and answers success, or Code 2 for a request without a record.
#include "devserver/src/DevServer.h"

namespace devserver {
namespace {

void installLogRoutes(DevServer& server) {
    server.route("POST", "/v1/log/save", [](const Request& req, Response& res) {
        std::optional<std::string> record = req.formValue("Exception");
        if (!record || record->empty()) {
            res.setEnvelope(pf::Value(), 2, "no record");
            return;
        }
        res.setEnvelope(pf::Value::object({{"Result", 1}}));
    });
}

const RouteArea logRoutesArea("log", &installLogRoutes);

}  // namespace
}  // namespace devserver
