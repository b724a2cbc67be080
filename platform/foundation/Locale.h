#pragma once
// The device's locale, preferred languages and time zone. Every date, number and text operation
// that depends on them reads them here; tests set them (the device profile forwards its own
// locale and time-zone settings here).
#include <string>
#include <vector>

namespace pf {

class Locale {
public:
    // Locale identifier in the platform's form ("zh_CN", "en_US"). Default "zh_CN".
    static std::string identifier();
    static void setIdentifier(std::string id);

    // Most preferred first ("zh-Hans-CN"). Default {"zh-Hans-CN"}.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);

    // IANA time-zone identifier ("Asia/Shanghai"). Default: the host's zone.
    static std::string timeZone();
    static void setTimeZone(std::string id);
    static bool isKnownTimeZone(const std::string& id);

    // Back to the defaults above.
    static void resetForTests();
};

}  // namespace pf
