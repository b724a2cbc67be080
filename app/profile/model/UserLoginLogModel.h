#pragma once
// Tells the server that the learner entered the client ("v1/<project>/user/adduserloginlog"),
// with the terminal type and the build version. Nothing waits for the answer: it is only logged,
// and a lost report is not sent again.
#include <string>

#include "app/profile/model/UserLoginLogResponse.h"
#include "app/service/model/BaseModel.h"

class UserLoginLogModel : public BaseModel {
public:
    static constexpr int kTerminalType = 2;
    static const pf::fw::TextRef& kResponseClass();

    void load() override;
    // Sends with the token current at the call. Earlier reports still under way stay: each login
    // is its own record.
    void firstPage();
    void onApiRoutine(ApiRoutine& routine) override;

    // "Version <CFBundleVersion>": the build number, not the marketing version.
    static std::string appInfo();
};
