#include "app/qa/model/QARequest.h"

#include "app/account/ZAVIRO.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"

namespace qa {

std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const std::vector<Param>& params,
                                 bool cancelOwnClass) {
    if (cancelOwnClass) ApiRoutine::cancel_ByClassName(model.entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(model.asResponder());
    // The empty token that a logout stores counts as none.
    const auto token = ZAVIRO::accessToken();
    if (token && !token->empty()) routine->request->addParam(pf::Value(*token), "accessToken");
    for (const auto& param : params) routine->request->addParam(param.value, param.name);
    routine->send_url(path, model.entityClassLevel1);
    return routine;
}

bool isFirstPage(const ApiRoutine& routine) {
    const pf::ValueObject params = routine.request->params();
    for (const auto& [name, value] : params)
        if (name == "pageIndex") return value.toInt() <= 0;
    return true;
}

void logAnswer(const BaseModel& model, const ApiRoutine& routine, const std::string& succeedTag,
               const std::string& failedTag) {
    const std::string name = modelClassName(typeid(model));
    if (routine.state() == pf::fw::MessageState::Succeeded)
        ZTLOG("%@.ApiRoutine.succeed" + succeedTag + ">  %@", name, routine.resClassName.str());
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZTLOG("%@.ApiRoutine.failed" + failedTag + ">  %@", name, routine.resClassName.str());
}

}  // namespace qa
