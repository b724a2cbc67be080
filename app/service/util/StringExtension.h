#pragma once
// The text operations of the feature screens: tests, trimming, study-hour and rank numbers, the
// image server's size suffix, relative post times, update-check texts, SHA-1 and Base64.
//
// The receiving text comes first and may be absent: an operation on an absent text is not
// performed, so it answers false, 0 or nothing. An absent text is therefore neither `isEmpty`
// nor `isAllSpace`; callers that treat absent as empty test for it first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/ui/Font.h"

namespace pf::ui {
class View;
}

namespace StringExtension {

// A text that may be absent. Plain texts, literals and std::optional<std::string> convert to it.
using OptionalText = std::optional<std::string_view>;

// Tests.
bool isEmpty(OptionalText self);
// Every character is U+0020; true for the empty text. Tabs and line ends are not spaces here.
bool isAllSpace(OptionalText self);
// Begins with "http://" exactly.
bool isHttpUrl(OptionalText self);
bool isPDF(OptionalText self);
bool isPureInt(OptionalText self);
bool isPureFloat(OptionalText self);

// Transformations.
std::optional<std::string> offBlankSpace(OptionalText self);
std::optional<std::string> clearBlank(OptionalText self);
// Empty text for an absent value, else the value itself.
pf::Value convertNull(const std::optional<pf::Value>& value);
std::optional<std::string> urlToCacheName(OptionalText self);
// A run of spaces at least `width` points wide in the font; empty for a width of 0 or less.
std::optional<std::string> getNullStr(OptionalText self, int width, const pf::ui::Font& font);
std::int64_t getFileSizeFromPath(OptionalText self);

// Digests and encodings.
std::optional<std::string> sha1(OptionalText self);
std::optional<std::string> base64EncodedString(OptionalText self);
// CR LF after each line of `width` rounded down to a multiple of 4; under 4, one line.
std::optional<std::string> base64EncodedStringWithWrapWidth(OptionalText self, int width);
std::optional<std::string> stringWithBase64EncodedString(OptionalText text);
std::optional<std::string> base64DecodedString(OptionalText self);
std::optional<pf::Bytes> base64DecodedData(OptionalText self);

// Numbers for display. Nothing when the text is not one decimal number.
std::optional<std::string> isRemainInt(OptionalText self, bool keepWhole, bool rounding, int afterPoint);
// Cut toward the lower value at `afterPoint` decimals, written without trailing zeros.
std::string notRounding(float number, int afterPoint);
// Written with a positive pattern ("0.00"), rounding half to even.
std::string decimalwithFormat(std::string_view pattern, float number);

// Versions and online-parameter texts of the update check.
// -1, 0 or 1 by numeric parts; equal parts fall back to the plain order of the two texts.
int compareWithVersions(OptionalText self, std::string_view other);
std::optional<std::string> getUpdateConfigType(OptionalText self);
std::optional<std::string> getUpdateConfigMessage(OptionalText self);
std::optional<std::string> forceUpdateMessage(OptionalText self);
std::optional<std::string> forceUpdateNextInfo(OptionalText self);

// Image addresses with the image server's size suffix "!<letter><w>x<h>.jpg".
// Type letters: 0 "c", 1 "m", 3 "t", 4 "w", 5 "f"; any other type has none.
std::optional<std::string> convertUrl(OptionalText self, int type, int width, int height);
std::optional<std::string> convertUrlwithWidth(OptionalText self, int width, int height);
// Twice the view's size, cut to integers, with type 3 or the given one.
std::optional<std::string> convertUrlWithImageView(OptionalText self, const pf::ui::View* view);
std::optional<std::string> convertUrlWithImageView_withState(OptionalText self, const pf::ui::View* view, int type);

// Times.
// "刚刚", "N分钟前", "HH:mm", "昨天 HH:mm", "MM-dd" or "yyyy-MM-dd" for a "yyyy-MM-dd HH:mm:ss"
// text, in the device's locale and time zone; nothing when the text does not parse.
std::optional<std::string> intervalSinceNow(OptionalText time);
std::string stringBytransferStudyTimeHour(unsigned hours, unsigned minutes, unsigned seconds);

}  // namespace StringExtension
