/*
 * Requests the application information and turns a successful answer into appInfo; load names the
 * result classes, getDataFromUrl sends, and onPrjApiRoutine receives.
 */
#include "app/service/config/AppInfoModel.h"

#include "app/service/config/GetProjectListModel.h"

void AppInfoModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&AppInfo::staticClass());
}

void AppInfoModel::getDataFromUrl() {
    if (mpApi) {
        mpApi->addParam_key("id", pf::Value(1));
        mpApi->addParam_key("terminalType", pf::Value(2));
    }
    postWithUrl("v1/app/getappinfo");
}

void AppInfoModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Routines for other addresses are ignored, and so are states other than success, which leaves
    // an earlier appInfo in place.
    if (!routine.requestUrl || routine.requestUrl->find("app/getappinfo") == std::string::npos) return;
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<PrjDataLevel1A>(routine.resData1);
    // A result of another class makes the cast null, and data then stays null too.
    const pf::Value* data = envelope && envelope->Data ? envelope->Data->value() : nullptr;
    if (data && data->isObject()) appInfo = pf::fw::fromJson<AppInfo>(*data);
}

std::string AppInfoModel::getCacheKey() const { return appInfoCacheKey(modelClassName()); }
