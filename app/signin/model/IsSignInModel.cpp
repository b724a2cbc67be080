/*
 * Asks the server whether today is signed and keeps the answer in the object store. The class name
 * set in load() ties the steps together: firstPage() cancels and sends under it. The answer is
 * stamped on arrival, because a stored "signed" is true for one day only and loadCache() has to
 * tell when that day is over.
 */
#include "app/signin/model/IsSignInModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "app/signin/model/MyDate.h"
#include "app/signin/model/SignInRoutineLog.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ObjectStore.h"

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
    logSignInRoutine(kSource, modelClassName(typeid(*this)), routine);
    // Reports of other routines, and this one's own before success or after a failure, leave the
    // last known status in place.
    if (!isOwnRoutine(routine) || routine.state() != pf::fw::MessageState::Succeeded) return;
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
    // A stored "not signed in" needs no date check: it reads the same on whatever day it is
    // loaded.
    if (!signInInfo || !signInInfo->hasChecked()) return;
    const auto stamped = MyDate::initWithDate(pf::Date{signInInfo->date.value_or(0)});
    // An outdated status is turned into "not signed in" instead of being dropped. A 1 stamped on 3
    // May stays 1 through 3 May and becomes 0 from 4 May on; a missing stamp reads as 1970 and
    // also gives 0.
    signInInfo->HasChecked = stamped.ymdEqual(MyDate::initWithDate(pf::Date{pf::WallClock::now()})) ? 1 : 0;
}
