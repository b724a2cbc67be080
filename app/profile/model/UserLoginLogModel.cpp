/*
 * Sends one login report and logs how it went. load sets the response class that firstPage passes
 * along, so it has to run first. onApiRoutine changes nothing in the model, and the answer's
 * content is not read.
 */
#include "app/profile/model/UserLoginLogModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"

const pf::fw::TextRef& UserLoginLogModel::kResponseClass() {
    // Has to match the class registered in UserLoginLogResponse.h.
    static const pf::fw::TextRef name("UserLoginLogResponse");
    return name;
}

void UserLoginLogModel::load() {
    BaseModel::load();
    entityClassLevel1 = kResponseClass();
}

std::string UserLoginLogModel::appInfo() {
    const pf::Value* build = pf::Bundle::main().infoValue("CFBundleVersion");
    // A bundle version of "57" gives "Version 57". A missing or non-text entry is passed as an
    // empty argument, so the null pointer is not dereferenced.
    return pf::format("Version %@", build && build->text() ? pf::FormatArg(*build->text()) : pf::FormatArg(std::optional<pf::Value>()));
}

void UserLoginLogModel::firstPage() {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    // Read at each call, so a report sent after a new login carries the new token.
    routine->request->addParam(textValue(ZAVIRO::accessToken()), "accessToken");
    routine->request->addParam(pf::Value(kTerminalType), "terminalType");
    routine->request->addParam(pf::Value(appInfo()), "appInfo");
    routine->send_url(projectPath("user/adduserloginlog"), entityClassLevel1);
}

void UserLoginLogModel::onApiRoutine(ApiRoutine& routine) {
    // Routines that belong to another model are ignored and not logged here.
    if (!isOwnRoutine(routine)) return;
    const std::string name = modelClassName(typeid(*this));
    switch (routine.state()) {
    case pf::fw::MessageState::Sending: ZTLOG("记录用户日志%@.ApiRoutine.sending  >  %@", name, routine.resClassName.str()); break;
    case pf::fw::MessageState::Succeeded: ZTLOG("记录用户日志%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str()); break;
    case pf::fw::MessageState::Failed: ZTLOG("记录用户日志%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str()); break;
    default: break;
    }
}
