/*
 * Keeps one log request model that has no observer, so no screen hears its answers, and asks that
 * same model for its first page at every report.
 */
#include "app/account/view/LoginLogConfig.h"

#include "app/profile/model/UserLoginLogModel.h"
#include "platform/foundation/Singleton.h"

LoginLogConfig::LoginLogConfig() : myUserLoginLogModel(pf::fw::Model::modelWithObserver<UserLoginLogModel>(nullptr)) {}

LoginLogConfig& LoginLogConfig::sharedInstance() {
    return *pf::sharedSingleton<LoginLogConfig>([] { return new LoginLogConfig(); });
}

void LoginLogConfig::resetForTests() { pf::resetSingleton<LoginLogConfig>(); }

void LoginLogConfig::invokeLog() { myUserLoginLogModel->firstPage(); }
