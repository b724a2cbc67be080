// The portrait alert: its column of at most two other buttons above the cancel button, the
// message band, the title left out, and a press telling the delegate before the alert goes.
#include <gtest/gtest.h>

#include "app/player/VMPortraitAlertView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/support/world/TestWorld.h"

namespace {

// Checks the portrait alert's button column, its message label and the state it is in when a press
// reaches the delegate. The fixture's show() builds each alert with a title, an icon and a cancel
// button, and the owner records the index, whether the alert was hidden and whether it still had a
// superview. Together these records show that the delegate is told before the alert is removed.
class VMPortraitAlertViewOwner : public VMPortraitAlertViewDelegate {
public:
    void VMPortraitAlertView_clickedButtonAtIndex(VMPortraitAlertView& alert, std::int64_t index) override {
        pressed.push_back(index);
        hiddenWhenTold.push_back(alert.hidden());
        inWindowWhenTold.push_back(alert.superview() != nullptr);
    }
    std::vector<std::int64_t> pressed;
    std::vector<bool> hiddenWhenTold, inWindowWhenTold;
};

class VMPortraitAlertViewTest : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<VMPortraitAlertView> show(std::optional<std::string> message, std::vector<std::string> others) {
        auto alert = VMPortraitAlertView::initWithTitle(std::string("标题"), std::string("icon"), std::move(message), owner,
                                                        "取消", std::move(others));
        // The fixed size of 320 by 300 is what the expected frames below are worked out from.
        alert->setFrame({0, 0, 320, 300});
        alert->show();
        window->addSubview(alert);
        return alert;
    }
    // The text must be on screen, since front() on an empty list is undefined.
    pf::ui::View* button(const char* text) const { return pf::ui::findViewsByText(*window, text).front(); }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<VMPortraitAlertViewOwner> owner = std::make_shared<VMPortraitAlertViewOwner>();
};

TEST_F(VMPortraitAlertViewTest, AColumnOfAtMostTwoOtherButtonsAboveTheCancelButton) {
    auto alert = show(std::string("提示"), {"一", "二", "三"});
    EXPECT_TRUE(pf::ui::findViewsByText(*window, "三").empty());
    EXPECT_TRUE(pf::ui::findViewsByText(*window, "标题").empty());
    // Three rows of 36 with gaps of 12 below the 40-point band: the column starts at 40 + (260 - 132) / 2.
    EXPECT_EQ(button("一")->frame(), (pf::ui::Rect{75, 104, 170, 36}));
    // Each row starts 36 + 12 = 48 points below the one before, giving 104, 152 and 200. The left
    // edge is (320 - 170) / 2 = 75.
    EXPECT_EQ(button("二")->frame(), (pf::ui::Rect{75, 152, 170, 36}));
    EXPECT_EQ(button("取消")->frame(), (pf::ui::Rect{75, 200, 170, 36}));
    ASSERT_TRUE(alert->mesLabel);
    // The label keeps a margin of 30 on both sides, so its width is 320 - 60 = 260.
    EXPECT_EQ(alert->mesLabel->frame(), (pf::ui::Rect{30, 30, 260, 40}));
}

TEST_F(VMPortraitAlertViewTest, WithoutAMessageTheLoneButtonSitsInTheMiddle) {
    auto alert = show(std::nullopt, {});
    EXPECT_FALSE(alert->mesLabel);
    // Without a message no band is set aside at the top, so the button is centred in the full
    // height: (300 - 36) / 2 = 132.
    EXPECT_EQ(button("取消")->frame(), (pf::ui::Rect{75, 132, 170, 36}));
}

TEST_F(VMPortraitAlertViewTest, APressTellsTheDelegateThenTheAlertGoes) {
    auto first = show(std::string("提示"), {"继续"});
    pf::ui::tap(*button("继续"));
    // The first alert has left the window by now, so button() finds the "取消" of the second.
    auto second = show(std::string("提示"), {"继续"});
    pf::ui::tap(*button("取消"));
    EXPECT_EQ(owner->pressed, (std::vector<std::int64_t>{1, 0}));
    // Cancel hides the alert before the delegate is told, and the other button leaves it visible
    // until afterwards. In both cases it is still in the window at that moment, so a delegate can
    // read its views.
    EXPECT_EQ(owner->hiddenWhenTold, (std::vector<bool>{false, true}));
    EXPECT_EQ(owner->inWindowWhenTold, (std::vector<bool>{true, true}));
    EXPECT_FALSE(first->superview());
    EXPECT_FALSE(second->superview());
}

}  // namespace
