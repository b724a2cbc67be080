/*
 * Merges account options from an answer into the dictionary that UrlConfig loads from. A
 * successful routine of this model puts the envelope's Data in cUrlConfig, and saveUrlConfig then
 * writes the present fields over the stored ones. Sending and failure are only logged.
 */
#include "app/service/config/UrlConfigModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/service/config/UrlConfig.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Mask.h"

namespace {

template <class T>
void copyInto(pf::ValueObject& stored, const char* key, const std::optional<T>& value) {
    // An absent value leaves the stored one in place instead of erasing it.
    if (value) stored.set(key, pf::Value(*value));
}

}  // namespace

const pf::fw::TextRef& UrlConfigModel::kResponseClass() {
    static const pf::fw::TextRef name("EntityUrlConfigInfoData");
    return name;
}

void UrlConfigModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void UrlConfigModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    switch (routine.state()) {
    case pf::fw::MessageState::Sending:
        // The request is masked before it is logged, so that credentials do not reach the log.
        ZTLOG("%@", pf::maskCredentialValues(routine.request ? routine.request->toJson() : pf::Value()));
        break;
    case pf::fw::MessageState::Succeeded: {
        auto envelope = std::dynamic_pointer_cast<EntityUrlConfigInfoData>(routine.respone);
        // An answer of another class clears cUrlConfig, which makes saveUrlConfig return without
        // writing, so older options are not saved again.
        cUrlConfig = envelope ? envelope->Data : nullptr;
        saveUrlConfig();
        break;
    }
    case pf::fw::MessageState::Failed:
        ZTLOG("%@.ApiRoutine.failed  >  %@", modelClassName(typeid(*this)), routine.resClassName.str());
        break;
    default: break;
    }
}

void UrlConfigModel::saveUrlConfig() {
    if (!cUrlConfig) return;
    auto& defaults = pf::UserDefaults::standard();
    // set replaces the whole dictionary under the key, so the merge starts from the stored copy to
    // keep the title, domain and other entries.
    pf::ValueObject stored = defaults.dictionary(UrlConfig::kStoreKey).value_or(pf::ValueObject());
    copyInto(stored, "YoaSolution", cUrlConfig->YoaSolution);
    copyInto(stored, "AccountTips", cUrlConfig->AccountTips);
    // The name changes here: loadUrlConfig finds fields by key, and the UrlConfig field is
    // CanRegister.
    copyInto(stored, "CanRegister", cUrlConfig->CanReg);
    copyInto(stored, "AccountType", cUrlConfig->AccountType);
    copyInto(stored, "AutoFillUserInfo", cUrlConfig->AutoFillUserInfo);
    copyInto(stored, "PassWordUrl", cUrlConfig->PassWordUrl);
    defaults.set(UrlConfig::kStoreKey, pf::Value(std::move(stored)));
    defaults.synchronize();
}
