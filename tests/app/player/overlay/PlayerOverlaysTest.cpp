// The views the player lays over the video: the loading overlay and its tips, the square tip's
// fading, the bubble's geometry and its dismissal timer, the slim strip and the slide counter.
#include <gtest/gtest.h>

#include <set>

#include "app/player/overlay/VMBufferView.h"
#include "app/player/overlay/VMLectureIndexView.h"
#include "app/player/overlay/VMMiniProgeressView.h"
#include "app/player/overlay/VMPopoverView.h"
#include "app/player/overlay/VMTipsView.h"
#include "platform/foundation/Text.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

using pf::ui::Rect;

// Overlays are built one by one, most of them placed on a dark stage the size of a small phone
// screen, and driven through the calls the player would make. Their frames, texts and images are
// then compared with values worked out in the test. Fades and timers run on the main run loop,
// whose clock the tests move by hand, so nothing waits for real time. Taps are caught by Pressed,
// which serves as delegate for both the bubble and the slide counter.
class PlayerOverlays : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        stage = pf::ui::make<pf::ui::View>(Rect(0, 0, 320, 568));
        stage->setBackgroundColor(pf::ui::Color::hex(0x3A3A3A));
        window->addSubview(stage);
    }
    // Read from the image itself, so the expected geometry follows the picture if it is replaced.
    static double bubbleImageWidth() { return pf::ui::Image::named("video_study_tip.png")->size().width; }
    std::shared_ptr<pf::ui::View> stage;
};

// Each answers function returns true to say that the press callback beside it is to be used. The
// log then tells which view was pressed, and for the bubble with which title.
class Pressed : public VMPopoverViewDelegate, public VMLectureIndexViewDelegate {
public:
    bool answersBtnPress() const override { return true; }
    void VMPopoverView_btnPress(VMPopoverView& bubble, pf::ui::Button&) override { log.push_back("bubble " + bubble.title); }
    bool answersSelectBtnPress() const override { return true; }
    void lectureIndexView_selectBtnPress(VMLectureIndexView&, pf::ui::Button&) override { log.push_back("counter"); }
    std::vector<std::string> log;
};

TEST_F(PlayerOverlays, LoadingTextTipsAndStrip) {
    // The given frame is not kept: the overlay sizes itself to 200 wide at the origin. Its height
    // is the spinner plus 60, which is a gap of 20 and room for two lines of 20.
    auto overlay = VMBufferView::initWithFrame(Rect(50, 50, 10, 10));
    const double spinner = overlay->activityView->frame().size.height;
    EXPECT_EQ(overlay->frame(), Rect(0, 0, 200, spinner + 60));
    EXPECT_EQ(overlay->labelBgView->frame(), Rect(0, spinner + 20, 200, 20));
    struct Case {
        double percent;
        const char* text;
    };
    // The percentage is cut, not rounded, so 0.457 reads 45%. At zero or below the number is left
    // out, and 1 gives the full 100%.
    for (const Case& c : {Case{0.457, "加载中...45%"}, Case{0, "加载中..."}, Case{-0.2, "加载中..."}, Case{1, "加载中...100%"}}) {
        overlay->showBuffer_percent_hasTip(true, c.percent, true);
        EXPECT_EQ(overlay->loadingLable->text(), c.text) << c.percent;
    }
    EXPECT_TRUE(overlay->activityView->isAnimating());
    // With a tip the text background is two lines high, 40 in place of 20.
    EXPECT_EQ(overlay->labelBgView->frame(), Rect(0, spinner + 20, 200, 40));
    EXPECT_EQ(overlay->loadingLable->frame().size.width, 200);
    // Without a tip the background shrinks to one line of 100 and is centred in the 200: (200 -
    // 100) / 2 = 50.
    overlay->showBuffer_percent_hasTip(true, 0.5, false);
    EXPECT_TRUE(overlay->tipLabel->hidden());
    EXPECT_EQ(overlay->labelBgView->frame(), Rect(50, spinner + 20, 100, 20));
    EXPECT_EQ(overlay->loadingLable->frame(), Rect(0, 0, 100, 20));

    // One tip per appearance: updates keep it, a new appearance draws again from the seeded source.
    std::set<std::string> seen;
    // Twelve seeds are enough for every entry of tipArr to come up, which the comparison after the
    // loop needs. A longer tipArr may need more of them.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // The overlay has to be hidden first, because a tip is drawn when it appears and not while
        // it is already showing.
        overlay->showBuffer_percent_hasTip(false, 0, false);
        EXPECT_TRUE(overlay->hidden());
        EXPECT_FALSE(overlay->activityView->isAnimating());
        pf::RandomSource::shared().seed(seed);
        overlay->showBuffer_percent_hasTip(true, 0.1, true);
        const std::string tip = overlay->tipLabel->text();
        // Seeding again with another number makes a wrong redraw during the updates likely to show
        // as a different tip.
        pf::RandomSource::shared().seed(seed + 100);
        for (double p : {0.2, 0.3, 0.4}) overlay->showBuffer_percent_hasTip(true, p, true);
        EXPECT_EQ(overlay->tipLabel->text(), tip);
        seen.insert(tip);
    }
    // Comparing sets checks both directions: no tip comes from outside tipArr, and none of its
    // entries is left out.
    EXPECT_EQ(seen, (std::set<std::string>(overlay->tipArr.begin(), overlay->tipArr.end())));
    overlay->setCenter({160, 200});
    stage->addSubview(overlay);
    tc::test::shot(*window, "player_loading_overlay");
}

