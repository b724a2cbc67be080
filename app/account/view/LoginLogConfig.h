#pragma once
// Reports each entry of a signed-in learner into the main screen to the training server. One
// shared object around one request model; nothing waits for the answer.
#include <memory>

class UserLoginLogModel;

class LoginLogConfig {
public:
    static LoginLogConfig& sharedInstance();
    // Fresh for each test, as a new launch would make it.
    static void resetForTests();

    std::shared_ptr<UserLoginLogModel> myUserLoginLogModel;

    // Sends the log with the token current now and returns at once.
    void invokeLog();

private:
    friend struct std::default_delete<LoginLogConfig>;
    LoginLogConfig();
    ~LoginLogConfig() = default;
};
