#pragma once
// What the learner's single-page requests share: the per-account cache key, the token parameter
// and the debug lines of a routine's states.
#include <optional>
#include <string>

#include "app/service/model/BaseModel.h"
#include "platform/foundation/Value.h"

namespace profile {

// Upper-case MD5 of "<model class>&<account under lastLoginAccount>", the account read now.
std::string accountCacheKey(const std::string& modelClass);
// The account client's current token, or none (which leaves the parameter out).
std::optional<pf::Value> tokenParam();
// The request when sending, "<Model>.ApiRoutine.succeed  >  <class>" or the failed form.
void logState(const BaseModel& model, const ApiRoutine& routine, bool withSucceed = true);

}  // namespace profile
