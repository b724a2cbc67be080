/*
 * Fetches the month's sign-in record and keeps a copy in the object store. load() sets the
 * response class name, which firstPage() uses both to cancel an earlier request and to send the
 * new one, so it has to run first. A successful answer is stamped with its arrival time and saved,
 * and loadCache() judges the copy by that stamp.
 */
#include "app/signin/model/GetcheckdatesModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/model/ModelSupport.h"
#include "app/signin/model/MyDate.h"
#include "app/signin/model/SignInRoutineLog.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& GetcheckdatesModel::kResponseClass() {
    static const pf::fw::TextRef name("GetcheckdatesInfoData");
    return name;
}

void GetcheckdatesModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void GetcheckdatesModel::firstPage() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(pf::Value(ZAVIRO::accessToken().value_or("")), "accessToken");
    routine->request->addParam(pf::Value(kTerminalType), "terminalType");
    routine->send_url(projectPath("user/getcheckdates"), entityClassLevel1);
}

void GetcheckdatesModel::onApiRoutine(ApiRoutine& routine) {
    logSignInRoutine(kSource, modelClassName(typeid(*this)), routine);
    if (!isOwnRoutine(routine) || routine.state() != pf::fw::MessageState::Succeeded) return;
    // An answer of another type, or one without Data, clears the record in memory; saveCache()
    // then writes nothing, so the earlier stored copy stays.
    auto envelope = std::dynamic_pointer_cast<GetcheckdatesInfoData>(routine.respone);
    checkdatesInfo = envelope ? envelope->Data : nullptr;
    if (checkdatesInfo) checkdatesInfo->date = pf::WallClock::now();
    saveCache();
}

std::string GetcheckdatesModel::getCacheKey() const {
    return pf::md5Upper(pf::format("%@&%@", modelClassName(typeid(*this)), lastLoginAccountText()));
}

void GetcheckdatesModel::saveCache() {
    if (checkdatesInfo) pf::fw::ObjectStore::shared().save(*checkdatesInfo, getCacheKey());
}

void GetcheckdatesModel::loadCache() {
    checkdatesInfo = pf::fw::ObjectStore::shared().load<GetcheckdatesInfo>(getCacheKey());
    if (!checkdatesInfo) return;
    // A missing stamp reads as 0, the start of 1970, and drops the record. One stamped 31 May is
    // dropped on 1 June, while one stamped 1 June still counts on 30 June.
    const auto stamped = MyDate::initWithDate(pf::Date{checkdatesInfo->date.value_or(0)});
    if (!stamped.ymEqual(MyDate::initWithDate(pf::Date{pf::WallClock::now()}))) checkdatesInfo.reset();
}
