/*
 * Writes the two reward lines and colours their numbers by position. Each setter pairs one
 * sentence pattern with the lengths of its fixed words, and coloured() turns those and the values'
 * lengths into alternating grey and red ranges. reset() fills the top line from the points, then
 * resetBottom() picks the second sentence by CheckInStatus. Changing a sentence means recounting
 * the lengths in its setter.
 */
#include "app/signin/view/reward/SignInText.h"

#include <initializer_list>

#include "platform/foundation/Format.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/AttributedString.h"

using pf::ui::Color;

namespace {

const Color kGrey = Color::rgb255(178, 178, 178);
const Color kRed = Color::rgb255(226, 62, 35);

// Grey and red in turn over consecutive UTF-16 ranges, grey first.
pf::ui::AttributedString coloured(const std::string& text, std::initializer_list<std::size_t> ranges) {
    pf::ui::AttributedString out(text);
    out.setFont(pf::ui::Font::systemFont(11), 0, out.length());
    std::size_t at = 0;
    bool red = false;
    // The lengths must add up to the whole text. For the top placeholder 7, 1, 11, 1, 3 make 23
    // units, with red at 7 and 19.
    for (std::size_t length : ranges) {
        out.setColor(red ? kRed : kGrey, at, length);
        at += length;
        red = !red;
    }
    return out;
}

std::shared_ptr<pf::ui::Label> line(double y, double width) {
    auto label = pf::ui::make<pf::ui::Label>(pf::ui::Rect(0, y, width, 14));
    label->setBackgroundColor(Color::clear());
    label->textAlignment = pf::ui::TextAlignment::Center;
    // The lines' own font too, not only their texts': what reads the label's size reads 11 points.
    label->setFont(pf::ui::Font::systemFont(11));
    return label;
}

// Ranges count UTF-16 units, not bytes: a Chinese character here is one unit but three bytes in
// UTF-8.
std::size_t units(const std::string& text) { return pf::utf16Length(text); }

}  // namespace

SignInText::SignInText(pf::ui::Rect frame) : View(frame) {
    topLabel = line(0, frame.size.width);
    // 24 plus the line's height of 14 gives the 38 the view is given.
    bottomLabel = line(24, frame.size.width);
    addSubview(topLabel);
    addSubview(bottomLabel);
    setLabelValue_item1_item2(kTopPlaceholder, 1, 1);
    setLabelValue_item1_item2_item3(kBottomPlaceholder, 1, 1, 1);
}

void SignInText::setLabelValue_item1_item2(const std::string& text, std::size_t l1, std::size_t l2) {
    topLabel->setAttributedText(coloured(text, {7, l1, 11, l2, 3}));
}

void SignInText::setLabelValue_item1_item2_item3(const std::string& text, std::size_t l1, std::size_t l2,
                                                 std::size_t l3) {
    bottomLabel->setAttributedText(coloured(text, {5, l1, 8, l2, 9, l3, 3}));
}

void SignInText::setLabelValue4_item1_item2(const std::string& text, std::size_t l1, std::size_t l2) {
    bottomLabel->setAttributedText(coloured(text, {5, l1, 10, l2, 3}));
}

void SignInText::setLabelValue5_item1(const std::string& text, std::size_t l1) {
    bottomLabel->setAttributedText(coloured(text, {11, l1, 3}));
}

void SignInText::setLabelValue6_item1_item2(const std::string& text, std::size_t l1, std::size_t l2) {
    bottomLabel->setAttributedText(coloured(text, {5, l1, 9, l2, 3}));
}

void SignInText::reset() {
    // A missing or empty value becomes "0" in the property itself, not only in the text.
    if (!TodayCheckPoint || TodayCheckPoint->empty()) TodayCheckPoint.emplace(1, '0');
    // Unset points leave an empty red range, so the grey words after it still start at the right
    // place.
    const std::string user = UserPoint.value_or("");
    setLabelValue_item1_item2(pf::format("今日签到获得 %@ 积分, 您总共拥有 %@ 积分", *TodayCheckPoint, user),
                              units(*TodayCheckPoint), units(user));
    resetBottom();
}

void SignInText::resetBottom() {
    const std::string remain = RemainDayCount.value_or("");
    const std::string lost = LoseCount.value_or("");
    switch (CheckInStatus) {
    case 1: case 2: case 3: {
        // Indexed by status - 1, so status 2 reads the sentence for 1 missed day and 200 points.
        // The missed days are one digit and the bonus three, hence the fixed 1 and 3 below.
        static const char* const formats[] = {"本月漏签 0 天, 再签到 %@ 天, 额外奖励 300 积分",
                                              "本月漏签 1 天, 再签到 %@ 天, 额外奖励 200 积分",
                                              "本月漏签 2 天, 再签到 %@ 天, 额外奖励 100 积分"};
        setLabelValue_item1_item2_item3(pf::format(formats[CheckInStatus - 1], remain), 1, units(remain), 3);
        break;
    }
    case 4:
        // The count arrives as text and is compared as a number. Up to 3 missed days name the lost
        // bonus; beyond that the line is given no text, so an earlier sentence does not stay.
        if (pf::Value(lost).toInt() <= 3) setLabelValue4_item1_item2(pf::format("本月漏签 %@ 天, 您痛失奖励 300 积分", lost), units(lost), 3);
        else bottomLabel->setAttributedText(std::nullopt);
        break;
    // These bonuses match what SignInRewardViews::animation() works out for statuses 5 to 7;
    // change both together.
    case 5: setLabelValue5_item1("本月满勤, 额外奖励 300 积分", 3); break;
    case 6: setLabelValue6_item1_item2("本月漏签 1 天, 额外奖励 200 积分", 1, 3); break;
    case 7: setLabelValue6_item1_item2("本月漏签 2 天, 额外奖励 100 积分", 1, 3); break;
    default: break;
    }
}
