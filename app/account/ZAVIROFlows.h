#pragma once
// Pieces the account client's flows share (internal to app/account).
#include <optional>
#include <string>

#include "app/account/ZAVIRO.h"
#include "platform/foundation/Value.h"

class WebManager;

struct ZAVIROFlows {
    // Due at or after the end of its life, or once 75 % of it has passed (a life of 0 or less is
    // always due).
    static bool isDue(const YOATokenObject& token);
    static WebManager& manager();
    static std::string terminalCode();
    // One renewal with the stored refresh token for every check that finds the token due while it
    // is out; each check gets its outcome.
    static void renewDue(ZAVIRO::Success success, ZAVIRO::Failure failure);
    static void setLastServerTime(std::int64_t milliseconds);

    // The answer of a token grant (sign-in, other-system sign-in): a refusal may demand a picture.
    static void onSignInAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                               const ZAVIRO::Success& success, const ZAVIRO::Failure& failure);
    // The answer of the refresh grant.
    static void onRenewalAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                                const ZAVIRO::Success& success, const ZAVIRO::Failure& failure);
    static void onValidationAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                                   const ZAVIRO::Success& success, const ZAVIRO::Failure& failure);
    // Stores the token of Data and reads the user record with it; Data not an object stores nothing.
    static void storeTokenThenReadUser(const pf::Value* data, const ZAVIRO::Success& success,
                                       const ZAVIRO::Failure& failure);
};
