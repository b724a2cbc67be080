#pragma once
// Launch glue: configures the account client from the project configuration. It lives with the
// launch code because the account client sits below the project configuration (app/service).
class YOAConfig {
public:
    // registerAppID with AppConfig's client id, client secret and test-environment switch.
    static void config();
};
