/*
 * Keeps one process-wide set of locale settings behind a mutex and hands out copies, so a value
 * already read does not change under its reader. Setters store what they are given without
 * checking it. The time zone starts empty and is filled from ICU when first read.
 */
#include "platform/foundation/Locale.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace pf {

namespace {

struct LocaleState {
    std::mutex mutex;
    std::string identifier = "zh_CN";
    std::vector<std::string> languages = {"zh-Hans-CN"};
    std::string timeZone;  // empty: the host's zone
};

LocaleState& localeState() {
    static LocaleState s;
    return s;
}

// ICU hands over ownership of the detected zone, so the unique_ptr frees it.
std::string hostTimeZone() {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    zone->getID(id);
    std::string out;
    id.toUTF8String(out);
    return out;
}

}  // namespace

std::string Locale::identifier() {
    std::lock_guard lock(localeState().mutex);
    return localeState().identifier;
}

void Locale::setIdentifier(std::string id) {
    std::lock_guard lock(localeState().mutex);
    localeState().identifier = std::move(id);
}

std::vector<std::string> Locale::preferredLanguages() {
    std::lock_guard lock(localeState().mutex);
    return localeState().languages;
}

void Locale::setPreferredLanguages(std::vector<std::string> languages) {
    std::lock_guard lock(localeState().mutex);
    localeState().languages = std::move(languages);
}

std::string Locale::timeZone() {
    std::lock_guard lock(localeState().mutex);
    // The detected zone is stored, so later host changes go unseen until an empty id is set or the
    // state is reset.
    if (localeState().timeZone.empty()) localeState().timeZone = hostTimeZone();
    return localeState().timeZone;
}

void Locale::setTimeZone(std::string id) {
    std::lock_guard lock(localeState().mutex);
    localeState().timeZone = std::move(id);
}

bool Locale::isKnownTimeZone(const std::string& id) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
    // For an id it does not know, ICU returns its unknown zone rather than null, hence the
    // comparison.
    return *zone != icu::TimeZone::getUnknown();
}

void Locale::resetForTests() {
    std::lock_guard lock(localeState().mutex);
    // These values repeat the initialisers in LocaleState; change both together.
    localeState().identifier = "zh_CN";
    localeState().languages = {"zh-Hans-CN"};
    localeState().timeZone.clear();
}

}  // namespace pf
