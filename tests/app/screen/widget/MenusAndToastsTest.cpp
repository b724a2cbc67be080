// The top toast's timeline, the loading-tip counter, the action sheets' indexes and the popover.
#include <gtest/gtest.h>

#include "app/screen/widget/BaseActionSheet.h"
#include "app/screen/widget/PopoverView.h"
#include "app/screen/controller/PresentLoadingConfig.h"
#include "app/screen/widget/ViewToast.h"
#include "app/screen/widget/ZTActionSheet.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::AnimationRecorder;
using pf::ui::Rect;

// The run loop, recorder and alert centre are shared by the process, so SetUp clears all three.
// The window is a member and exists before SetUp runs; it becomes key only after the resets.
class MenusAndToastsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        AnimationRecorder::shared().resetForTests();
        pf::ui::AlertCenter::shared().resetForTests();
        window->makeKeyAndVisible();
    }
    // Drops a sheet that a failed assertion may have left open, so it cannot leak into another
    // test.
    void TearDown() override { pf::ui::AlertCenter::shared().resetForTests(); }
    std::shared_ptr<pf::ui::Window> window = pf::ui::make<pf::ui::Window>();
};

// The banner lives 0.2 s fading in, 3 s waiting and 0.2 s fading out, 3.4 s in all. The test looks
// at 0.2 + 3.19 = 3.39 s, when it must still be there, and at 3.41 s, when it must be gone.
TEST_F(MenusAndToastsTest, TopToastTimeline) {
    auto screen = pf::ui::make<pf::ui::View>(Rect(0, 0, 320, 568));
    double start = pf::RunLoop::main().now();
    ViewToast::makeTopSystemToast(screen.get(), std::string("缓存已清除"));
    ASSERT_EQ(screen->subviews().size(), 1u);
    auto banner = screen->subviews().front();
    EXPECT_EQ(banner->frame(), Rect(0, 64, 320, 40));
    EXPECT_EQ(banner->backgroundColor(), pf::ui::Color::black().withAlpha(0.6));
    auto* label = dynamic_cast<pf::ui::Label*>(banner->subviews().front().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->frame(), Rect(10, 10, 300, 20));
    EXPECT_EQ(label->text(), "缓存已清除");
    EXPECT_EQ(label->textColor, pf::ui::Color::whiteColor());

    auto in = AnimationRecorder::shared().records().back();
    EXPECT_DOUBLE_EQ(in->duration, 0.2);
    EXPECT_EQ(in->curve, pf::ui::AnimationCurve::EaseOut);
    // Alpha already holds its final value although the fade has only started; the recorder, not
    // the view, tells that it is animated.
    EXPECT_EQ(banner->alpha(), 1);
    pf::RunLoop::main().advance(0.2);
    auto out = AnimationRecorder::shared().records().back();
    // The way out is a record of its own, created once the way in has finished.
    EXPECT_NE(out, in);
    EXPECT_DOUBLE_EQ(out->delay, 3);
    EXPECT_DOUBLE_EQ(out->duration, 0.2);
    EXPECT_EQ(out->curve, pf::ui::AnimationCurve::EaseIn);
    pf::RunLoop::main().advance(3.19);
    EXPECT_EQ(banner->superview(), screen.get());
    pf::RunLoop::main().advance(0.02);
    EXPECT_FALSE(banner->superview());
    EXPECT_NEAR(pf::RunLoop::main().now() - start, 3.41, 1e-9);
}

// A missing text still produces a banner with an empty label, and a second toast neither replaces
// nor delays the first.
TEST_F(MenusAndToastsTest, EmptyAndNarrowToastsStillRunTheirCourse) {
    auto narrow = pf::ui::make<pf::ui::View>(Rect(0, 0, 15, 100));
    ViewToast::makeTopSystemToast(narrow.get(), std::nullopt);
    ViewToast::makeTopSystemToast(narrow.get(), std::string("second"));
    ASSERT_EQ(narrow->subviews().size(), 2u);
    auto* label = dynamic_cast<pf::ui::Label*>(narrow->subviews()[0]->subviews().front().get());
    EXPECT_EQ(label->text(), "");
    // Insets of 10 on both sides would give 15 - 20 = -5, so the width is held at 0.
    EXPECT_EQ(label->frame().width(), 0);
    pf::RunLoop::main().advance(3.5);
    EXPECT_TRUE(narrow->subviews().empty());
}

// Has no base class, so the config can rely only on these two methods having the names and
// parameters it calls.
struct TipTarget {
    void presentLoadingTips(const std::string& text) { shown.push_back(text); }
    void dismissTips() { ++dismissed; }
    std::vector<std::string> shown;
    int dismissed = 0;
};

