#pragma once
// Errors of the account client and its requests: a domain, a code and a description that never
// carries a credential. A failed sign-in answer adds "verifyCodeImg" (present, possibly null).
#include <memory>
#include <optional>
#include <string>

namespace pf::ui {
class Image;
}

inline constexpr const char* kZAVIROErrorDomain = "ZAVIROErrorDomain";
// Transport failures of the account service's HTTP client (no route, time-out).
inline constexpr const char* kWebManagerURLErrorDomain = "URLErrorDomain";
// Answers that came but cannot be used (status outside 2xx, content type, JSON).
inline constexpr const char* kWebManagerResponseErrorDomain = "WebManagerResponseErrorDomain";

struct YOAError {
    long long code = 0;
    std::string message;
    std::string domain = kZAVIROErrorDomain;
    // Set only for failed sign-in answers that carried Data: the picture, or nullptr for null.
    std::optional<std::shared_ptr<pf::ui::Image>> verifyCodeImg;

    static YOAError account(long long code, std::string message) { return {code, std::move(message), kZAVIROErrorDomain, {}}; }
};

namespace yoa_errors {
inline constexpr long long kTimedOut = -1001;
inline constexpr long long kCannotConnect = -1004;
inline constexpr long long kCancelled = -999;
inline constexpr long long kNotConnected = -1005;
inline constexpr long long kBadStatus = -1011;
inline constexpr long long kUnacceptableContentType = -1016;
inline constexpr long long kUnreadableJson = 3840;
// The password form could not be built (no usable key, or a password too long for one block).
inline constexpr long long kPasswordNotEncrypted = -2;
}  // namespace yoa_errors
