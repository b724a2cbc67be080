/*
 * Words a time by testing its age from the newest limit to the oldest, so each test relies on the
 * earlier ones having failed.
 */
#include "app/qa/util/QARelativeTime.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"

namespace qa {

std::string relativeTime(const std::optional<std::string>& time, pf::Date now) {
    if (!time) return "";
    std::optional<pf::Date> then = pf::parseDate(*time, "yyyy-MM-dd HH:mm:ss");
    if (!then) return "";
    const double elapsed = now.seconds - then->seconds;
    if (elapsed < 60) return "刚刚";
    // The cast cuts the fraction: 3599 seconds give 59 minutes. Because this precedes the day
    // test, 23:50 seen at 00:10 reads as 20 minutes ago, not as yesterday.
    if (elapsed < 3600) return std::to_string(static_cast<long long>(elapsed / 60)) + "分钟前";
    if (pf::formatDate(*then, "yyyy-MM-dd") == pf::formatDate(now, "yyyy-MM-dd")) return pf::formatDate(*then, "HH:mm");
    const pf::Calendar calendar;
    if (elapsed <= 172800 && calendar.components(now).day - calendar.components(*then).day == 1)
        return "昨天 " + pf::formatDate(*then, "HH:mm");
    return pf::formatDate(*then, "yyyy-MM-dd");
}

std::string relativeTime(const std::optional<std::string>& time) { return relativeTime(time, pf::currentDate()); }

bool holdsThreeByteCharacter(std::string_view text) {
    for (unsigned char byte : text)
        if ((byte & 0xF0) == 0xE0) return true;
    return false;
}

}  // namespace qa
