/*
 * Shows toasts on plain host views and checks their placement, wrapping, lifetime, touch behaviour
 * and the records kept about them. Time comes from the main run loop, which the tests advance by
 * hand, so expiry is exact and needs no real waiting. ToastCenter and the loop are shared by the
 * process, so the fixture resets both before each test. Expected box sizes are built from
 * TextMetrics with the toast's font size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Toast.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"

using namespace pf::ui;
using pf::RunLoop;

namespace {

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().resetForTests();
        ToastCenter::shared().resetForTests();
    }
    void TearDown() override { ToastCenter::shared().resetForTests(); }
    ToastCenter& toasts() { return ToastCenter::shared(); }
};

// A wrapWidth of 0 means no width limit, which gives the size of the text on one line.
Size textSize(const std::string& text, double wrapWidth) {
    return TextMetrics::sizeOf(text, Font::systemFont(ToastCenter::kFontSize), {wrapWidth, 0});
}

}  // namespace

TEST_F(ToastTest, TheBoxKeepsToItsEdgeCentredAcrossTheHost) {
    const std::string text = "已经是最后一页";
    struct Case {
        Rect host;
        ToastPosition position;
    };
    // The last two hosts have a non-zero origin, which shows that the toast is placed in the
    // host's own coordinates.
    const Case cases[] = {
        {Rect(0, 0, 320, 568), ToastPosition::Bottom}, {Rect(0, 0, 320, 568), ToastPosition::Top},
        {Rect(0, 0, 320, 568), ToastPosition::Center}, {Rect(0, 0, 320, 480), ToastPosition::Bottom},
        {Rect(0, 0, 320, 480), ToastPosition::Top},    {Rect(0, 0, 320, 480), ToastPosition::Center},
        {Rect(30, 40, 200, 90), ToastPosition::Bottom}, {Rect(30, 40, 200, 90), ToastPosition::Top},
    };
    for (const auto& c : cases) {
        auto host = make<View>(c.host);
        auto toast = toasts().makeToast(*host, text, 1, c.position);
        // The box may take 0.8 of the host's width, and 10 of padding on each side comes off
        // before wrapping: a 320 host leaves 256 - 20 = 236 for the text. The padding is added
        // back for the box below.
        const Size t = textSize(text, c.host.width() * 0.8 - 20);
        const Size box{t.width + 20, t.height + 20};
        double y = (c.host.height() - box.height) / 2;
        if (c.position == ToastPosition::Top) y = 10;
        // The margin is measured from the box's lower edge, so a taller text moves the top up and
        // leaves the bottom in place.
        if (c.position == ToastPosition::Bottom) y = c.host.height() - 10 - box.height;
        EXPECT_EQ(toast->frame(), Rect((c.host.width() - box.width) / 2, y, box.width, box.height))
            << c.host.width() << "x" << c.host.height() << " position " << static_cast<int>(c.position);
        EXPECT_EQ(toast->superview(), host.get());
        EXPECT_NE(findView(*host, text), nullptr);
    }
    // Each of the seven CJK characters is one em wide, so the width is seven times the font size.
    EXPECT_EQ(textSize(text, 0).width, 7 * ToastCenter::kFontSize);  // one line, unwrapped
}

TEST_F(ToastTest, ALongTextWrapsAtTheBoxWidth) {
    auto host = make<View>(Rect(0, 0, 320, 568));
    const std::string text = "     倒计时5分钟啦,加油！     倒计时5分钟啦,加油！倒计时5分钟啦,加油！";
    auto toast = toasts().makeToast(*host, text, 1, ToastPosition::Bottom);
    EXPECT_LE(toast->frame().width(), 320 * ToastCenter::kWidthRatio);
    // The height of one character without a limit stands for a single line; the box height also
    // includes its padding.
    EXPECT_GT(toast->frame().height(), 2 * textSize("加", 0).height);
    EXPECT_DOUBLE_EQ(toast->frame().maxY(), 568 - ToastCenter::kMargin);
}

TEST_F(ToastTest, EachToastStaysItsOwnTimeOnTheLoopClock) {
    auto host = make<View>(Rect(0, 0, 320, 568));
    const double start = RunLoop::main().now();
    auto first = toasts().makeToast(*host, "已经是第一页", 1.0, ToastPosition::Bottom);
    RunLoop::main().advance(0.5);
    auto second = toasts().makeToast(*host, "     倒计时5分钟啦,加油！     ", 1.0, ToastPosition::Bottom);
    EXPECT_EQ(host->subviews().size(), 2u);

    // The first toast is due at 1.0 and the second at 1.5. The clock is read at 0.99, 1.01 and
    // 1.51, so each removal is checked just past its due time, and the first also just before.
    RunLoop::main().advance(0.49);
    EXPECT_EQ(first->superview(), host.get());
    RunLoop::main().advance(0.02);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(second->superview(), host.get());
    RunLoop::main().advance(0.5);
    EXPECT_EQ(second->superview(), nullptr);

    // Records stay in the order the toasts were made and outlast the removal of their views.
    const auto& records = toasts().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text, "已经是第一页");
    EXPECT_EQ(records[0].host, host.get());
    EXPECT_EQ(records[0].position, ToastPosition::Bottom);
    EXPECT_DOUBLE_EQ(records[0].duration, 1.0);
    EXPECT_NEAR(records[0].shownAt, start, 1e-9);
    ASSERT_TRUE(records[0].removedAt.has_value());
    // The removal time is the due time, not where the advance stopped: the clock had gone on to
    // 1.01 for the first toast and to 1.51 for the second.
    EXPECT_NEAR(*records[0].removedAt, start + 1.0, 1e-9);
    EXPECT_EQ(records[1].text, "     倒计时5分钟啦,加油！     ");
    EXPECT_NEAR(*records[1].removedAt, start + 1.5, 1e-9);
}

TEST_F(ToastTest, TapsPassThroughTheBox) {
    auto host = make<View>(Rect(0, 0, 320, 568));
    // The button fills the host's lowest 100 points, where the bottom toast will lie. It is added
    // first, so the toast comes later among the subviews and covers it.
    auto button = make<Button>(Rect(0, 468, 320, 100));
    host->addSubview(button);
    int taps = 0;
    button->addTarget(this, [&taps](Control&, ControlEvent) { ++taps; }, ControlEventTouchUpInside);
    auto toast = toasts().makeToast(*host, "已经是最后一页", 1, ToastPosition::Bottom);
    const Point inside{toast->frame().midX(), toast->frame().midY()};
    // The tap goes through the host at the centre of the box, and the result names the view that
    // received it. The counter confirms that the button's action ran as well.
    EXPECT_EQ(tapAt(*host, inside), button.get());
    EXPECT_EQ(taps, 1);
}

TEST_F(ToastTest, AHostGoneBeforeTheTimeStillEndsTheRecord) {
    auto host = make<View>(Rect(0, 0, 320, 480));
    toasts().makeToast(*host, "已经是最后一页", 1, ToastPosition::Center);
    // Drops the test's reference to the host before the toast is due, so the expiry has to close
    // the record without relying on that view.
    host.reset();
    RunLoop::main().advance(1.0);
    ASSERT_EQ(toasts().records().size(), 1u);
    EXPECT_TRUE(toasts().records()[0].removedAt.has_value());
}
