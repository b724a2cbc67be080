#pragma once
// Dates written and read with Unicode date patterns ("yyyy-MM-dd HH:mm:ss", "hh:mm:a", "DDHHmmss"
// with D the day of the year) through ICU, in the device's locale and time zone unless a formatter
// is given its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

// One formatter serves one thread at a time (it keeps its ICU formatter between calls).
class DateFormatter {
public:
    explicit DateFormatter(std::string pattern = {});
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);

    void setPattern(std::string pattern);
    const std::string& pattern() const { return pattern_; }
    // Empty (the default) follows the device's setting at each use.
    void setLocale(std::string identifier);
    void setTimeZone(std::string identifier);

    std::string format(Date date) const;
    // The whole text must match the pattern; numeric fields may have fewer digits than the
    // pattern ("2014-1-1" reads with "yyyy-MM-dd"); values out of range ("2014-13-01") do not read.
    std::optional<Date> parse(std::string_view text) const;

private:
    struct Engine;
    Engine& engine() const;

    std::string pattern_;
    std::string locale_;
    std::string timeZone_;
    mutable std::unique_ptr<Engine> engine_;  // rebuilt when the effective settings change
};

// One-shot forms in the device's locale and time zone.
std::string formatDate(Date date, std::string_view pattern);
std::optional<Date> parseDate(std::string_view text, std::string_view pattern);

// The platform's standard description: "yyyy-MM-dd HH:mm:ss +0000", always in UTC.
std::string standardDescription(Date date);

Date dateFromMilliseconds(std::int64_t millisecondsSince1970);
// Now on the wall clock (settable in tests).
Date currentDate();

}  // namespace pf
