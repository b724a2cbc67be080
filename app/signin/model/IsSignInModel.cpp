#include "app/signin/model/IsSignInModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ObjectStore.h"

namespace {

bool sameDay(double a, double b) {
    pf::Calendar calendar;
    auto x = calendar.components(pf::Date{a});
    auto y = calendar.components(pf::Date{b});
    return x.year == y.year && x.month == y.month && x.day == y.day;
}

}  // namespace

const pf::fw::TextRef& IsSignInModel::kResponseClass() {
    static const pf::fw::TextRef name("EntityIsSignInInfoData");
    return name;
}

void IsSignInModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void IsSignInModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(pf::Value(ZAVIRO::accessToken().value_or("")), "accessToken");
    routine->send_url(projectPath("user/todaycheckstatus"),
                      entityClassLevel1);
}

void IsSignInModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    const std::string name = modelClassName(typeid(*this));
    if (routine.state() == pf::fw::MessageState::Failed) {
        ZTLOG("%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str());
        return;
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<EntityIsSignInInfoData>(routine.respone);
    signInInfo = envelope ? envelope->Data : nullptr;
    if (signInInfo) signInInfo->date = pf::WallClock::now();
    saveCache();
}

std::string IsSignInModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@&%@", modelClassName(typeid(*this)), lastLoginAccountText(),
                                   AppConfig::shareInstance().projectId.value_or("")));
}

void IsSignInModel::saveCache() {
    if (signInInfo) pf::fw::ObjectStore::shared().save(*signInInfo, getCacheKey());
}

void IsSignInModel::loadCache() {
    signInInfo = pf::fw::ObjectStore::shared().load<IsSignInInfo>(getCacheKey());
    if (signInInfo && signInInfo->hasChecked())
        signInInfo->HasChecked = sameDay(signInInfo->date.value_or(0), pf::WallClock::now()) ? 1 : 0;
}
