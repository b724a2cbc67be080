#include "app/reader/model/DocumentRequest.h"

#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/model/TokenRequest.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

namespace document {

std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const Params& params,
                                 bool cancelOwnClass) {
    return sendWithAccessToken(model, path, params, cancelOwnClass);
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
