/*
 * Builds the cache key, token parameter and state log lines for the profile models, keeping no
 * state of its own.
 */
#include "app/profile/model/UserRequest.h"

#include "app/account/ZAVIRO.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Mask.h"

namespace profile {

// For "UserInfoModel" and account "amy" the hashed text is "UserInfoModel&amy". Compute it anew
// for each use, as a stored key would go stale when the account changes.
std::string accountCacheKey(const std::string& modelClass) {
    return pf::md5Upper(pf::format("%@&%@", modelClass, lastLoginAccountText()));
}

std::optional<pf::Value> tokenParam() { return textValue(ZAVIRO::accessToken()); }

// Request values are masked before logging because the parameters include the access token.
// withSucceed is false for models that have already logged the whole answer.
void logState(const BaseModel& model, const ApiRoutine& routine, bool withSucceed) {
    const std::string name = modelClassName(typeid(model));
    switch (routine.state()) {
    case pf::fw::MessageState::Sending:
        ZTLOG("%@", pf::maskCredentialValues(routine.request ? routine.request->toJson() : pf::Value()));
        break;
    case pf::fw::MessageState::Succeeded:
        if (withSucceed) ZTLOG("%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str());
        break;
    case pf::fw::MessageState::Failed: ZTLOG("%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str()); break;
    default: break;
    }
}

}  // namespace profile
