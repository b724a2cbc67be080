#pragma once
// The push-notification client's stand-in. It reaches no service: every call is recorded in order
// with its arguments (StandIn), and what the service and the system would deliver comes from a
// script, on a later turn of the main loop, to the application delegate's entries:
//   after a registration (plain or with settings) of a started client: the scripted device token
//   to did-register, or the scripted failure (which wins when both are set) to did-fail-to-register;
//   deliverRemoteNotification: a payload received while running, to did-receive.
// A payload that started the process is the launch options' remote-notification entry, which
// tests put there themselves.
#include <optional>
#include <string>
#include <vector>

#include "platform/outside/StandIn.h"

namespace pf::outside {

enum NotificationType : unsigned { NotificationTypeBadge = 1, NotificationTypeSound = 2, NotificationTypeAlert = 4 };

struct NotificationAction {
    enum class Activation { Foreground, Background };
    std::string identifier;
    std::string title;
    Activation activationMode = Activation::Background;
    bool authenticationRequired = false;
    bool destructive = false;
};

// A category's actions for the default context.
struct NotificationCategory {
    std::string identifier;
    std::vector<NotificationAction> actions;
};

struct NotificationSettings {
    unsigned types = 0;
    std::vector<NotificationCategory> categories;
};

class PushClient : public StandIn {
public:
    static PushClient& shared();
    // Forgets the record, the script, the key and the aliases and tags.
    void resetForTests();

    // The script: {"deviceToken": "<the token's bytes as text>"} or {"registrationError": {"code", "description"}}.
    // Members left out keep what was set; false, and nothing changed, for anything else.
    bool loadScript(const Value& script) override;
    void setDeviceToken(std::optional<Bytes> token) { deviceToken_ = std::move(token); }
    void setRegistrationError(std::optional<OutsideError> error) { registrationError_ = std::move(error); }

    // The client's operations.
    void startWithAppkey(const std::string& appKey, const Value& launchOptions);
    bool isStarted() const { return appKey_.has_value(); }
    void registerForRemoteNotificationTypes(unsigned types);
    void registerRemoteNotificationAndUserNotificationSettings(const NotificationSettings& settings);
    void setLogEnabled(bool enabled);
    void registerDeviceToken(const Bytes& token);
    // Nothing is awaited: the service's answer never comes back.
    void addAlias(const std::string& alias, const std::string& type);
    void removeAlias(const std::string& alias, const std::string& type);
    void addTag(const std::string& tag);
    void removeAllTags();
    void setAutoAlert(bool enabled);
    void didReceiveRemoteNotification(const Value& payload);

    // What the service holds now, for tests.
    std::vector<std::pair<std::string, std::string>> aliases() const { return aliases_; }
    std::vector<std::string> tags() const { return tags_; }
    const std::optional<Bytes>& registeredDeviceToken() const { return registeredToken_; }

    // The system's side: a payload arriving while the process runs, to the delegate's did-receive.
    void deliverRemoteNotification(const Value& payload);

private:
    PushClient() = default;
    void answerRegistration();

    std::optional<std::string> appKey_;
    std::optional<Bytes> deviceToken_;
    std::optional<OutsideError> registrationError_;
    std::optional<Bytes> registeredToken_;
    std::vector<std::pair<std::string, std::string>> aliases_;
    std::vector<std::string> tags_;
};

}  // namespace pf::outside
