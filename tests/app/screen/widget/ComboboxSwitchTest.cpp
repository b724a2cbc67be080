/*
 * Builds a text-entry row and a two-state switch in a key window, drives them with simulated
 * typing, taps and drags, and reads back frames, images and status. The main run loop is shared by
 * the whole process, so both fixtures reset it before making their window; the switch fixture also
 * resets the shared animation recorder. The switch tests start from a control that SetUp has
 * already drawn once, with a recording delegate attached. Where an animation has to finish before
 * the next touch, the test advances the run loop itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/screen/widget/QLComboboxView.h"
#include "app/screen/widget/QLUISwitch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::Rect;

class ComboboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<pf::ui::Window> window;
};

// The icon ends at 10 + 30 = 40, so with a gap of 10 the field starts at 50 and, keeping 10 free
// on the right, is 300 - 50 - 10 = 240 wide. An empty title yields no label at all, not an empty
// one.
TEST_F(ComboboxTest, RowWithoutTitlePutsTheFieldRightAfterTheIcon) {
    // "sr.png" is 30 x 30 points.
    auto row = QLComboboxView::initWithFrame(Rect{0, 0, 300, 50}, "sr.png", "", "手机号", false, 11);
    EXPECT_EQ(row->iconView()->frame(), (Rect{10, 10, 30, 30}));
    EXPECT_EQ(row->titleLab(), nullptr);
    EXPECT_EQ(row->textFld()->frame(), (Rect{50, 5, 240, 40}));
    EXPECT_EQ(row->textFld()->placeholder, "手机号");
    EXPECT_EQ(row->textFld()->returnKeyType, pf::ui::ReturnKeyType::Done);
    EXPECT_EQ(row->textFld()->clearButtonMode, pf::ui::TextFieldViewMode::WhileEditing);
    EXPECT_EQ(row->textFld()->font, pf::ui::Font::systemFont(20));
    EXPECT_FALSE(row->textFld()->isSecureTextEntry());
}

TEST_F(ComboboxTest, TitleSitsBetweenIconAndField) {
    auto row = QLComboboxView::initWithFrame(Rect{0, 0, 300, 50}, "sr.png", "密码", "", true, 6);
    ASSERT_TRUE(row->titleLab());
    // Two characters at 16 points measure 32 points.
    EXPECT_EQ(row->titleLab()->frame().origin.x, 45);
    EXPECT_EQ(row->titleLab()->frame().size.width, 32);
    EXPECT_EQ(row->titleLab()->textColor, pf::ui::Color::rgb255(78, 101, 145));
    // The title ends at 45 + 32 = 77; a gap of 5 puts the field at 82, and 300 - 82 - 10 leaves
    // 208.
    EXPECT_EQ(row->textFld()->frame(), (Rect{82, 5, 208, 40}));
    EXPECT_TRUE(row->textFld()->isSecureTextEntry());
}

// The rule under test is current length - replaced length + inserted length <= 6. The direct calls
// below each count from the six characters that typing left: 6 - 0 + 1 = 7 is refused, 6 - 1 + 0 =
// 5 and 6 - 3 + 1 = 4 pass, and 6 - 3 + 4 = 7 is refused.
TEST_F(ComboboxTest, LengthLimitCountsTheTextAnEditWouldLeave) {
    auto row = QLComboboxView::initWithFrame(Rect{0, 0, 300, 50}, "sr.png", std::nullopt, "", false, 6);
    window->addSubview(row);
    pf::ui::TextField& field = *row->textFld();
    ASSERT_TRUE(field.becomeFirstResponder());
    pf::ui::typeText(field, "一二三四五六七");
    EXPECT_EQ(field.text(), "一二三四五六");
    EXPECT_FALSE(row->textField(&field, {6, 0}, "x"));
    EXPECT_TRUE(row->textField(&field, {5, 1}, ""));
    EXPECT_TRUE(row->textField(&field, {1, 3}, "x"));
    EXPECT_FALSE(row->textField(&field, {1, 3}, "xxxx"));
}

TEST_F(ComboboxTest, BackgroundFollowsEditingAndReturnEndsIt) {
    auto row = QLComboboxView::initWithFrame(Rect{0, 0, 300, 50}, "sr.png", std::nullopt, "", false, 6);
    row->setImgBg(std::make_shared<pf::ui::ImageView>(Rect{0, 0, 300, 50}));
    window->addSubview(row);
    pf::ui::TextField& field = *row->textFld();
    ASSERT_TRUE(field.becomeFirstResponder());
    ASSERT_TRUE(row->imgBg()->image());
    // A find result of 0 means the name starts with this text, so whatever follows it is left
    // open. The "sr." checked after return includes the dot, which keeps "sr_press" from matching
    // it.
    EXPECT_EQ(row->imgBg()->image()->name().find("sr_press"), 0u);
    EXPECT_EQ(row->imgBg()->image()->capInsets().left, 15);
    field.pressReturn();
    EXPECT_FALSE(field.isEditing());
    EXPECT_EQ(row->imgBg()->image()->name().find("sr."), 0u);
}

class StatusRecorder : public QLUISwitchDelegate {
public:
    // Statuses in the order they were reported, so a test can tell a missing report from a
    // repeated one.
    std::vector<std::uint64_t> told;
    void QLUISwitchSetStatus(std::uint64_t status) override { told.push_back(status); }
};

class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::ui::AnimationRecorder::shared().resetForTests();
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        control = QLUISwitch::initWithFrame(Rect{20, 20, 0, 0}, std::nullopt, std::nullopt);
        // Attached before the first drawing: the tap test expects exactly one report after its
        // first tap, so setting up the control must not report a status.
        control->setDelegate(recorder);
        window->addSubview(control);
        // Drawing is called directly because the control finishes its set-up there; the positions
        // and stacking the tests read depend on it.
        control->drawRect(control->bounds());
    }
    // Horizontal shift of the on button: 0 when the switch is on, 50 when it is off.
    double translation() const { return control->onButton()->transform().tx; }
    // The last subview is drawn over the others, so this is the image the user sees.
    const pf::ui::View* topImage() const { return control->qluiSwitch()->subviews().back().get(); }

    std::shared_ptr<pf::ui::Window> window;
    std::shared_ptr<StatusRecorder> recorder = std::make_shared<StatusRecorder>();
    std::shared_ptr<QLUISwitch> control;
};

TEST_F(SwitchTest, ZeroFrameTakesTheOnImageSizeAndFirstDrawingSetsItUp) {
    // "switchOne_on" is 80 x 30 points: a travel of 50.
    EXPECT_EQ(control->frame(), (Rect{20, 20, 80, 30}));
    // Despite its name, the flag is true once the first drawing has happened.
    EXPECT_TRUE(control->first);
    EXPECT_EQ(control->minusTranslate, 50);
    EXPECT_EQ(control->leftRect, (Rect{-50, 0, 80, 30}));
    EXPECT_EQ(control->qluiSwitch()->layer().cornerRadius, 15);
    EXPECT_TRUE(control->qluiSwitch()->layer().masksToBounds);
    EXPECT_EQ(translation(), 50);  // off
    EXPECT_EQ(topImage(), control->offButton().get());
    control->drawRect(control->bounds());  // later drawings change nothing
    EXPECT_EQ(topImage(), control->offButton().get());
}

TEST_F(SwitchTest, TapsFlipTheStatusWithAHalfSecondMove) {
    pf::ui::AnimationRecorder::shared().clear();
    pf::ui::tapAt(*window, {60, 35});  // the middle of the switch
    EXPECT_EQ(control->status(), 1u);
    // The transform holds its final value as soon as the tap is handled, while the half-second
    // move is only under way.
    EXPECT_EQ(translation(), 0);
    EXPECT_EQ(control->offButton()->transform().tx, 0);
    EXPECT_EQ(topImage(), control->onButton().get());
    EXPECT_EQ(recorder->told, std::vector<std::uint64_t>{1});
    ASSERT_FALSE(pf::ui::AnimationRecorder::shared().records().empty());
    EXPECT_EQ(pf::ui::AnimationRecorder::shared().records().back()->duration, 0.5);

    // One second outlasts the 0.5 s move, so the second tap meets a settled switch.
    pf::RunLoop::main().advance(1);
    pf::ui::tapAt(*window, {60, 35});
    EXPECT_EQ(control->status(), 0u);
    EXPECT_EQ(translation(), 50);
    EXPECT_EQ(topImage(), control->offButton().get());
    EXPECT_EQ(recorder->told, (std::vector<std::uint64_t>{1, 0}));
}

// With a travel of 50, switching on needs about 16.7 points to the left, so 20 is enough and 10 is
// not. Switching off needs 25 to the right, so 20 falls back and 30 flips.
TEST_F(SwitchTest, DragsSettleOnTheStatusPosition) {
    struct Case {
        std::uint64_t from;
        double dx;
        std::uint64_t to;
    } cases[] = {
        {0, -20, 1},  // leftward, a third of the travel or more
        {0, -10, 0},  // too short
        {1, 20, 1},   // rightward, under half the travel
        {1, 30, 0},
    };
    for (const Case& c : cases) {
        // The cases share one control and run in order, so each may inherit the status its
        // predecessor left; the fourth starts from the 1 that the third kept.
        if (control->status() != c.from) control->setStatus(c.from);
        // Cleared after setStatus, so that only reports caused by the drag are counted.
        recorder->told.clear();
        const pf::ui::Point start{60, 35};  // window coordinates of the switch's middle
        pf::ui::pan(*window, start, {start.x + c.dx, start.y});
        pf::RunLoop::main().advance(1);
        EXPECT_EQ(control->status(), c.to) << c.from << " by " << c.dx;
        EXPECT_EQ(translation(), c.to == 1 ? 0 : 50) << c.from << " by " << c.dx;
        EXPECT_EQ(recorder->told.size(), c.from == c.to ? 0u : 1u);
    }
}

}  // namespace