// The counter goes 1, 2, 1, 0. Only the step from 0 to 1 shows the tip and only the step back to 0
// dismisses it, so each present needs its own dismiss.
TEST_F(MenusAndToastsTest, NestedLoadingTipsShowOnceAndGoWithTheLast) {
    PresentLoadingConfig config;
    TipTarget target;
    config.presentLoadingTips(target);
    config.presentLoadingTips(target);
    config.dismissTips(target);
    // Presenting without a text passes an empty string on to the target.
    EXPECT_EQ(target.shown, (std::vector<std::string>{""}));
    EXPECT_EQ(target.dismissed, 0);
    config.dismissTips(target);
    EXPECT_EQ(target.dismissed, 1);
    EXPECT_EQ(config.presentCount, 0);
}

class SheetDelegate : public pf::ui::ActionSheetDelegate {
public:
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) override { clicked.push_back(index); }
    std::vector<int> clicked;
};

// Titles run destructive first, then the others, then cancel, so the cancel index is the number of
// titles minus one: one destructive and two others give 3. Without a destructive title the others
// start at 0.
TEST_F(MenusAndToastsTest, ActionSheetIndexes) {
    struct Case {
        std::optional<std::string> destructive;
        std::vector<std::string> others;
        std::vector<std::string> titles;
        int cancelIndex;
    } cases[] = {
        {"退出登录", {}, {"退出登录", "取  消"}, 1},
        {"删除", {"举报", "复制"}, {"删除", "举报", "复制", "取消"}, 3},
        {std::nullopt, {"a"}, {"a", "取消"}, 1},
    };
    auto screen = pf::ui::make<pf::ui::View>(Rect(0, 0, 320, 568));
    for (const Case& c : cases) {
        // A new delegate for each case, so its list of clicks starts empty.
        auto delegate = std::make_shared<SheetDelegate>();
        // Taken from the expected list, so the spaces inside the first case's title must come
        // through unchanged for the press by title to find it.
        std::string cancel = c.titles.back();
        auto sheet = std::make_shared<BaseActionSheet>(std::nullopt, delegate, cancel, c.destructive, c.others);
        sheet->actionSheetStyle = pf::ui::ActionSheetStyle::Default;
        sheet->showInView(*screen);
        EXPECT_EQ(sheet->buttonTitles(), c.titles);
        EXPECT_EQ(sheet->cancelButtonIndex(), c.cancelIndex);
        ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton(0));
        EXPECT_EQ(delegate->clicked, (std::vector<int>{0}));
        // The first press closed the sheet; showing the same object again must work and keep its
        // indexes.
        sheet->showInView(*screen);
        ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton(cancel));
        EXPECT_EQ(delegate->clicked, (std::vector<int>{0, c.cancelIndex}));
    }
}

TEST_F(MenusAndToastsTest, ZTActionSheetClosesItselfOnItsNotification) {
    auto screen = pf::ui::make<pf::ui::View>(Rect(0, 0, 320, 568));
    auto sheet = ZTActionSheet::initWithFrame(Rect(0, 0, 320, 200));
    sheet->addButtonWithTitle("a");
    sheet->addButtonWithTitle("b");
    sheet->showInView(*screen);
    EXPECT_TRUE(sheet->isVisible());
    // The sender is the test itself, which the sheet does not know, so it has to react to the name
    // alone.
    pf::NotificationCenter::defaultCenter().post(ZTActionSheet::kReleaseNotification, this);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(sheet->superview());
    // Closing must also end the observation; the sheet is still alive here, so this cannot be the
    // work of its destructor.
    EXPECT_FALSE(pf::NotificationCenter::defaultCenter().isObserving(sheet.get()));
}

// Repeats the measurement the expected popover widths are built on: 16-point text within 300 x
// 100. An empty list gives 0.
double widestTitle(const std::vector<std::string>& titles) {
    double widest = 0;
    for (const auto& t : titles)
        widest = std::max(widest, pf::ui::TextMetrics::sizeOf(t, pf::ui::Font::systemFont(16), {300, 100},
                                                              pf::ui::LineBreakMode::CharWrap).width);
    return widest;
}

