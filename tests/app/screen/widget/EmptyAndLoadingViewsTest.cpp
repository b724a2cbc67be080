// The empty and loading overlays, the image spinner and the three-dot indicator: texts, colours,
// frames, the spinner's rotation and its coupling to the loading view's visibility.
#include <gtest/gtest.h>

#include "app/screen/widget/ActivityView.h"
#include "app/screen/widget/CMActivityIndicatorView.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "platform/ui/Animation.h"
#include "tests/app/screen/ScreenFixture.h"

using namespace pf;
using namespace pf::ui;

namespace {

class OverlayTest : public tc::test::ScreenFixture {
protected:
    // A parent for the tests that check stacking order; the others use their overlay without a
    // superview.
    std::shared_ptr<View> page = make<View>(Rect(0, 0, 320, 504));
    // Counts the rotations ever started on exactly this view, finished ones included. That exposes
    // a restart, which looking up the current animation by key would not show.
    std::size_t rotationsOf(const View& view) {
        std::size_t count = 0;
        for (const auto& r : AnimationRecorder::shared().records())
            if (r->target == &view && r->key == CMActivityIndicatorView::kRotationKey) ++count;
        return count;
    }
};

TEST_F(OverlayTest, NewEmptyViewShowsTheDefaultTextAtAThirdOfItsHeight) {
    auto empty = make<EmptyView>(Rect(0, 64, 320, 504));
    EXPECT_EQ(empty->backgroundColor(), Color::whiteColor());
    // A third of 504 is 168, and half the panel's height of 100 is taken off to centre it there,
    // giving 118. The overlay's own y of 64 plays no part, because the panel is placed in the
    // overlay's coordinates.
    EXPECT_EQ(empty->centerView()->frame(), Rect(0, 168 - 50, 320, 100));
    EXPECT_EQ(empty->textLab()->text(), "暂无数据");
    EXPECT_EQ(empty->textLab()->textColor, Color::blue());
    EXPECT_EQ(empty->textLab()->frame(), Rect(0, 44, 320, 52));
    EXPECT_EQ(empty->textLab()->font(), Font::systemFont(17));
    EXPECT_EQ(empty->subTextLab()->textColor, Color::gray());
    EXPECT_EQ(empty->subTextLab()->frame(), Rect(0, 69, 320, 42));
    EXPECT_EQ(empty->emptyImgView()->center(), (Point{160, 10}));
}

TEST_F(OverlayTest, TextsLayOutUnderTheImage) {
    auto empty = make<EmptyView>(Rect(0, 64, 320, 504));
    // No image: a zero-size image view at 50 points down the panel, black text.
    empty->setEmptyImg(std::nullopt, std::string("没有课程"), std::string("去看看别的"));
    // The image is centred on (160, 50) whatever its size, so without one the frame shrinks to
    // that point. The texts then follow at 50 + 40 = 90 and 90 + 30 = 120.
    EXPECT_EQ(empty->emptyImgView()->frame(), Rect(160, 50, 0, 0));
    EXPECT_EQ(empty->textLab()->textColor, Color::black());
    EXPECT_EQ(empty->textLab()->center(), (Point{160, 90}));
    EXPECT_EQ(empty->subTextLab()->center(), (Point{160, 120}));
    EXPECT_EQ(empty->subTextLab()->text(), "去看看别的");

    // The 37-point success image: the texts follow its bottom; the two-argument form clears
    // the sub-text.
    empty->setEmptyImg(std::string("tip_success"), std::string("没有课程"));
    // Half of 37 is 18.5, so the frame starts at 160 - 18.5 and 50 - 18.5. Its bottom edge is
    // 68.5, from which the text centre is 68.5 + 40 = 108.5 and the sub-text centre 138.5.
    EXPECT_EQ(empty->emptyImgView()->frame(), Rect(141.5, 31.5, 37, 37));
    EXPECT_EQ(empty->textLab()->textColor, Color::white(0.6));
    EXPECT_EQ(empty->textLab()->center(), (Point{160, 108.5}));
    EXPECT_EQ(empty->subTextLab()->center(), (Point{160, 138.5}));
    EXPECT_EQ(empty->subTextLab()->text(), "");

    empty->setTrainEmptyText(std::string("暂无培训"), std::string("稍后再来"));
    EXPECT_EQ(empty->textLab()->font(), Font::systemFont(18));
    EXPECT_EQ(empty->subTextLab()->textColor, Color::white(0.6));
    // Only fonts, colours and texts change in this call; the text stays where the image put it.
    EXPECT_EQ(empty->textLab()->center(), (Point{160, 108.5}));
}

TEST_F(OverlayTest, FrameChangesCentreThePanelAndShowingBringsToFront) {
    auto empty = make<EmptyView>(Rect(0, 64, 320, 504));
    page->addSubview(empty);
    // A sibling on top of the empty view; without it the view would already be frontmost and the
    // last check would prove nothing.
    page->addSubview(make<View>(Rect(0, 0, 10, 10)));
    empty->setFrame(Rect(0, 0, 300, 400));
    // After a frame change the panel sits in the true middle, 300 / 2 and 400 / 2, not at a third
    // of the height as on creation.
    EXPECT_EQ(empty->centerView()->center(), (Point{150, 200}));
    empty->setHidden(true);
    empty->setHidden(false);
    EXPECT_EQ(page->subviews().back().get(), empty.get());
}

TEST_F(OverlayTest, LoadingViewPlacesSpinnerAndTextAndCouplesTheSpinner) {
    auto loading = make<LoadDataView>(Rect(0, 64, 320, 504));
    EXPECT_EQ(loading->backgroundColor(), Color::white(242 / 255.0));
    // The middle of 504 is 252, and the panel sits 30 points above it.
    EXPECT_EQ(loading->centerView()->center(), (Point{160, 222}));
    auto spinner = loading->activityIndicatorView();
    EXPECT_EQ(spinner->frame(), Rect(120, 40, 20, 20));  // the spinner image is 20 x 20
    // The label is expected to be the panel's last subview; the cast gives null for any other
    // type, which the assertion catches before the label is used.
    auto label = std::dynamic_pointer_cast<Label>(loading->centerView()->subviews().back());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "  正在加载");
    // The spinner spans y 40 to 60, so its middle is 50 as well and both sit on one line.
    EXPECT_EQ(label->center(), (Point{180, 50}));
    EXPECT_EQ(label->textColor, Color::white(165 / 255.0));

