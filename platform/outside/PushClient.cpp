/*
 * Records push calls and plays both the push service and the system's answer to a registration.
 * Registering needs a key and a scripted token or error; the outcome then reaches the
 * application's delegate on a later loop turn. The scripted token is separate from the one handed
 * back through token registration, so a test can check that the application passed it on. Aliases
 * and tags are kept as ordered lists without duplicates.
 */
#include "platform/outside/PushClient.h"

#include <algorithm>

#include "platform/ui/Application.h"

namespace pf::outside {

namespace {

// Turns the bit mask into names in a fixed order, whatever order the flags were combined in: alert
// and badge together give "badge", "alert". No flags give an empty list, and bits other than these
// three are ignored.
Value typeNames(unsigned types) {
    ValueList names;
    if (types & NotificationTypeBadge) names.emplace_back("badge");
    if (types & NotificationTypeSound) names.emplace_back("sound");
    if (types & NotificationTypeAlert) names.emplace_back("alert");
    return Value(std::move(names));
}

// Activation has two names in the record: anything but foreground is written as "background".
Value actionValue(const NotificationAction& action) {
    return Value::object({{"identifier", action.identifier},
                          {"title", action.title},
                          {"activationMode", action.activationMode == NotificationAction::Activation::Foreground
                                                 ? "foreground" : "background"},
                          {"authenticationRequired", action.authenticationRequired},
                          {"destructive", action.destructive}});
}

// Flattens the settings into plain values, keeping the order of the categories and of the actions
// in each, so a test can compare the record as a whole.
Value settingsValue(const NotificationSettings& settings) {
    ValueList categories;
    for (const NotificationCategory& category : settings.categories) {
        ValueList actions;
        for (const NotificationAction& action : category.actions) actions.push_back(actionValue(action));
        categories.push_back(Value::object({{"identifier", category.identifier}, {"actions", Value(actions)}}));
    }
    return Value::object({{"types", typeNames(settings.types)}, {"categories", Value(std::move(categories))}});
}

// Copies the bytes one to one, without hex coding. It mirrors how a script's token text becomes
// bytes, so a token scripted as "abc" is recorded as "abc" again.
std::string tokenText(const Bytes& token) { return std::string(token.begin(), token.end()); }

}  // namespace

PushClient& PushClient::shared() {
    static PushClient client;
    return client;
}

void PushClient::resetForTests() {
    resetStandIn();
    appKey_.reset();
    deviceToken_.reset();
    registrationError_.reset();
    registeredToken_.reset();
    aliases_.clear();
    tags_.clear();
}

bool PushClient::loadScript(const Value& script) {
    if (!script.isObject()) return false;
    const Value* token = script.get("deviceToken");
    const Value* error = script.get("registrationError");
    // Null is allowed for both members and clears the setting; an absent member keeps it. The
    // check covers both before either is stored.
    if ((token && !token->isText() && !token->isNull()) || (error && !error->isObject() && !error->isNull()))
        return false;
    if (token) deviceToken_ = token->isText() ? std::optional<Bytes>(Bytes(token->text()->begin(), token->text()->end()))
                                              : std::nullopt;
    if (error) registrationError_ = errorFrom(error);
    return true;
}

void PushClient::startWithAppkey(const std::string& appKey, const Value& launchOptions) {
    // Set before any registration is answered; starting does not make up for registrations that
    // came earlier and went unanswered.
    appKey_ = appKey;
    record("startWithAppkey", Value::object({{"appKey", appKey}, {"launchOptions", launchOptions}}));
}

void PushClient::registerForRemoteNotificationTypes(unsigned types) {
    // Recorded first, so the call shows up even when no answer follows.
    record("registerForRemoteNotificationTypes", Value::object({{"types", typeNames(types)}}));
    answerRegistration();
}

void PushClient::registerRemoteNotificationAndUserNotificationSettings(const NotificationSettings& settings) {
    record("registerRemoteNotificationAndUserNotificationSettings", settingsValue(settings));
    answerRegistration();
}

// The system answers a registration once the client has a key to register with.
void PushClient::answerRegistration() {
    // Without a key, or with neither outcome scripted, the application hears nothing at all,
    // neither success nor failure.
    if (!isStarted() || (!deviceToken_ && !registrationError_)) return;
    // The outcome is fixed at the time of the registration, so a script loaded before the turn
    // affects only later ones.
    std::optional<Bytes> token = deviceToken_;
    std::optional<OutsideError> error = registrationError_;
    later([token, error] {
        // The delegate is looked up when the turn runs, so one installed after the registration
        // call still gets the answer.
        auto delegate = ui::Application::shared().delegate();
        if (!delegate) return;
        // A scripted error wins when a token is scripted too. Without an error the token must be
        // present, since the check above lets nothing through that has neither.
        if (error) delegate->didFailToRegisterForRemoteNotificationsWithError(error->description);
        else delegate->didRegisterForRemoteNotificationsWithDeviceToken(*token);
    });
}

void PushClient::setLogEnabled(bool enabled) { record("setLogEnabled", Value::object({{"enabled", enabled}})); }

void PushClient::registerDeviceToken(const Bytes& token) {
    // Kept apart from the scripted token: this is what the application handed over, and it does
    // not change what later registrations answer.
    registeredToken_ = token;
    record("registerDeviceToken", Value::object({{"deviceToken", tokenText(token)}}));
}

void PushClient::addAlias(const std::string& alias, const std::string& type) {
    record("addAlias", Value::object({{"alias", alias}, {"type", type}}));
    // Alias and type count together: one alias under two types makes two entries, while repeating
    // the same pair adds only to the call record.
    std::pair<std::string, std::string> entry{alias, type};
    if (std::find(aliases_.begin(), aliases_.end(), entry) == aliases_.end()) aliases_.push_back(entry);
}

void PushClient::removeAlias(const std::string& alias, const std::string& type) {
    record("removeAlias", Value::object({{"alias", alias}, {"type", type}}));
    // Removes only the exact pair; the same alias under another type stays, and an unknown pair
    // changes nothing.
    std::erase(aliases_, std::pair<std::string, std::string>{alias, type});
}

void PushClient::addTag(const std::string& tag) {
    record("addTag", Value::object({{"tag", tag}}));
    // A repeated tag keeps its first position in the list.
    if (std::find(tags_.begin(), tags_.end(), tag) == tags_.end()) tags_.push_back(tag);
}

void PushClient::removeAllTags() {
    record("removeAllTags");
    tags_.clear();
}

void PushClient::setAutoAlert(bool enabled) { record("setAutoAlert", Value::object({{"enabled", enabled}})); }

void PushClient::didReceiveRemoteNotification(const Value& payload) {
    record("didReceiveRemoteNotification", Value::object({{"payload", payload}}));
}

void PushClient::deliverRemoteNotification(const Value& payload) {
    // Plays a notification arriving from outside: it goes to the application's delegate, not into
    // this client's record, and needs no key. The client records it only if it is passed on to its
    // own receive method.
    later([payload] {
        if (auto delegate = ui::Application::shared().delegate()) delegate->didReceiveRemoteNotification(payload);
    });
}

}  // namespace pf::outside
