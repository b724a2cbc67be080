// The dialog around a content view: equal-width buttons numbered left to right, presses told to
// the delegate without closing, closing at once or after the fade, every touch taken while shown,
// a field of the content typed into, scripts pressing its buttons by title.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentDialog.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"
#include "tests/support/Shots.h"

using namespace pf;
using namespace pf::ui;

namespace {

class Presses : public ContentDialogDelegate {
public:
    void contentDialog_clickedButtonAtIndex(ContentDialog& dialog, int index) override {
        indexes.push_back(index);
        // The press is noted before the hook runs, so it is kept even when the hook closes the
        // dialog.
        if (onPress) onPress(dialog, index);
    }
    std::vector<int> indexes;
    std::function<void(ContentDialog&, int)> onPress;
};

// The window holds one button that covers it completely. Any touch that gets past a dialog lands
// there and raises tapsBelow.
class ContentDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        AlertCenter::shared().resetForTests();
        Keyboard::shared().resetForTests();
        window = make<Window>(Rect(0, 0, 320, 568));
        window->setBackgroundColor(Color::whiteColor());
        window->makeKeyAndVisible();
        below = make<Button>(Rect(0, 0, 320, 568));
        below->addTarget(this, [this](Control&, ControlEvent) { ++tapsBelow; }, ControlEventTouchUpInside);
        window->addSubview(below);
    }
    void TearDown() override {
        // The alert centre and the keyboard outlive the fixture, so dialogs and focus left by a
        // test are cleared while its window and views still exist.
        AlertCenter::shared().resetForTests();
        Keyboard::shared().resetForTests();
    }

    // The verify-code panel: a white 270 x 170 box with a caption and a code field.
    std::shared_ptr<ContentDialog> openDialog(std::vector<std::string> titles) {
        auto dialog = make<ContentDialog>();
        auto content = make<View>(Rect(0, 0, 270, 170));
        content->setBackgroundColor(Color::whiteColor());
        content->layer().cornerRadius = 7;
        auto caption = make<Label>(Rect(0, 21, 270, 25));
        caption->setText("请输入验证码");
        caption->textAlignment = TextAlignment::Center;
        content->addSubview(caption);
        // Kept in a member so that tests can type into it. Opening another dialog replaces it, and
        // it then belongs to the newest one.
        field = make<TextField>(Rect(15, 124, 240, 34));
        field->placeholder = "验证码";
        content->addSubview(field);
        dialog->setContainerView(content);
        // Titles and delegate are in place before show, so the dialog has its buttons and its
        // listener from the moment it appears.
        dialog->titles = std::move(titles);
        dialog->delegate = presses;
        dialog->show();
        return dialog;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Button> below;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Presses> presses = std::make_shared<Presses>();
    int tapsBelow = 0;
};

TEST_F(ContentDialogTest, ButtonsShareTheWidthUnderTheContentAndCountFromTheLeft) {
    struct Case {
        std::vector<std::string> titles;
        double width;
    };
    for (const Case& c : {Case{{"确定"}, 270}, Case{{"取消", "确定"}, 135}, Case{{"一", "二", "三"}, 90}}) {
        auto dialog = openDialog(c.titles);
        Rect box = dialog->dialogView().frame();
        // The box is the content's 170 points plus a 44-point button row, 214 high, centred in the
        // window: x is (320 - 270) / 2 = 25 and y is (568 - 214) / 2 = 177.
        EXPECT_EQ(box, Rect(25, (568 - 214) / 2.0, 270, 214));
        auto buttons = dialog->buttons();
        ASSERT_EQ(buttons.size(), c.titles.size());
        // The same recorder serves all three dialogs, so the presses of the previous round are
        // dropped.
        presses->indexes.clear();
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // Button frames are relative to the box. With two titles the second starts at 135,
            // directly under the content at 170.
            EXPECT_EQ(buttons[i]->frame(), Rect(c.width * static_cast<double>(i), 170, c.width, 44));
            EXPECT_EQ(buttons[i]->currentTitle(), c.titles[i]);
            tap(*buttons[i]);
        }
        std::vector<int> expected(c.titles.size());
        for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
        EXPECT_EQ(presses->indexes, expected);
        EXPECT_EQ(dialog->dialogView().backgroundColor(), Color::rgb255(245, 245, 245));
        // Closed before the next round, so that a single dialog is up at a time.
        dialog->close();
    }
}