    page->addSubview(loading);
    page->addSubview(make<View>(Rect(0, 0, 10, 10)));
    loading->setHidden(false);
    loading->setHidden(false);  // again: nothing restarts, but it comes to the front
    EXPECT_TRUE(spinner->isAnimating());
    // Two calls to show the view, yet one rotation: starting has to be skipped while the spinner
    // is already turning.
    EXPECT_EQ(rotationsOf(*spinner->activityView()), 1u);
    EXPECT_EQ(page->subviews().back().get(), loading.get());
    loading->setHidden(true);
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_TRUE(spinner->hidden());
    // Hiding also takes the endless rotation off the layer; it would not end by itself.
    EXPECT_TRUE(animationKeys(*spinner->activityView()).empty());
}

TEST_F(OverlayTest, SpinnerTurnsOnceASecondForever) {
    auto spinner = CMActivityIndicatorView::initWithActivityIndicatorStyle(Image::named("common-loadingBlue"));
    EXPECT_EQ(spinner->frame(), Rect(0, 0, 20, 20));
    EXPECT_TRUE(spinner->hidden());
    spinner->startAnimating();
    // The repeated start must leave the running turn alone; the count at the end of the test
    // checks this.
    spinner->startAnimating();
    EXPECT_FALSE(spinner->hidden());
    const LayerAnimation* turn = animationForKey(*spinner->activityView(), "rotation");
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->keyPath, "transform");
    // Angles are in radians with pi taken as 3.14, and the comparison is exact, so a more precise
    // pi would fail here. The halfway value matters because 0 and 6.28 are almost the same
    // orientation.
    EXPECT_EQ(turn->values, (std::vector<Value>{Value(0.0), Value(3.14), Value(6.28)}));
    // Equal time for each half turn, together with the linear curve, keeps the speed constant.
    EXPECT_EQ(turn->keyTimes, (std::vector<double>{0, 0.5, 1}));
    EXPECT_EQ(turn->duration, 1.0);
    EXPECT_EQ(turn->timing, AnimationCurve::Linear);
    EXPECT_GE(turn->repeatCount, LayerAnimation::forever);
    // Sixty turns later there is still a single record in flight, so the turning comes from the
    // repeat count and not from restarting the animation.
    RunLoop::main().advance(60);
    EXPECT_EQ(rotationsOf(*spinner->activityView()), 1u);
    EXPECT_TRUE(AnimationRecorder::shared().lastWithKey("rotation")->inFlight);
}

