// The player's two first-use gesture guides: shown only when the guide store grants the key, the
// reset control only when the slides follow the video, hidden by a tap anywhere or "我知道了",
// and at most once per key.
#include <gtest/gtest.h>

#include "app/player/guide/VLCMovieViewGuide.h"
#include "app/player/guide/VLCMovieViewMutilScreenGuide.h"
#include "app/shell/guide/FirstGuide.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Shots.h"

namespace {

using pf::ui::Rect;

// Shows the two guides on a landscape screen and reads the covers they add to the controller's
// view. A guide first asks the store, whose state lives in user defaults, and builds its cover
// only when its key is granted. The cover pointer is therefore usable only after showGuide has
// returned true. SetUp opens the store for a first login, and tests that need another state write
// the defaults themselves.
class PlayerGuides : public tc::test::ScreenFixture {
protected:
    // The base set-up runs first, then the screen size changes, and only then is the window
    // replaced, so the new window and its root view are made for the landscape size.
    void SetUp() override {
        ScreenFixture::SetUp();
        pf::Device::current().setScreen(568, 320, 2);  // the player's landscape layout
        window = pf::ui::make<pf::ui::Window>();
        window->makeKeyAndVisible();
        screen = std::make_shared<pf::ui::ViewController>();
        window->setRootViewController(screen);
        screen->view()->setBackgroundColor(pf::ui::Color::hex(0x202020));
        FirstGuide::settingFirstLogin();
    }
    // Counts the controller's direct subviews, so a refused guide can be shown to have added
    // nothing.
    std::size_t covers() const { return screen->view()->subviews().size(); }
    bool shows(const char* text) const { return !pf::ui::findViewsByText(*screen->view(), text).empty(); }
    std::shared_ptr<pf::ui::ViewController> screen;
};

TEST_F(PlayerGuides, FullScreenGuideOncePerKey) {
    auto guide = std::make_shared<VLCMovieViewGuide>(screen, "Video1");
    ASSERT_TRUE(guide->showGuide());
    // Stops the test here if there is no cover, since the lines below dereference it.
    ASSERT_TRUE(guide->guideBg1);
    const double W = screen->view()->bounds().size.width, H = screen->view()->bounds().size.height;
    EXPECT_EQ(guide->guideBg1->frame(), Rect(0, 0, W, H));
    EXPECT_EQ(guide->guideBg1->backgroundColor(), pf::ui::Color::black().withAlpha(0.6));
    for (const char* text : {"亮度", "音量", "左右滑动，调节播放进度", "我知道了"}) EXPECT_TRUE(shows(text)) << text;
    // The arrow's width is read from the image, so the expected frames follow the picture if its
    // size changes.
    const double arrow = pf::ui::Image::named("guide_icon-arrowupdown")->size().width;
    auto brightness = pf::ui::findViewsByText(*guide->guideBg1, "亮度").front();
    // The brightness label stands 15 past its arrow, and the volume label mirrors it. With an
    // arrow 20 wide and W 568, brightness starts at 75 and volume at 453, ending at 493, which is
    // 75 from the right edge.
    EXPECT_EQ(brightness->frame(), Rect(40 + arrow + 15, H / 2 - 25, 40, 25));
    auto volume = pf::ui::findViewsByText(*guide->guideBg1, "音量").front();
    EXPECT_EQ(volume->frame(), Rect(W - 40 - arrow - 55, H / 2 - 25, 40, 25));
    EXPECT_EQ(pf::ui::findViewsByText(*guide->guideBg1, "我知道了").front()->frame(), Rect(0, H - 50, W, 50));
    tc::test::shot(*window, "player_guide_fullscreen");

    pf::ui::tapAt(*window, {300, 100});  // anywhere on the cover
    EXPECT_TRUE(guide->guideBg1->hidden());
    // Counted after the tap, so whatever the first guide leaves behind belongs to the baseline.
    const std::size_t after = covers();
    // A fresh guide object with the same key is refused, so the once-only rule lives in the store
    // and not in the guide.
    auto again = std::make_shared<VLCMovieViewGuide>(screen, "Video1");
    EXPECT_FALSE(again->showGuide());
    EXPECT_FALSE(again->guideBg1);
    EXPECT_EQ(covers(), after);
}

// Runs the guide without and with slides that follow the video; the reset picture and its caption
// must appear together or not at all.
TEST_F(PlayerGuides, SideBySideGuideAndItsResetControl) {
    for (bool syn : {false, true}) {
        SCOPED_TRACE(syn);
        // Showing the guide uses up its key, so both store entries are written again for each
        // round; otherwise the second round would be refused.
        pf::UserDefaults::standard().set("isFirstLogin", pf::Value("1"));
        pf::UserDefaults::standard().set("GuideDic", pf::Value(pf::ValueObject({{"Video2", "1"}})));
        auto guide = std::make_shared<VLCMovieViewMutilScreenGuide>(screen, "Video2");
        // Set before showGuide, because the choice decides what is put on the cover.
        guide->setIsFileSyn(syn);
        ASSERT_TRUE(guide->showGuide());
        auto& cover = *guide->guideBg2;
        EXPECT_EQ(!pf::ui::findViewsByText(cover, "同步进度").empty(), syn);
        // The reset control has no text to search for, so it is found by its picture's name among
        // the cover's direct subviews.
        bool reset = false;
        for (const auto& view : cover.subviews())
            if (auto image = std::dynamic_pointer_cast<pf::ui::ImageView>(view))
                reset = reset || (image->image() && image->image()->name() == "video_mutilScreen_reset_normal");
        EXPECT_EQ(reset, syn);
        for (const char* text : {"左右滑动，调节播放进度", "拖动调节视频进度"})
            EXPECT_FALSE(pf::ui::findViewsByText(cover, text).empty()) << text;
        const double A = pf::ui::Image::named("guide_icon-arrowleftright")->size().height;
        // The caption sits 12 below an arrow that starts at y 111; with an arrow 20 high that
        // gives y 143.
        EXPECT_EQ(pf::ui::findViewsByText(cover, "拖动调节视频进度").front()->frame(), Rect(10, 111 + A + 12, 120, 25));
        if (syn) tc::test::shot(*window, "player_guide_side_by_side");
        // Taps the text itself; the full-screen test covers a tap elsewhere on the cover.
        pf::ui::tap(*pf::ui::findViewsByText(cover, "我知道了").front());
        EXPECT_TRUE(cover.hidden());
        // Takes the first round's cover away so the second round starts without it.
        guide->guideBg2->removeFromSuperview();
    }
}

// A store marked as not a first login refuses both guides, although SetUp had just opened it, and
// the view stays as it was.
TEST_F(PlayerGuides, NothingWithoutTheStoresGrant) {
    pf::UserDefaults::standard().set("isFirstLogin", pf::Value("0"));
    const std::size_t before = covers();
    auto full = std::make_shared<VLCMovieViewGuide>(screen, "Video1");
    auto side = std::make_shared<VLCMovieViewMutilScreenGuide>(screen, "Video2");
    EXPECT_FALSE(full->showGuide());
    EXPECT_FALSE(side->showGuide());
    EXPECT_EQ(covers(), before);
}

}  // namespace
