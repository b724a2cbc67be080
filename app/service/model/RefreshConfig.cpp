/*
 * Decides whether a list is due for another refresh by comparing the current time with one kept in
 * the user defaults. Both families of calls, per account and class or by flag, differ only in the
 * key they hand to the same three private helpers.
 */
#include "app/service/model/RefreshConfig.h"

#include <cmath>

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

std::int64_t nowSeconds() { return static_cast<std::int64_t>(std::floor(pf::WallClock::now())); }

const char* fullOrPart(bool full) { return full ? RefreshConfig::kFullKey : RefreshConfig::kPartKey; }

}  // namespace

std::string RefreshConfig::getCacheKey() const {
    // The account is part of the key, so after a change of account the screen finds no time under
    // its new key and is due.
    return pf::md5Upper(pf::format("%@&%@&%@", "RefreshConfig", lastLoginAccountText(), className.value_or("(null)")));
}

void RefreshConfig::saveNow(const std::string& key) {
    pf::UserDefaults::standard().set(key, pf::Value(nowSeconds()));
}

std::optional<std::int64_t> RefreshConfig::storedTime(const std::string& key) {
    auto value = pf::UserDefaults::standard().object(key);
    // A stored value that is not a number counts as nothing stored, which makes the refresh due.
    if (!value || !value->isNumber()) return std::nullopt;
    return value->toInt();
}

bool RefreshConfig::isDue(const std::optional<std::int64_t>& stored) {
    // Stored at 1000, a list is not due at 1299 and is due at 1300.
    return !stored || nowSeconds() - *stored >= kRefreshSeconds;
}

void RefreshConfig::saveTimeToUserDefault() const { saveNow(getCacheKey()); }

std::optional<std::int64_t> RefreshConfig::getTimeFromUserDefault() const { return storedTime(getCacheKey()); }

bool RefreshConfig::isRefresh() const { return isDue(getTimeFromUserDefault()); }

void RefreshConfig::saveTimeToUserDefault(bool full) const { saveNow(fullOrPart(full)); }

std::optional<std::int64_t> RefreshConfig::getTimeFromUserDefault(bool full) const { return storedTime(fullOrPart(full)); }

bool RefreshConfig::isRefresh(bool full) const { return isDue(getTimeFromUserDefault(full)); }
