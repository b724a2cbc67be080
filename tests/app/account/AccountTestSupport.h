#pragma once
// Shared pieces of the account client's tests: the test world (the HTTP stub behind the account
// session) with the wall clock at kLaunchTime, the network up and the client registered, and a
// recorder of outcomes.
#include <cstdint>
#include <optional>
#include <string>

#include "app/account/ZAVIRO.h"
#include "platform/foundation/Value.h"
#include "tests/support/world/TestWorld.h"

namespace account_test {

inline constexpr double kLaunchTime = 1500000000;  // the wall clock at the start of every test

// The plain text of a password form, decrypted with the devserver's private key.
std::optional<std::string> decryptWithDevserverKey(const std::string& base64);

// A token answer's Data.
pf::Value tokenData(const std::string& access, const std::string& refresh, std::int64_t created,
                    std::int64_t life);

// Records what one operation reported, and whether it came before the call returned.
struct Outcome {
    std::optional<YOAInfo> info;
    std::optional<YOAError> error;
    int reports = 0;

    ZAVIRO::Success success();
    ZAVIRO::Failure failure();
    bool done() const { return reports > 0; }
};

class AccountFixture : public tc::test::TestWorld {
protected:
    void SetUp() override;

    // Stores a token record as the client would (through setAccessToken).
    static void storeToken(const std::string& access, const std::string& refresh, std::int64_t created,
                           std::int64_t life);
    void setOnline(bool online);
    // The stub answers the user record for any token.
    void answerUserRecord(const std::string& userName = "learner");
};

}  // namespace account_test
