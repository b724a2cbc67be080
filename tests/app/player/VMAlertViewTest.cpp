// The player's alert card: its height with and without a title, a short message centred in the
// enlarged area, markup not measured, at most three other buttons and their frames by number,
// backdrop taps with and without isOnlyBtnCancel, and the press order.
#include <gtest/gtest.h>

#include "app/player/VMAlertView.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/Shots.h"
#include "tests/support/world/TestWorld.h"

namespace {

using Titles = std::vector<std::string>;

// Shows VMAlertView in a window and checks the layout of its card, the taps that close it and the
// moment its delegate hears of a press. show() in the fixture builds an alert with a cancel button
// and the given others, and Owner records the index of each press along with whether the alert was
// already hidden. The cancel button reports 0 and the others count from 1. Expected heights are
// computed from the measured message and the background image, so they follow the fonts and the
// artwork.
class Owner : public VMAlertViewDelegate {
public:
    void VMAlertView_clickedButtonAtIndex(VMAlertView& alert, std::int64_t index) override {
        pressed.push_back(index);
        hiddenWhenTold.push_back(alert.hidden());
    }
    std::vector<std::int64_t> pressed;
    std::vector<bool> hiddenWhenTold;
};

class VMAlertViewTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<VMAlertView> show(std::optional<std::string> title, std::string message, Titles others,
                                      std::optional<std::string> icon = std::nullopt) {
        auto alert = VMAlertView::initWithTitle(std::move(title), std::move(icon), std::move(message), owner, "取消",
                                                std::move(others));
        // The alert fills the whole window, so a tap at a point outside the card lands on its
        // backdrop.
        alert->setFrame(window->bounds());
        alert->show();
        window->addSubview(alert);
        return alert;
    }
    // Takes the first match in the whole window. The text must be present, since front() on an
    // empty list is undefined, and an older alert still in the window could supply the wrong
    // button.
    pf::ui::View* button(const char* text) const { return pf::ui::findViewsByText(*window, text).front(); }
    // The card is never lower than its background image, which is why the expected heights below
    // take a maximum.
    static double minHeight() { return pf::ui::Image::named("video_answer_bg.png")->size().height; }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(VMAlertViewTest, TheCardGrowsWithTitleMessageAndButtons) {
    const std::string longText(400, 'x');
    const double m = VMAlertView::messageHeight(longText);
    auto plain = show(std::nullopt, longText, {});
    EXPECT_EQ(plain->bgView->frame().height(), std::max(minHeight(), m + 20 + 56 + 20));
    auto titled = show(std::string("提示"), longText, {"一", "二"});
    // A title adds 50 points, and two other buttons add 80, which is one row of 40 for each.
    EXPECT_EQ(titled->bgView->frame().height(), std::max(minHeight(), 50 + m + 20 + 56 + 80 + 20));
    EXPECT_EQ(titled->bgView->frame().width(), VMAlertView::kCardWidth);
    EXPECT_EQ(titled->bgView->center(), (pf::ui::Point{160, 284}));
}

TEST_F(VMAlertViewTest, AShortMessageSitsInTheMiddleOfTheEnlargedAreaAndMarkupIsNotMeasured) {
    // Both strings have the same visible text, so tags and their attributes must not add to the
    // height.
    EXPECT_EQ(VMAlertView::messageHeight("<font size=18 color='#989898'>好</font>"), VMAlertView::messageHeight("好"));
    auto alert = show(std::nullopt, "好", {});
    const double m = VMAlertView::messageHeight("好");
    const double area = minHeight() - 56 - 20;
    EXPECT_EQ(alert->bgView->frame().height(), minHeight());
    // The label moves down by half of the space the message leaves free, but keeps the full area
    // as its height.
    EXPECT_EQ(alert->infoLab->frame(), (pf::ui::Rect{32, (area - m) / 2, 208, area}));
    EXPECT_EQ(alert->infoLab->lineSpacing(), 10);
}

TEST_F(VMAlertViewTest, ButtonFramesByTheirNumberAndNoMoreThanThreeOthers) {
    auto one = show(std::nullopt, "m", {"好"});
    const double y = one->bgView->frame().height() - 40;
    // With a single other button the two share one row at the bottom, 135 points each, cancel on
    // the left.
    EXPECT_EQ(button("取消")->frame(), (pf::ui::Rect{0, y, 135, 40}));
    EXPECT_EQ(button("好")->frame(), (pf::ui::Rect{135, y, 135, 40}));
    // Both alerts have a "取消" button, so the first must leave the window before button() is used
    // on the second.
    one->removeFromSuperview();
    auto four = show(std::string("提示"), "m", {"一", "二", "三", "四"}, std::string("video_thumb.png"));
    const double bottom = four->bgView->frame().height() - 40;
    // From two others on, the buttons are stacked upwards from cancel in steps of 40. The first
    // sits 40 above it and the third 120, while the fourth is dropped.
    EXPECT_EQ(button("取消")->frame(), (pf::ui::Rect{0, bottom, 272, 40}));
    EXPECT_EQ(button("一")->frame(), (pf::ui::Rect{0, bottom - 40, 272, 40}));
    EXPECT_EQ(button("三")->frame(), (pf::ui::Rect{0, bottom - 120, 272, 40}));
    EXPECT_TRUE(pf::ui::findViewsByText(*window, "四").empty());
    EXPECT_EQ(four->bgView->frame().height(), std::max(minHeight(), 50 + VMAlertView::messageHeight("m") + 20 + 56 + 120 + 20));
    ASSERT_TRUE(four->iconView);
    EXPECT_EQ(four->titleLab->frame().x(), four->iconView->bounds().width() + 21);
    tc::test::shot(*window, "player-alert-card");
}

TEST_F(VMAlertViewTest, ABackdropTapHidesTheAlertUnlessOnlyItsButtonsMayCloseIt) {
    auto alert = show(std::string("提示"), "m", {"好"});
    alert->isOnlyBtnCancel = true;
    pf::ui::tapAt(*window, {10, 10});
    EXPECT_FALSE(alert->hidden());
    alert->isOnlyBtnCancel = false;
    // This point lies on the card, so the tap must not count as one on the backdrop even though
    // closing is now allowed.
    pf::ui::tapAt(*window, {160, 284});
    EXPECT_FALSE(alert->hidden());
    pf::ui::tapAt(*window, {10, 10});
    EXPECT_TRUE(alert->hidden());
    // A backdrop tap only hides the alert: it stays in the window and the delegate hears nothing.
    // A button press, in contrast, removes it.
    EXPECT_TRUE(alert->superview());
    EXPECT_TRUE(owner->pressed.empty());
}

TEST_F(VMAlertViewTest, APressTellsTheDelegateThenTheAlertGoes) {
    auto first = show(std::nullopt, "m", {"好"});
    pf::ui::tap(*button("好"));
    auto second = show(std::nullopt, "m", {"好"});
    pf::ui::tap(*button("取消"));
    EXPECT_EQ(owner->pressed, (std::vector<std::int64_t>{1, 0}));
    // The order differs by button. The delegate hears of "好" while the alert is still visible, but
    // of "取消" only after it has been hidden.
    EXPECT_EQ(owner->hiddenWhenTold, (std::vector<bool>{false, true}));
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(second->superview());
}

}  // namespace
