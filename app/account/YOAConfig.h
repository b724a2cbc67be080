#pragma once
// Configures the account client from the project configuration at launch.
class YOAConfig {
public:
    // registerAppID with AppConfig's client id, client secret and test-environment switch.
    static void config();
};
