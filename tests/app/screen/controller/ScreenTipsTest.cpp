// The screens' tips: the loading tip's geometry and its single container, the toast's timeline on
// the manual clock, stacked toasts, touches under a backing, the short tip and the message handler.
#include <gtest/gtest.h>

#include "app/screen/controller/BaseViewController.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/framework/Board.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"

using namespace pf;
using namespace pf::fw;
using namespace pf::ui;

namespace {

// Makes a BaseViewController the window's root, so that the window starts with one subview, the
// screen's view. The tests count on that number when they check that a tip has left nothing
// behind.
class ScreenTipsTest : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        screen = makeBoard<BaseViewController>();
        window->setRootViewController(screen);
    }
    // The boxes lying on the window: 252 points wide.
    std::vector<View*> boxes() {
        // Finds tip boxes by their width, 320 - 2 * 34 = 252; backings are 320 wide and drop out.
        // The search goes below the window's direct subviews, so it also finds the loading box
        // inside its container. The pointers are borrowed and end with the views.
        std::vector<View*> found;
        for (auto* view : findViewsByClass(*window, "View"))
            if (view->frame().width() == 252) found.push_back(view);
        return found;
    }
    // Returns the first label in the box, or null when there is none. The static_cast relies on
    // the search having matched the class name.
    Label* labelIn(View& box) {
        auto labels = findViewsByClass(box, "Label");
        return labels.empty() ? nullptr : static_cast<Label*>(labels.front());
    }
    std::shared_ptr<BaseViewController> screen;
};

TEST_F(ScreenTipsTest, LoadingTipCoversTheWindowWithItsBoxInTheMiddle) {
    screen->presentLoadingTips("正在提交");
    auto container = screen->loadingTipsView();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->superview(), window.get());
    // The last subview is drawn on top, so the tip covers the screen's own view.
    EXPECT_EQ(window->subviews().back(), container);
    EXPECT_EQ(container->frame(), Rect(0, 0, 320, 568));
    ASSERT_EQ(container->subviews().size(), 2u);
    // Order matters: the backing comes first and the box second, so the box is drawn over it. They
    // are siblings because a view's alpha also applies to its subviews, and the box must stay
    // opaque.
    const auto& backing = container->subviews()[0];
    EXPECT_EQ(backing->frame(), Rect(0, 0, 320, 568));
    EXPECT_EQ(backing->backgroundColor(), Color::black());
    EXPECT_DOUBLE_EQ(backing->alpha(), 0.4);

    const auto& box = container->subviews()[1];
    // Centred in the 320 by 568 window: (320 - 252) / 2 = 34 and (568 - 160) / 2 = 204.
    EXPECT_EQ(box->frame(), Rect(34, 204, 252, 160));
    EXPECT_EQ(box->backgroundColor(), Color::hex(0xF5F5F5));
    EXPECT_EQ(box->layer().cornerRadius, 10);
    EXPECT_TRUE(box->clipsToBounds());
    ASSERT_EQ(box->subviews().size(), 2u);
    auto* label = dynamic_cast<Label*>(box->subviews()[0].get());
    auto* spinner = dynamic_cast<ActivityIndicator*>(box->subviews()[1].get());
    ASSERT_TRUE(label && spinner);
    EXPECT_EQ(label->text(), "正在提交");
    // A margin of 20 on each side leaves 252 - 2 * 20 = 212 points for the text. The spinner is
    // centred above it at 252 / 2 = 126.
    EXPECT_EQ(label->frame(), Rect(20, 90, 212, 20));
    EXPECT_EQ(spinner->center(), (Point{126, 70}));
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_EQ(spinner->style(), ActivityIndicatorStyle::Gray);

    // A two-line text keeps the one-line label: only what fits shows.
    screen->presentLoadingTips("正在提交你的答案，请不要离开本页面，马上就好");
    auto* longLabel = labelIn(*screen->loadingTipsView());
    ASSERT_TRUE(longLabel);
    EXPECT_EQ(longLabel->frame().height(), 20);
    // Asks for the natural height at the label's width; more than 20 proves that the text really
    // needs a second line.
    EXPECT_GT(longLabel->sizeThatFits({212, 0}).height, 20);
}

TEST_F(ScreenTipsTest, OneContainerForTwoLoadingTipsAndDismissalOnlyHides) {
    screen->presentLoadingTips("第一");
    screen->presentLoadingTips("第二");
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(labelIn(*screen->loadingTipsView())->text(), "第二");

    // Holds the container beyond the next tip, so that its removal from the window can still be
    // checked.
    auto hidden = screen->loadingTipsView();
    screen->dismissTips();
    EXPECT_TRUE(hidden->hidden());
    // Dismissing hides the container but leaves it in the window; the next loading tip takes it
    // out and puts a new one in its place.
    EXPECT_EQ(hidden->superview(), window.get());
    screen->presentLoadingTips("");
    EXPECT_EQ(hidden->superview(), nullptr);
    EXPECT_EQ(labelIn(*screen->loadingTipsView())->text(), "");
    EXPECT_EQ(boxes().size(), 1u);
}

