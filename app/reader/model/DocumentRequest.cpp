#include "app/reader/model/DocumentRequest.h"

#include "app/account/ZAVIRO.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

namespace document {

std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const Params& params,
                                 bool cancelOwnClass) {
    if (cancelOwnClass) ApiRoutine::cancel_ByClassName(model.entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(model.asResponder());
    const auto token = ZAVIRO::accessToken();
    if (token && !token->empty()) routine->request->addParam(pf::Value(*token), "accessToken");
    for (const auto& [name, value] : params) routine->request->addParam(value, name);
    routine->send_url(path, model.entityClassLevel1);
    return routine;
}

std::string coursePath(const std::optional<std::int64_t>& courseId, const std::string& tail) {
    return projectPath((courseId ? std::to_string(*courseId) : std::string("(null)")) + "/" + tail);
}

void logRoutine(const BaseModel& model, const ApiRoutine& routine) {
    const std::string name = modelClassName(typeid(model));
    switch (routine.state()) {
    case pf::fw::MessageState::Sending: ZTLOG("%@ sending %@", name, routine.requestUrl); break;
    case pf::fw::MessageState::Succeeded: ZTLOG("%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str()); break;
    case pf::fw::MessageState::Failed: ZTLOG("%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str()); break;
    default: break;
    }
}

std::string accountKey(const std::string& typeName, std::int64_t documentId) {
    return pf::md5Upper(pf::format("%@&%@&%lld", typeName, lastLoginAccountText(), static_cast<long long>(documentId)));
}

}  // namespace document
