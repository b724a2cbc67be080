/*
 * Saves and restores one optional type number under a key rebuilt from the current account text on
 * each call, so a change of account switches to another record.
 */
#include "app/qa/model/LastQaType.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

std::string LastQaType::getLastQaTypeKey() {
    pf::UserDefaults::standard().synchronize();
    return pf::md5Upper("LastQaType&" + lastLoginAccountText());
}

std::optional<std::int64_t> LastQaType::getLastQaType(const pf::fw::ActiveObject*) {
    auto stored = pf::fw::ObjectStore::shared().load<LastQaType>(getLastQaTypeKey());
    // With nothing stored, the value held in memory is replaced by none as well.
    my_qaType = stored ? stored->my_qaType : std::nullopt;
    return my_qaType;
}

void LastQaType::setLastQaType(const pf::fw::ActiveObject*, const std::optional<std::int64_t>& type) {
    my_qaType = type;
    pf::fw::ObjectStore::shared().save(*this, getLastQaTypeKey());
}

PF_DEFINE_CLASS(LastQaType)
