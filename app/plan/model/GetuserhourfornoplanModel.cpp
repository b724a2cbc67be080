/*
 * Fetches the hours, keeps them in `userhourEntity` and mirrors them in the object store. `load`
 * must run before `getUserhour`, since it sets the class name by which a request cancels its
 * forerunner and which is sent along with the new one; the answer comes back through
 * `onApiRoutine`.
 */
#include "app/plan/model/GetuserhourfornoplanModel.h"

#include "app/account/ZAVIRO.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/framework/ObjectStore.h"

const pf::fw::TextRef& GetuserhourfornoplanModel::kResponseClass() {
    static const pf::fw::TextRef name("GetUserhourData");
    return name;
}

void GetuserhourfornoplanModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void GetuserhourfornoplanModel::getUserhour() {
    ApiRoutine::cancel_ByClassName(entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    routine->request->addParam(pf::Value(ZAVIRO::accessToken().value_or("")), "accessToken");
    routine->send_url(projectPath("plan/getuserhourfornoplan"), entityClassLevel1);
}

void GetuserhourfornoplanModel::onApiRoutine(ApiRoutine& routine) {
    ZTLOG("--------------api:%@", routine.answerText());
    // Messages of routines that are not this model's end here, so they neither replace the hours
    // nor touch the cache.
    if (!isOwnRoutine(routine)) return;
    switch (routine.state()) {
    case pf::fw::MessageState::Sending: ZTLOG("%@", routine.requestUrl); break;
    case pf::fw::MessageState::Succeeded: {
        auto envelope = std::dynamic_pointer_cast<GetUserhourData>(routine.respone);
        // An answer without data, or of another class, clears the hours in memory; `saveCache`
        // then writes nothing, so the stored entry stays.
        userhourEntity = envelope ? envelope->Data : nullptr;
        saveCache();
        break;
    }
    case pf::fw::MessageState::Failed:
        ZTLOG("%@.ApiRoutine.failed  >  %@", modelClassName(typeid(*this)), routine.resClassName.str());
        break;
    default: break;
    }
}

std::string GetuserhourfornoplanModel::getCacheKey() const {
    // The account is part of the key, so one learner's hours are not loaded for another.
    return pf::md5Upper(pf::format("%@&%@", modelClassName(typeid(*this)), lastLoginAccountText()));
}

void GetuserhourfornoplanModel::saveCache() {
    if (userhourEntity) pf::fw::ObjectStore::shared().save(*userhourEntity, getCacheKey());
}

void GetuserhourfornoplanModel::loadCache() {
    userhourEntity = pf::fw::ObjectStore::shared().load<GetUserhourEntity>(getCacheKey());
}

PF_DEFINE_CLASS(GetUserhourEntity)
PF_DEFINE_CLASS(GetUserhourData)