TEST_F(ScreenTipsTest, ToastHoldsThenFadesThenGoes) {
    screen->presentSuccessTips("保存成功");
    auto found = boxes();
    ASSERT_EQ(found.size(), 1u);
    View* box = found.front();
    // The toast box is 103 high, so its top is (568 - 103) / 2 = 232.5, and the label's centre
    // lies at half the box, 51.5.
    EXPECT_EQ(box->frame(), Rect(34, 232.5, 252, 103));
    Label* label = labelIn(*box);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame().width(), 212);
    EXPECT_EQ(label->center(), (Point{126, 51.5}));

    RunLoop::main().advance(2.49);  // in the hold: nothing has changed
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
    RunLoop::main().advance(0.02);  // the hold ended at 2.5 s: the fade has begun
    // The alpha reads 0 as soon as the fade starts, because the view takes the end value at once.
    // The two seconds of fading show only in the animation record.
    EXPECT_DOUBLE_EQ(box->alpha(), 0);
    auto fade = AnimationRecorder::shared().records().back();
    EXPECT_EQ(fade->duration, 2);
    EXPECT_EQ(fade->curve, AnimationCurve::EaseIn);
    EXPECT_EQ(boxes().size(), 1u);
    // The clock stands at 2.49 + 0.02 + 2.0 = 4.51 s, just past the hold of 2.5 s and the fade of
    // 2 s. The box pointer must not be used from here on.
    RunLoop::main().advance(2.0);  // 4.5 s: removed
    EXPECT_TRUE(boxes().empty());
    // Only the screen's view is left, so the backing went together with the box.
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(ScreenTipsTest, ToastsStackAndTheirBackingsTakeTheTouches) {
    auto button = make<Button>(Rect(10, 500, 100, 40));
    int presses = 0;
    button->addTarget(nullptr, [&](Control&, ControlEvent) { ++presses; }, ControlEventTouchUpInside);
    screen->view()->addSubview(button);
    window->layoutIfNeeded();

    screen->presentFailureTips("网络不给力");
    // Sets the toasts one second apart, so the first is still in its hold when the second arrives.
    RunLoop::main().advance(1);
    screen->presentFailureTips("网络不给力，请稍后重试");
    EXPECT_EQ(boxes().size(), 2u);
    // The second toast gets no offset: it lies exactly over the first, although its text is
    // longer.
    EXPECT_EQ(boxes()[0]->frame(), boxes()[1]->frame());
    EXPECT_EQ(window->subviews().size(), 5u);  // the screen, then backing and box twice
    tap(*button);
    EXPECT_EQ(presses, 0);

    // The second toast began at 1 s and ends at 1 + 4.5 = 5.5 s; the clock now reads 5.6 s, so
    // both are gone and the button can be reached again.
    RunLoop::main().advance(4.6);
    EXPECT_TRUE(boxes().empty());
    tap(*button);
    EXPECT_EQ(presses, 1);
}

TEST_F(ScreenTipsTest, ALongToastTextOverflowsTheBoxWhichShowsItsMiddle) {
    std::string text;
    for (int i = 0; i < 8; ++i) text += "这是一条很长的提示文字";
    screen->presentFailureTips(text);
    Label* label = labelIn(*boxes().front());
    ASSERT_TRUE(label);
    EXPECT_GT(label->frame().height(), 103);
    // The label grows beyond the box but keeps its centre at 103 / 2 = 51.5, so it overflows
    // equally above and below.
    EXPECT_DOUBLE_EQ(label->center().y, 51.5);
}

TEST_F(ScreenTipsTest, ShortTipGoesAfterOneSecondWithoutAnimation) {
    // Compares with an earlier count instead of zero, because the recorder is shared and may
    // already hold records.
    const auto before = AnimationRecorder::shared().records().size();
    screen->shortPresentSuccessTips("已收藏");
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_EQ(AnimationRecorder::shared().records().size(), before);
    RunLoop::main().advance(0.99);
    EXPECT_EQ(boxes().size(), 1u);
    // The clock reaches 0.99 + 0.02 = 1.01 s, just past the one second the short tip stays.
    RunLoop::main().advance(0.02);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ScreenTipsTest, MessageHandlerDismissesOnceNoLongerSending) {
    screen->presentLoadingTips("");
    ApiRoutine message;
    // The state is set by hand and nothing is sent, so the handler is tested without a network.
    message.markState(MessageState::Sending);
    screen->handleMessage(message);
    EXPECT_FALSE(screen->loadingTipsView()->hidden());
    message.markState(MessageState::Failed);
    screen->handleMessage(message);
    // The container can still be asked after the dismissal, since dismissing hides it and does not
    // remove it.
    EXPECT_TRUE(screen->loadingTipsView()->hidden());
}

}  // namespace