// The added width is 85 when there are as many images as titles and 50 when the counts differ. No
// titles and no images count as equal, hence 85, while one image without a title gives 50. The
// height is 8 plus 44 a row, so three rows give 140, and x centres the frame on the point.
TEST_F(MenusAndToastsTest, PopoverGeometry) {
    std::vector<std::string> three{"一", "二二", "三三三"};
    const double w0 = widestTitle(three);
    struct Case {
        pf::ui::Point point;
        std::vector<std::string> titles;
        std::vector<std::string> images;
        Rect frame;
    } cases[] = {
        {{160, 100}, three, {"a", "b", "c"}, Rect(160 - (w0 + 85) / 2, 100, w0 + 85, 140)},
        {{160, 100}, three, {"a", "b"}, Rect(160 - (w0 + 50) / 2, 100, w0 + 50, 140)},
        {{160, 50}, {}, {}, Rect(160 - 42.5, 50, 85, 8)},
        {{160, 50}, {}, {"a"}, Rect(135, 50, 50, 8)},
    };
    for (const Case& c : cases) {
        auto popover = PopoverView::initWithPoint_titles_images(c.point, c.titles, c.images);
        EXPECT_EQ(popover->frame(), c.frame);
        EXPECT_EQ(popover->tableView()->frame(), Rect(0, 8, c.frame.width(), c.frame.height() + 8));
    }
    // The edges: x is raised to 5, and kept 315 from the left.
    auto clamp = [](double x) {
        auto p = PopoverView::initWithPoint_titles_images({x, 100}, {}, {});
        p->imageArray = {"a", "b"};
        p->titleArray = {"x", "y", "z"};
        return p;
    };
    // Two images for three titles make the popover at least 50 wide. Centred on 10 it would start
    // at -15 or less, and on 300 it would end at 325 or more, so both limits take effect.
    auto left = clamp(10);
    auto right = clamp(300);
    double width = left->getViewFrame().width();
    EXPECT_EQ(left->getViewFrame().x(), 5);
    EXPECT_EQ(right->getViewFrame().x(), 315 - width);
}

TEST_F(MenusAndToastsTest, PopoverShowsChoosesAndCloses) {
    auto popover = PopoverView::initWithPoint_titles_images({160, 100}, {"a", "b", "c"}, {"x", "y", "z"});
    std::vector<long> chosen;
    popover->setSelectRowAtIndex([&](long row) { chosen.push_back(row); });
    popover->show();
    ASSERT_TRUE(popover->handerView);
    // No view is passed to show, so the popover finds the key window that SetUp prepared.
    EXPECT_EQ(popover->handerView->superview(), window.get());
    EXPECT_EQ(popover->superview(), popover->handerView.get());
    auto pop = AnimationRecorder::shared().records().back();
    EXPECT_DOUBLE_EQ(pop->duration, 0.2);
    EXPECT_EQ(popover->alpha(), 1);
    pf::RunLoop::main().advance(0.2);
    EXPECT_DOUBLE_EQ(AnimationRecorder::shared().records().back()->duration, 0.08);
    // Growing takes 0.2 s and settling back 0.08 s, so 0.3 s is past both and the scale is gone.
    pf::RunLoop::main().advance(0.1);
    EXPECT_TRUE(popover->transform().isIdentity());

    auto shape = popover->shapePath();
    ASSERT_EQ(shape.size(), 8u);
    // The chosen point is in window coordinates and the outline in the popover's own. Converting
    // it after the scale has settled keeps the transform from distorting the result.
    pf::ui::Point tip = popover->convertPointFrom({160, 100}, nullptr);
    // The left foot of the arrow is 8 points beside the tip, at the height of the body's top edge;
    // the next point is the tip itself.
    EXPECT_EQ(shape[1].to, (pf::ui::Point{tip.x - 8, 10}));
    EXPECT_EQ(shape[2].to, tip);
    EXPECT_EQ(shape[5].to, (pf::ui::Point{popover->bounds().width(), popover->bounds().height() + 2}));

    auto table = popover->tableView();
    // The rows have to be laid out before a cell can be asked for.
    table->layoutIfNeeded();
    auto cell = table->cellForRowAtIndexPath({0, 2});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "c");
    ASSERT_TRUE(table->tapRow({0, 2}));
    // The callback has run by the time the tap returns, before the closing animation ends.
    EXPECT_EQ(chosen, (std::vector<long>{2}));
    auto shrink = AnimationRecorder::shared().records().back();
    EXPECT_DOUBLE_EQ(shrink->duration, 0.3);
    EXPECT_EQ(popover->alpha(), 0);
    // The popover is already transparent, but the view behind it leaves only when the 0.3 s shrink
    // is complete; 0.31 s is just past that.
    EXPECT_TRUE(popover->handerView->superview());
    pf::RunLoop::main().advance(0.31);
    EXPECT_FALSE(popover->handerView->superview());
}

// Calls dismiss directly and never advances the run loop, so both views must be detached by the
// time the call returns.
TEST_F(MenusAndToastsTest, TapOutsideClosesThePopoverAtOnceWhenNotAnimated) {
    auto popover = PopoverView::initWithPoint_titles_images({100, 100}, {"a"}, {});
    popover->show();
    popover->dismiss(false);
    EXPECT_FALSE(popover->handerView->superview());
    EXPECT_FALSE(popover->superview());
}

}  // namespace
