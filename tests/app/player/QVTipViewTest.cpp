// The tip bubble of the in-video question view: its sizing, its hiding timer and its fade.
#include <gtest/gtest.h>

#include "app/player/QVTipView.h"
#include "app/screen/util/QLImgServer.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

using pf::ui::Rect;

// Checks the tip bubble's size, its hiding timer and its fade on a run loop whose clock the tests
// move themselves. shown() puts a bubble of 140 by 54 in the window, and a test then gives it
// content or starts its timer. When the timer fires the fade begins, and only the end of the fade
// hides the bubble and restores its look. Tests call runUntilIdle() after advance() wherever they
// expect the timer or the fade to have taken effect.
class TipBubble : public tc::test::ScreenFixture {
protected:
    std::shared_ptr<QVTipView> shown() {
        auto tip = QVTipView::initWithFrame(Rect(90, 257, 140, 54));
        window->addSubview(tip);
        return tip;
    }
    static pf::RunLoop& loop() { return pf::RunLoop::main(); }
};

TEST_F(TipBubble, BuiltAsADarkBubble) {
    auto tip = shown();
    EXPECT_EQ(tip->bubbleView->frame(), Rect(0, 0, 140, 54));
    EXPECT_EQ(tip->bubbleView->backgroundColor(), pf::ui::Color::black().withAlpha(0.6));
    EXPECT_EQ(tip->tipImageView->frame(), Rect(14, 11, 32, 32));
    EXPECT_EQ(tip->tipLbael->frame(), Rect(58, 0, 90, 54));
    EXPECT_EQ(tip->tipLbael->numberOfLines, 0);
    EXPECT_FALSE(tip->idleTimer);
}

TEST_F(TipBubble, SizesToItsImageAndText) {
    auto tip = shown();
    auto small = pf::ui::Image::blank({24, 24});
    tip->setTipImage_title(small, "答错了");
    // The short text needs less than 140 points, so the bubble keeps its starting width as a
    // minimum.
    EXPECT_EQ(tip->frame(), Rect(90, 257, 140, 54));
    EXPECT_EQ(tip->tipLbael->text(), "答错了");
    // The image has its left edge at 14 and is centred in the height: 14 + 24 / 2 = 26 and 54 / 2
    // = 27.
    EXPECT_EQ(tip->tipImageView->center(), (pf::ui::Point{26, 27}));

    const std::string longText = "这道题答错了，请看看正确答案再继续观看视频";
    const pf::ui::Size text = pf::ui::TextMetrics::sizeOf(longText, pf::ui::Font::systemFont(14), {1000, 1000},
                                                          pf::ui::LineBreakMode::CharWrap);
    tip->setTipImage_title(small, longText);
    // The width is built from the image's 24, 26 points of spacing, the measured text and 10 at
    // the end.
    const double width = 24 + 26 + text.width + 10;
    EXPECT_GT(width, 140);
    EXPECT_EQ(tip->frame(), Rect(90, 257, width, 54));
    EXPECT_EQ(tip->bubbleView->frame(), Rect(0, 0, width, 54));
    EXPECT_EQ(tip->tipLbael->frame(), Rect(58, 0, width - 24 - 26, 54));

    auto tall = pf::ui::Image::blank({40, 80});
    tip->setTipImage_title(tall, "对");
    EXPECT_EQ(tip->frame().size.height, 80);
    // An image of 80 is taller than the bubble's 54 and sets the height. Its centre follows as 14
    // + 40 / 2 = 34 and 80 / 2 = 40.
    EXPECT_EQ(tip->tipImageView->center(), (pf::ui::Point{34, 40}));
    tip->setTipImage_title(QLImgServer::shareInstance().getImageByName(std::string("video_answer_correct"), std::string("png")),
                           "回答正确");
    tc::test::shot(*tip, "video_question_tip");
}

TEST_F(TipBubble, TheTimerOnlyMovesLater) {
    auto tip = shown();
    tip->startDismissTimer(3);
    auto timer = tip->idleTimer;
    loop().advance(2);  // 1 s left
    tip->startDismissTimer(1);
    EXPECT_EQ(tip->idleTimer, timer);
    EXPECT_DOUBLE_EQ(timer->fireDate() - loop().now(), 1);
    // At second 2 this moves the same timer from second 3 to second 7. The bubble is therefore
    // still there at 6.9 and the timer has fired at 7.1.
    tip->startDismissTimer(5);
    EXPECT_DOUBLE_EQ(timer->fireDate() - loop().now(), 5);
    loop().advance(4.9);
    loop().runUntilIdle();
    EXPECT_FALSE(tip->hidden());
    loop().advance(0.2);
    loop().runUntilIdle();
    EXPECT_FALSE(tip->idleTimer);
    // The local pointer outlives the bubble's own reference, so the fired timer can still be asked
    // whether it is valid.
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TipBubble, TheTimerWaitsWhileAListIsDragged) {
    auto tip = shown();
    tip->startDismissTimer(1);
    // While tracking is on, the timer stays pending although it is a second overdue. Once tracking
    // ends it fires on the next run, without the clock moving.
    loop().setTracking(true);
    loop().advance(2);
    loop().runUntilIdle();
    EXPECT_TRUE(tip->idleTimer);
    loop().setTracking(false);
    loop().runUntilIdle();
    EXPECT_FALSE(tip->idleTimer);
}

TEST_F(TipBubble, FadesOutAndComesBackWhole) {
    auto tip = shown();
    tip->startDismissTimer(1);
    loop().advance(1);
    loop().runUntilIdle();
    // Alpha and scale hold their final values as soon as the fade starts, so hidden() is what
    // tells a running fade from a finished one.
    EXPECT_EQ(tip->alpha(), 0);
    EXPECT_EQ(tip->transform(), pf::ui::AffineTransform::scale(1.2, 1.2));
    EXPECT_FALSE(tip->hidden());
    loop().advance(QVTipView::kFadeDuration);
    loop().runUntilIdle();
    EXPECT_TRUE(tip->hidden());
    // Alpha and transform are reset once the bubble is hidden, or it would be invisible and
    // enlarged the next time it is shown.
    EXPECT_EQ(tip->alpha(), 1);
    EXPECT_EQ(tip->transform(), pf::ui::AffineTransform::identity());
}

}  // namespace