TEST_F(OverlayTest, StoppingIsIdempotentAndMayLeaveTheSpinnerVisible) {
    auto spinner = CMActivityIndicatorView::initWithActivityIndicatorStyle(Image::named("common-loadingBlue"));
    // Shown by hand without starting, which makes visible and animating disagree; a stop that did
    // not check its state first would hide the spinner.
    spinner->setHidden(false);
    spinner->stopAnimating();  // already stopped: not even the visibility changes
    EXPECT_FALSE(spinner->hidden());

    // With this off, a stop still removes the rotation but leaves the image standing.
    spinner->setHidesWhenStopped(false);
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->hidden());
    EXPECT_FALSE(spinner->isAnimating());
    EXPECT_EQ(animationForKey(*spinner->activityView(), "rotation"), nullptr);
}

TEST_F(OverlayTest, OneTurnBetweenTwoAnglesStaysAnimatingUntilStopped) {
    auto spinner = CMActivityIndicatorView::initWithActivityIndicatorStyle(Image::named("common-loadingBlue"));
    // Angles are given in degrees and the time in milliseconds: 500 becomes 0.5 s, and the middle
    // value is the halfway angle, 90 * 3.14 / 180 = 1.57.
    spinner->animating_angleStart(0, 180, 500);
    const LayerAnimation* turn = animationForKey(*spinner->activityView(), "rotation");
    ASSERT_TRUE(turn);
    ASSERT_EQ(turn->values.size(), 3u);
    EXPECT_DOUBLE_EQ(turn->values[0].toDouble(), 0);
    EXPECT_DOUBLE_EQ(turn->values[1].toDouble(), 90 * 3.14 / 180);
    EXPECT_DOUBLE_EQ(turn->values[2].toDouble(), 180 * 3.14 / 180);
    EXPECT_EQ(turn->duration, 0.5);
    RunLoop::main().advance(1);
    // The turn ended after 0.5 s, but the flag is cleared only by a stop, not by the animation
    // running out.
    EXPECT_TRUE(spinner->isAnimating());
}

TEST_F(OverlayTest, DotsPulseInTurnPassAfterPass) {
    auto dots = make<ActivityView>(Rect(100, 200, 60, 20));
    // Placed around the view's centre point (130, 210), which is in the superview's coordinates.
    ASSERT_EQ(dots->thePoint().size(), 3u);
    // The dots are 18 points apart: 130 - 18 = 112 for the first and 130 + 18 = 148 for the third.
    EXPECT_EQ(dots->thePoint()[0]->center(), (Point{112, 210}));
    EXPECT_EQ(dots->thePoint()[2]->center(), (Point{148, 210}));
    EXPECT_EQ(dots->thePoint()[1]->frame().size, (Size{10, 10}));

    dots->startAnimate();
    // Lists when the 0.2 s animations of one dot begin. Filtering by duration leaves out the dot's
    // other records, so each pulse counts once.
    auto starts = [&](const View& dot) {
        std::vector<double> times;
        for (const auto& r : AnimationRecorder::shared().records())
            if (r->target == &dot && r->duration == 0.2) times.push_back(r->startTime);  // the start after the delay
        return times;
    };
    const double t0 = RunLoop::main().now();
    // The first pass: the third dot's pulse (after 1 s) ends at 1.45 s; the next pass follows.
    RunLoop::main().advance(1.5);
    // Ends the series without cutting off the pass already under way: the third dot still pulses
    // at 1.45 + 0.6 = 2.05 s, and the five seconds that follow bring no third pass.
    dots->setAnimating(false);
    RunLoop::main().advance(5);
    const auto third = starts(*dots->thePoint()[2]);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_NEAR(third[0] - t0, 1.0, 1e-9);
    EXPECT_NEAR(third[1] - t0, 1.45 + 0.6, 1e-9);
    EXPECT_EQ(starts(*dots->thePoint()[0]).size(), 2u);
    EXPECT_EQ(dots->thePoint()[0]->backgroundColor(), Color::white(161 / 225.0));
}

}  // namespace