TEST_F(PlayerOverlays, SquareTipFadesAndComesBackWhole) {
    auto tip = VMTipsView::initWithFrame(Rect(110, 234, 100, 100));
    stage->addSubview(tip);
    EXPECT_EQ(tip->bubbleView->frame(), Rect(0, 0, 100, 100));
    EXPECT_EQ(tip->tipImageView->center(), (pf::ui::Point{50, 35}));
    EXPECT_EQ(tip->tipLbael->frame(), Rect(0, 65, 100, 30));
    tip->tipImageView->setImage(pf::ui::Image::named("video_tip_volume.png"));
    tip->tipLbael->setText("60%");
    tc::test::shot(*window, "player_square_tip");
    tip->dismissTips();
    // The alpha takes its final value at once, while hiding waits for the end of the fade.
    EXPECT_EQ(tip->alpha(), 0);
    EXPECT_FALSE(tip->hidden());
    // Steps just past the end of the fade. The view is then hidden with alpha and transform put
    // back, so that its next showing starts whole.
    pf::RunLoop::main().advance(0.31);
    EXPECT_TRUE(tip->hidden());
    EXPECT_EQ(tip->alpha(), 1);
    EXPECT_EQ(tip->transform(), pf::ui::AffineTransform::identity());
}

TEST_F(PlayerOverlays, BubbleGeometryAboutItsPoint) {
    const double half = bubbleImageWidth() / 2;
    auto practice = pf::ui::Image::named("video_portrait_pup_pratice");
    struct Case {
        const char* name;
        pf::ui::Point point;
        const char* title;
        std::shared_ptr<pf::ui::Image> image;
    };
    const Case cases[] = {
        {"right of the edge", {250, 400}, "您上次观看到 01:20", nullptr},
        {"near the left edge", {20, 400}, "您上次观看到 01:20", nullptr},
        {"short title with image", {200, 300}, "练", practice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bubble = VMPopoverView::initWithPoint_title_btnImage(c.point, c.title, c.image);
        const double imageWidth = c.image ? c.image->size().width : 0;
        // The text is measured on one line, but it never counts for less than the width of the
        // bubble image.
        const double text = std::max(static_cast<double>(pf::ui::TextMetrics::sizeOf(c.title, pf::ui::Font::systemFont(14), {320, 20},
                                                                                     pf::ui::LineBreakMode::CharWrap).width),
                                     bubbleImageWidth());
        const double width = text + 20 + imageWidth;
        EXPECT_EQ(bubble->frame().size, (pf::ui::Size{width, 39}));
        EXPECT_EQ(bubble->frame().origin.y, c.point.y - 39);
        // The bubble normally reaches left from its point. For the point at 20 that cannot fit:
        // the width is at least the image plus 20, so left is at most minus half an image, and the
        // other branch applies whatever the picture's size.
        const double left = c.point.x - width + half;
        if (left > 0) {
            EXPECT_EQ(bubble->frame().origin.x, left);  // the point half an image left of the right end
            EXPECT_EQ(bubble->bubbleView->image()->capInsets().left, 5);
        } else {
            EXPECT_EQ(bubble->frame().origin.x, c.point.x - half);  // grows to the right of the point
            // On this side the left cap covers the image except for its last 5 points, so the
            // stretching happens at the opposite end from the other case.
            EXPECT_EQ(bubble->bubbleView->image()->capInsets().left, bubbleImageWidth() - 5);
        }
        // The button is as wide as the whole bubble and starts 2 in, so nearly all of the bubble
        // takes the tap. Below it 39 - 32 = 7 points are left.
        EXPECT_EQ(bubble->tipButton->frame(), Rect(2, 2, text + imageWidth + 20, 30));
        EXPECT_TRUE(bubble->tipLbael->hidden());
    }
    // One character is narrower than the image, so the lower limit decides: the image width plus
    // 20.
    auto least = VMPopoverView::initWithPoint_title_btnImage({200, 300}, "练", nullptr);
    EXPECT_EQ(least->frame().size.width, bubbleImageWidth() + 20);

    auto pressed = std::make_shared<Pressed>();
    auto bubble = VMPopoverView::initWithPoint_title_btnImage({200, 300}, "练习 1 单选题", practice);
    bubble->delegate = pressed;
    stage->addSubview(bubble);
    pf::ui::tap(*bubble->tipButton);
    EXPECT_EQ(pressed->log, std::vector<std::string>{"bubble 练习 1 单选题"});
    tc::test::shot(*window, "player_bubble");
}

TEST_F(PlayerOverlays, BubbleTimerOnlyPostpones) {
    auto& loop = pf::RunLoop::main();
    auto bubble = VMPopoverView::initWithPoint_title_btnImage({200, 300}, "您上次观看到 01:20", nullptr);
    stage->addSubview(bubble);
    bubble->startDismissTimer(5);
    loop.advance(1);
    // The clock stands wherever earlier tests left it: a difference of two large times is exact
    // only to a few units of their last place.
    bubble->startDismissTimer(2);  // 4 s left: unchanged
    EXPECT_NEAR(bubble->idleTimer->fireDate() - loop.now(), 4, 1e-9);
    // 6 s is later than the 4 s still left, so this time the timer moves.
    bubble->startDismissTimer(6);
    EXPECT_NEAR(bubble->idleTimer->fireDate() - loop.now(), 6, 1e-9);
    // 5.9 s falls short of the 6 and the bubble stays. The next 0.2 s pass the mark: the timer is
    // dropped and the fade begins, but hidden is set only after the further 0.3 s.
    loop.advance(5.9);
    EXPECT_FALSE(bubble->hidden());
    loop.advance(0.2);
    EXPECT_FALSE(bubble->idleTimer);
    EXPECT_EQ(bubble->alpha(), 0);
    loop.advance(0.3);
    EXPECT_TRUE(bubble->hidden());
    EXPECT_EQ(bubble->alpha(), 1);
}

TEST_F(PlayerOverlays, SlimStripAndSlideCounter) {
    auto strip = VMMiniProgeressView::loadFromLayout();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->backgroundColor(), pf::ui::Color::hex(0x151515));
    EXPECT_FALSE(strip->sliderProgress->userInteractionEnabled);
    EXPECT_EQ(strip->sliderProgress->minimumTrackImage->capInsets().left, 2);
    // A thumb image of one point leaves the slim strip without a visible knob.
    EXPECT_EQ(strip->sliderProgress->currentThumbImage()->size(), (pf::ui::Size{1, 1}));
    auto icon = [&] { return strip->imageViewStatus->image()->name(); };
    EXPECT_EQ(icon(), "video_miniProgress_play");
    strip->setPlayStatus(1);
    EXPECT_EQ(icon(), "video_miniProgress_pause");
    // Tried while the icon shows pause, so that falling back to the first icon would be noticed.
    // Unknown states must leave the icon as it is.
    for (std::int64_t unknown : {3, -1}) strip->setPlayStatus(unknown);
    EXPECT_EQ(icon(), "video_miniProgress_pause");
    strip->setPlayStatus(2);
    EXPECT_EQ(icon(), "video_miniProgress_stop");
    strip->setPlayStatus(0);
    strip->setFrame(Rect(0, 200, 320, 24));
    strip->sliderProgress->setValue(0.4);
    strip->labelProgress->setText("01:20/03:00");
    stage->addSubview(strip);

    auto counter = VMLectureIndexView::loadFromLayout();
    ASSERT_TRUE(counter);
    // The index counts from zero, the text from one: 0 of 12 reads "1/12". Character 0 is then the
    // highlighted number, 1 the slash and 2 the start of the total.
    counter->updateIndex_total(0, 12);
    const auto& text = *counter->labelIndex->attributedText();
    EXPECT_EQ(text.text(), "1/12");
    EXPECT_EQ(text.attributesAt(0).font->pointSize(), 21);
    EXPECT_EQ(text.attributesAt(0).color, pf::ui::Color::hex(0xFF8D14));
    EXPECT_EQ(text.attributesAt(1).font->pointSize(), 16);
    EXPECT_EQ(text.attributesAt(2).color, pf::ui::Color::whiteColor());
    // Index 9 reads "10/12". Character 1 is now a digit and has to be large, so the highlighted
    // range follows the length of the number.
    counter->updateIndex_total(9, 12);
    EXPECT_EQ(counter->labelIndex->attributedText()->attributesAt(1).font->pointSize(), 21);  // "10"
    EXPECT_EQ(counter->btnSelect->imageForState(pf::ui::ControlStateHighlighted)->name(),
              "video_mutilScreen_lectureIndex_btn_bg_click");
    auto pressed = std::make_shared<Pressed>();
    counter->delegate = pressed;
    counter->setFrame(Rect(240, 150, 70, 30));
    stage->addSubview(counter);
    pf::ui::tap(*counter->btnSelect);
    EXPECT_EQ(pressed->log, std::vector<std::string>{"counter"});
    tc::test::shot(*window, "player_strip_and_counter");
}

}  // namespace