TEST_F(ContentDialogTest, APressClosesNothingAndTheCallerClosesAtOnceOrAfterTheFade) {
    auto dialog = openDialog({"取消", "确定"});
    // The reference is held across closing and reopening: the alert window is hidden and shown
    // again, and the second dialog is expected in the same one.
    Window& alertWindow = AlertCenter::shared().alertWindow();
    tap(*dialog->buttons()[1]);
    EXPECT_EQ(presses->indexes, std::vector<int>{1});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(AlertCenter::shared().top(), dialog);
    EXPECT_EQ(AlertCenter::shared().history().back().kind, ShownAlert::Kind::ContentDialog);

    dialog->close(false);
    EXPECT_EQ(dialog->superview(), nullptr);
    EXPECT_FALSE(alertWindow.isVisible());
    EXPECT_TRUE(AlertCenter::shared().shown().empty());

    dialog = openDialog({"取消", "确定"});
    // A fading dialog is out of the shown list at once, so no button can be pressed by title any
    // more, although its view stays in the window until the fade ends.
    dialog->close(true);
    EXPECT_TRUE(AlertCenter::shared().shown().empty());
    EXPECT_FALSE(AlertCenter::shared().pressButton("确定"));
    // Half the fade leaves the view in place. The second half completes it exactly, and removes
    // the view and hides the window.
    RunLoop::main().advance(ContentDialog::closeDuration / 2);
    EXPECT_EQ(dialog->superview(), &alertWindow);
    RunLoop::main().advance(ContentDialog::closeDuration / 2);
    EXPECT_EQ(dialog->superview(), nullptr);
    EXPECT_FALSE(alertWindow.isVisible());
    // Still just the first press: neither closing nor the refused pressButton reached the
    // delegate.
    EXPECT_EQ(presses->indexes, std::vector<int>{1});
}

TEST_F(ContentDialogTest, TapsBesideTheBoxReachNothing) {
    auto dialog = openDialog({"取消", "确定"});
    Window* front = Window::frontmostWindow();
    ASSERT_EQ(front, &AlertCenter::shared().alertWindow());
    // The box covers x 25 to 295 and y 177 to 391. The points lie in the top left corner, above
    // the box and in the bottom right corner.
    for (Point p : {Point{10, 10}, Point{160, 100}, Point{310, 560}}) tapAt(*front, p);
    EXPECT_EQ(tapsBelow, 0);
    EXPECT_TRUE(presses->indexes.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ContentDialogTest, AFieldOfTheContentTakesTheFocusAndTyping) {
    auto dialog = openDialog({"取消", "确定"});
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    typeText(*field, "ab12");
    EXPECT_EQ(field->text(), "ab12");
    // The hook decides about closing, since the dialog does not close on a press. Here the code is
    // "ab12" and the index is 1, so both conditions hold and the dialog goes.
    presses->onPress = [this](ContentDialog& d, int index) {
        // The sign-in screen's rule: "确定" with an empty code keeps the dialog open.
        if (index == 1 && !field->text().empty()) d.close(false);
    };
    tap(*dialog->buttons()[1]);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ContentDialogTest, AScriptPressesItsButtonsByTitle) {
    auto dialog = openDialog({"取消", "确定"});
    // The runner is given the main window, yet it finds the text and the buttons of the dialog in
    // front. Both presses work in one script because the first leaves the dialog open.
    auto result = ScriptRunner(window.get()).run("expect \"请输入验证码\"\npress \"确定\"\ntap \"取消\"\n");
    // The message is evaluated only when the check fails, so failures[0] is not read on an empty
    // list.
    ASSERT_TRUE(result.ok) << result.failures[0].message;
    EXPECT_EQ(presses->indexes, (std::vector<int>{1, 0}));
    EXPECT_EQ(tapsBelow, 0);
}

TEST_F(ContentDialogTest, DrawnOverTheDimmedScreen) {
    auto dialog = openDialog({"取消", "确定"});
    // At scale 1 a pixel matches a point, so the positions below can be worked out from the
    // frames.
    auto image = render::Renderer::renderScreen(*window, 1);
    // The white screen under the backing is dimmed; the button row is grey 245.
    auto dimmed = image->pixelAt(Point{5, 300});
    ASSERT_TRUE(dimmed);
    // White keeps 60 percent of its brightness under the backing: 255 * 0.6 = 153. The point is
    // left of the box, which starts at 25.
    EXPECT_NEAR(dimmed->r, 255 * 0.6, 3);
    // The box starts at 177, the button row 170 below that, and 40 more is near the bottom of the
    // 44-point row. At x 30 the point is near the left edge, away from the centred title.
    auto row = image->pixelAt(Point{30, 170 + 177 + 40});
    ASSERT_TRUE(row);
    EXPECT_NEAR(row->r, 245, 2);
    tc::test::shot(*window, "content_dialog");
}

}  // namespace
