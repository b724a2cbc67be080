#pragma once
// The codes and readers that several areas answer and read alike. They live here once because the
// folder's files compile together in units, where a copy kept in each file would clash; the
// discussion forms' ground (DiscussRoutes.h) builds on them too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace devserver {

// No account behind the request's access token, in the account service's code ("请先登录").
inline constexpr std::int64_t kSignedOut = 401001;
// No account behind the request's access token, in the project paths' code ("请重新登录").
inline constexpr std::int64_t kNotSignedIn = 1001;
// A change or deletion of another learner's record.
inline constexpr std::int64_t kNotYours = 3;
// No record of the id the request names.
inline constexpr std::int64_t kNotFound = 4;
// An article, topic, reply or comment that no longer exists.
inline constexpr std::int64_t kGone = 500000;
// A like given before by the same account.
inline constexpr std::int64_t kLikedBefore = 50000;
// A text holding the sample's sensitive word.
inline constexpr std::int64_t kSensitiveWord = 50004;

// The text or number of a field; empty or 0 when it is missing or null.
inline std::string text(const pf::Value& object, const char* key) {
    const pf::Value* value = object.get(key);
    return value && !value->isNull() ? value->toText() : std::string();
}
inline std::int64_t integer(const pf::Value& object, const char* key) {
    const pf::Value* value = object.get(key);
    return value ? value->toInt() : 0;
}

// A form parameter as a number; `fallback` when it is missing or empty.
inline std::int64_t number(const std::optional<std::string>& value, std::int64_t fallback = 0) {
    return value && !value->empty() ? std::atoll(value->c_str()) : fallback;
}

// A server time as the answers write it: local "yyyy-MM-dd HH:mm:ss". Each thread keeps one
// formatter for every time it writes, as making one is far dearer than a row.
std::string stamp(double seconds);

// A paging parameter (an index or a size) as a count; `fallback` when it is missing or negative,
// and 0 when it is empty.
inline std::size_t unsignedNumber(const std::optional<std::string>& text, std::size_t fallback) {
    if (!text) return fallback;
    const long value = std::atol(text->c_str());
    return value >= 0 ? static_cast<std::size_t>(value) : fallback;
}

}  // namespace devserver
