#pragma once
// The two reward lines under the sign-in calendar: what today's sign-in earned with the total
// points, and where the learner stands with the month's extra reward. Fixed words grey, every
// number red, the system font of 11 over each line.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SignInText : public pf::ui::View {
public:
    static constexpr const char* kTopPlaceholder = "今日签到获得 0 积分, 您总共拥有 0 积分";
    static constexpr const char* kBottomPlaceholder = "本月漏签 0 天, 再签到 0 天, 额外奖励 0 积分";

    // The screen gives its width and 38; both lines show their placeholders.
    explicit SignInText(pf::ui::Rect frame);
    std::string className() const override { return "SignInText"; }

    std::optional<std::string> TodayCheckPoint;
    std::optional<std::string> UserPoint;
    std::int64_t CheckInStatus = 0;
    std::optional<std::string> LoseCount;
    std::optional<std::string> RemainDayCount;
    std::shared_ptr<pf::ui::Label> topLabel;
    std::shared_ptr<pf::ui::Label> bottomLabel;

    // Both lines from the properties; a status outside 1 to 7 keeps the second line.
    void reset();

    // The colouring of each line: the finished text and the UTF-16 lengths of its values.
    void setLabelValue_item1_item2(const std::string& text, std::size_t l1, std::size_t l2);
    void setLabelValue_item1_item2_item3(const std::string& text, std::size_t l1, std::size_t l2, std::size_t l3);
    void setLabelValue4_item1_item2(const std::string& text, std::size_t l1, std::size_t l2);
    void setLabelValue5_item1(const std::string& text, std::size_t l1);
    void setLabelValue6_item1_item2(const std::string& text, std::size_t l1, std::size_t l2);

private:
    void resetBottom();
};
