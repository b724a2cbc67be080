/*
 * Keeps the guide state in the user defaults: settingFirstLogin seeds one entry per key, showGuide
 * uses the entries up, and a later settingFirstLogin turns the flag to "0" once none are left.
 */
#include "app/shell/guide/FirstGuide.h"

#include "platform/foundation/UserDefaults.h"

const std::vector<std::string>& FirstGuide::guideKeys() {
    static const std::vector<std::string> keys{"main", "Video1", "Video2", "Exam", "Answer"};
    return keys;
}

void FirstGuide::settingFirstLogin() {
    auto& defaults = pf::UserDefaults::standard();
    // Only a missing flag seeds the store, so a key added to guideKeys later never reaches an
    // install that already has one.
    if (!defaults.object(kFirstLoginKey)) {
        pf::ValueObject due;
        for (const auto& key : guideKeys()) due.set(key, pf::Value("1"));
        defaults.set(kFirstLoginKey, pf::Value("1"));
        defaults.set(kGuideDicKey, pf::Value(due));
        return;
    }
    if (defaults.integer(kFirstLoginKey) != 1) return;
    if (defaults.dictionary(kGuideDicKey).value_or(pf::ValueObject()).empty()) defaults.set(kFirstLoginKey, pf::Value("0"));
}

bool FirstGuide::showGuide(const std::string& key) {
    auto& defaults = pf::UserDefaults::standard();
    if (defaults.integer(kFirstLoginKey) != 1) return false;
    auto due = defaults.dictionary(kGuideDicKey).value_or(pf::ValueObject());
    const pf::Value* entry = due.find(key);
    if (!entry || entry->toInt() != 1) return false;
    // Stored before answering, so a second call with the same key gives false.
    due.remove(key);
    defaults.set(kGuideDicKey, pf::Value(due));
    return true;
}
