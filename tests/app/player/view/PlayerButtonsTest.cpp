// The player's button with its pressed highlight and the settings picker: the card's rows and
// choices, the second line, disabled choices, what it reports and its closing.
#include <gtest/gtest.h>

#include "app/player/view/VMButton.h"
#include "app/player/view/VMOptionSelectView.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

using pf::Value;
using pf::ui::Rect;
using Log = std::vector<std::string>;

// Notes each report as "section,row" and whether the picker was still in a view at that moment,
// which fixes the order of reporting and removal.
class Recorder : public VMOptionSelectViewDelegate {
public:
    void VMOptionSelectView_selectIndexPath(VMOptionSelectView& picker, pf::ui::IndexPath path) override {
        log.push_back(std::to_string(path.section) + "," + std::to_string(path.row) + (picker.superview() ? " shown" : " gone"));
    }
    Log log;
};

// `selected` and `disabled` hold positions in `values`. The key for disabled choices is left out
// when there are none, so the picker is also tested without it.
Value row(const char* title, std::vector<const char*> values, int selected, std::vector<int> disabled = {}) {
    pf::ValueList texts(values.begin(), values.end());
    Value map = Value::object({{"optionTitle", title}, {"optionValueArr", Value(texts)}, {"optionSelect", selected}});
    if (!disabled.empty()) map.set("optionDisableArr", Value(pf::ValueList(disabled.begin(), disabled.end())));
    return map;
}

class PlayerButtons : public tc::test::ScreenFixture {
protected:
    std::shared_ptr<VMOptionSelectView> openPicker() {
        auto picker = VMOptionSelectView::initWithTitle_dataArr_delegate(
            "设置",
            {row("画面比例：", {"默认", "4:3", "16:9"}, 0), row("清晰度：", {"标清", "高清", "超清"}, 2, {1, 2}),
             row("字幕：", {"无", "中文", "English", "日本語", "Deutsch", "Français"}, 1)},
            recorder);
        window->addSubview(picker);
        return picker;
    }
    // A tag is (row + 1) * 100 plus the position of the choice, so 304 is the fifth choice of the
    // third row. The result is null when no button has the tag.
    static std::shared_ptr<pf::ui::Button> choice(VMOptionSelectView& picker, int tag) {
        return std::dynamic_pointer_cast<pf::ui::Button>(picker.panelView->viewWithTag(tag));
    }
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(PlayerButtons, HighlightOnlyWhilePressed) {
    auto button = VMButton::initWithFrame_hightlightImage(Rect(10, 10, 100, 44), pf::ui::Image::named("video_hover1.png"));
    window->addSubview(button);
    ASSERT_TRUE(button->hightlightImageView);
    // The centre is in the button's own coordinates: half of 100 by 44, whatever its origin.
    EXPECT_EQ(button->hightlightImageView->center(), (pf::ui::Point{50, 22}));
    EXPECT_TRUE(button->hightlightImageView->hidden());
    pf::ui::TouchSimulator finger(*window);
    // Window coordinates: the button covers 10 to 110 across and 10 to 54 down, so (60, 30) is
    // inside and (300, 400) is outside.
    finger.down({60, 30});
    EXPECT_FALSE(button->hightlightImageView->hidden());
    // The finger stays down while it leaves and returns, so the highlight must follow its position
    // and not just the press and release.
    finger.move({300, 400});
    EXPECT_TRUE(button->hightlightImageView->hidden());
    finger.move({60, 30});
    EXPECT_FALSE(button->hightlightImageView->hidden());
    finger.up();
    EXPECT_TRUE(button->hightlightImageView->hidden());
    // Without an image no highlight view is made, and setting the highlight has to work without
    // one.
    auto plain = VMButton::initWithFrame(Rect(0, 0, 10, 10));
    plain->setHighlighted(true);
    EXPECT_FALSE(plain->hightlightImageView);
}

TEST_F(PlayerButtons, PickerCardRowsAndChoices) {
    auto picker = openPicker();
    EXPECT_EQ(picker->frame(), Rect(0, 0, 568, 320));  // landscape on the portrait phone
    EXPECT_EQ(picker->backgroundColor(), pf::ui::Color::black().withAlpha(0.5));
    // Centred across, (568 - 400) / 2 = 84, but not down: the middle would put the top at 70, not
    // 46.
    EXPECT_EQ(picker->panelView->frame(), Rect(84, 46, 400, 180));
    struct Case {
        int tag;
        Rect frame;
        bool selected;
        bool enabled;
    };
    const Case cases[] = {
        {100, Rect(100, 34, 55, 36), true, true},   {102, Rect(250, 34, 55, 36), false, true},
        {200, Rect(100, 70, 55, 36), false, true},  {201, Rect(175, 70, 55, 36), false, false},
        {202, Rect(250, 70, 55, 36), false, false},  // the row's choice, but disabled
        {301, Rect(175, 106, 55, 36), true, true},  {303, Rect(325, 106, 55, 36), false, true},
        {304, Rect(100, 142, 55, 36), false, true},  // the fifth choice: a second line
        {305, Rect(175, 142, 55, 36), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        auto button = choice(*picker, c.tag);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), c.frame);
        EXPECT_EQ(button->selected(), c.selected);
        EXPECT_EQ(button->enabled(), c.enabled);
    }
    // The second line ends at 142 + 36 = 178, within the card's height of 180.
    EXPECT_LE(choice(*picker, 305)->frame().origin.y + 36, 180);  // the subtitle row's second line fits
    EXPECT_EQ(choice(*picker, 301)->currentTitleColor(), pf::ui::Color::hex(0xF6710F));
    EXPECT_EQ(choice(*picker, 201)->currentTitleColor(), pf::ui::Color::gray());
    EXPECT_FALSE(pf::ui::findViewsByText(*picker, "清晰度：").empty());
    tc::test::shot(*window, "player_option_picker");
}

TEST_F(PlayerButtons, PickerReportsChoicesAndClosing) {
    auto picker = openPicker();
    // (27, 18) is about the middle of a 55 by 36 choice. It has to be converted because the
    // landscape picker lies on a portrait window, so its axes are not those of the window.
    auto at = [&](int tag) { return choice(*picker, tag)->convertPointTo({27, 18}, window.get()); };
    pf::ui::tapAt(*window, at(102));
    pf::ui::tapAt(*window, at(102));  // already selected: reported again
    pf::ui::tapAt(*window, at(201));  // disabled: nothing
    pf::ui::tapAt(*window, at(304));
    // Each report says "shown": making a choice leaves the picker open.
    EXPECT_EQ(recorder->log, (Log{"0,2 shown", "0,2 shown", "2,4 shown"}));
    // A row keeps one selected choice. Picking 102 clears 100, and picking 304 clears 301 although
    // they stand on different lines.
    EXPECT_TRUE(choice(*picker, 102)->selected());
    EXPECT_FALSE(choice(*picker, 100)->selected());
    EXPECT_FALSE(choice(*picker, 201)->selected());
    EXPECT_TRUE(choice(*picker, 304)->selected());
    EXPECT_FALSE(choice(*picker, 301)->selected());
    // A point near the card's top right corner, which closes the picker.
    pf::ui::tapAt(*window, picker->panelView->convertPointTo({376, 17}, window.get()));
    // Closing is reported as section -1 and row -1 while the picker is still in the window, and it
    // is removed after that. A delegate can therefore still use the view during the call.
    EXPECT_EQ(recorder->log.back(), "-1,-1 shown");
    EXPECT_FALSE(picker->superview());
}

}  // namespace
