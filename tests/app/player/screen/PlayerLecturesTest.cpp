// The slides beside a video: the page of the current second, web and local page images, the page
// label, counter and picker, a pick or a swipe stopping the sync and the resync button, and the
// landscape layouts (side by side, the slides or the video filling the screen, zoom).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/AppPaths.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/player/screen/PlayerScreenSupport.h"

using namespace player_test;
using pf::ui::Rect;

namespace {

// "Duration" holds the second at which the page begins, not a length: the three pages used below
// begin at 0, 60 and 120.
Value page(std::int64_t from, std::int64_t number) { return Value::object({{"Duration", from}, {"PageNumber", number}}); }

class PlayerLecturesTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The learner has watched all 600 s and has no position to resume from. Playback therefore
        // begins on the first page, and no jump in these tests meets the limit of the watched
        // part.
        answerReports(StubAnswer::envelope(Value::object({{"Result", 1}, {"Multiterminal", 0}})), userVideo(600, 0));
    }
    // Takes the hand-in by value and returns the changed copy, so the same slides can be put on a
    // first video or on the next one.
    static Value withSlides(Value info, const std::string& folder = "http://media/slides") {
        info.set("imgFileDir", Value(folder));
        info.set("synFileArr", Value::list({page(0, 1), page(60, 2), page(120, 3)}));
        return info;
    }
    void openWithSlides(const std::string& folder = "http://media/slides") {
        open(withSlides(playInfo(Value::list({file(2, "lesson.mp4", {"http://media/a"})})), folder));
        startPlaying();
    }
    void splitLayout() {
        landscape();
        settle(0.4);
    }
    // Reads the address of the page and not its picture, so it tells which page was asked for even
    // when no image has loaded. "(none)" stands for a view without an address.
    std::string shownPage() const { return player->lectureView->address().value_or("(none)"); }
    std::string counter() const { return player->lectureIndexView->labelIndex.lock()->text(); }
    // The button counts as shown when it sits in a view and is not hidden. With hidden() alone, a
    // button taken out of its view would pass for a visible one.
    bool resyncShown() const { return player->resumeFileSynBtn->superview() && !player->resumeFileSynBtn->hidden(); }
    // Calls the screen's handler directly, so the button need not be reachable by touch. The
    // settle lets the layout change finish before a test reads frames.
    void press(pf::ui::Control& button) {
        player->receiveMsc(button);
        settle(0.4);
    }
    // A negative dx is a swipe to the left, towards the next page. The way is cut into four moves,
    // 10 points each for a dx of 40, with time passing between them as under a real finger. The
    // start at (400, 160) lies on the slides in the split layout, which begin at x = 142.
    void swipe(double dx) {
        pf::ui::TouchSimulator finger(*window);
        const pf::ui::Point start{400, 160};
        finger.down(start);
        for (int step = 1; step <= 4; ++step) {
            settle(0.02);
            finger.move({start.x + dx * step / 4, start.y});
        }
        finger.up();
        settle(0.05);
    }
};

TEST_F(PlayerLecturesTest, ThePageOfTheCurrentSecondAppliesOnceItsSecondHasPassed) {
    openWithSlides();
    EXPECT_EQ(player->imgFileDir, "http://media/slides/");
    EXPECT_EQ(shownPage(), "http://media/slides/1.jpg");
    // A page begins after its second, not on it: at 60 the index is still 0 and at 61 it is 1. The
    // last pair jumps back from 121 to 5, so the page has to be looked up afresh and not merely
    // advanced.
    const std::vector<std::pair<double, std::int64_t>> seconds = {{30, 0}, {60, 0}, {61, 1}, {120, 1}, {121, 2}, {5, 0}};
    for (const auto& [second, index] : seconds) {
        playTo(second);
        EXPECT_EQ(player->curLectureIndex_, index) << "second " << second;
    }
    playTo(61);
    EXPECT_EQ(shownPage(), "http://media/slides/2.jpg");
    // The label and the counter count from one while curLectureIndex_ counts from zero, so index 1
    // of three pages reads 2/3.
    EXPECT_EQ(player->lectureIndexLabel->text(), " 2/3 页 ");
    EXPECT_EQ(counter(), "2/3");
    EXPECT_FALSE(resyncShown());
}

TEST_F(PlayerLecturesTest, LocalPagesLoadFromTheDataFolderAndAMissingOneKeepsThePageShown) {
    const auto folder = pf::AppPaths::root() / "slides";
    std::filesystem::create_directories(folder);
    // The file holds PNG data under a .jpg name, so the image has to be recognised by its content.
    // Its size of 8 by 6 identifies it later.
    const pf::Bytes png = pf::ui::Image::solid(pf::ui::Color::rgb255(200, 0, 0), {8, 6})->pngData();
    std::ofstream(folder / "1.jpg", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                           static_cast<std::streamsize>(png.size()));
    openWithSlides(folder.string());
    ASSERT_TRUE(player->lectureView->image());
    const auto first = player->lectureView->image();
    EXPECT_EQ(first->size(), (pf::ui::Size{8, 6}));
    playTo(61);  // 2.jpg is not there
    EXPECT_EQ(player->curLectureIndex_, 1);
    // Compares the image object itself with the one kept in first. The index and the label have
    // moved on to page 2 although its picture could not be loaded.
    EXPECT_EQ(player->lectureView->image(), first);
    EXPECT_EQ(player->lectureIndexLabel->text(), " 2/3 页 ");
}

TEST_F(PlayerLecturesTest, ASlowWebPageOfTheVideoBeforeDoesNotReplaceALocalPage) {
    const auto folder = pf::AppPaths::root() / "slides";
    std::filesystem::create_directories(folder);
    const pf::Bytes local = pf::ui::Image::solid(pf::ui::Color::rgb255(200, 0, 0), {8, 6})->pngData();
    std::ofstream(folder / "1.jpg", std::ios::binary).write(reinterpret_cast<const char*>(local.data()),
                                                           static_cast<std::streamsize>(local.size()));
    const pf::Bytes web = pf::ui::Image::solid(pf::ui::Color::rgb255(0, 0, 200), {4, 4})->pngData();
    // The slow answer has to be registered before the first video opens, because that is when its
    // page is requested. The web image is 4 by 4 and the local one 8 by 6, so the size tells which
    // of them is shown.
    stub->on("GET", "/slides/1.jpg", StubAnswer::text(std::string(web.begin(), web.end())).after(2));
    openWithSlides();
    openNextVideo(withSlides(nextVideoInfo(), folder.string()));
    ASSERT_TRUE(player->lectureView->image());
    EXPECT_EQ(player->lectureView->image()->size(), (pf::ui::Size{8, 6}));
    // 2.5 s outlasts the 2 s delay of the web answer. The check before this wait shows the local
    // page in place, and the one after it that the late answer did not overwrite it.
    settle(2.5);  // the web page of the video before answers now
    ASSERT_TRUE(player->lectureView->image());
    EXPECT_EQ(player->lectureView->image()->size(), (pf::ui::Size{8, 6}));
}

TEST_F(PlayerLecturesTest, APageOutsideTheDataFolderIsNotRead) {
    // The folder lies beside the test's data root and holds a readable image, so an empty view
    // comes from the refused folder and not from a missing file. Being outside the root, it is
    // removed by hand at the end.
    const auto outside = root.path().parent_path() / "outside-slides";
    std::filesystem::create_directories(outside);
    const pf::Bytes png = pf::ui::Image::solid(pf::ui::Color::rgb255(0, 0, 200), {4, 4})->pngData();
    std::ofstream(outside / "1.jpg", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                            static_cast<std::streamsize>(png.size()));
    openWithSlides(outside.string());
    EXPECT_EQ(player->lectureView->image(), nullptr);
    std::filesystem::remove_all(outside);
}

TEST_F(PlayerLecturesTest, APickInThePickerStopsTheSyncUntilTheResyncButton) {
    openWithSlides();
    splitLayout();
    // Clears the animations recorded while opening and turning the screen, so the last record read
    // below belongs to the picker.
    pf::ui::AnimationRecorder::shared().clear();
    player->lectureIndexView->btnSelect.lock()->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    auto picker = player->lectureIndexSelectView;
    // A fade in place: shown at once, its alpha rising over 0.3 s.
    EXPECT_FALSE(picker->hidden());
    ASSERT_FALSE(pf::ui::AnimationRecorder::shared().records().empty());
    EXPECT_EQ(pf::ui::AnimationRecorder::shared().records().back()->duration, 0.3);
    settle(0.4);
    EXPECT_EQ(picker->alpha(), 1);
    EXPECT_EQ(picker->frame().x(), 0);
    auto table = picker->tableView.lock();
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    // Fetches the cell anew at each call, so the checks read the table as it stands at that
    // moment.
    auto row = [&](int index) { return table->cellForRowAtIndexPath({0, index}); };
    EXPECT_EQ(row(0)->textLabel()->text(), "第 1 页");
    // The header lies over the picker's top: the first page starts below it, to be seen and tapped.
    const pf::ui::Rect first = row(0)->convertRectTo(row(0)->bounds(), player->view().get());
    EXPECT_GE(first.minY(), player->headerView->frame().maxY());
    // The row of the current page has the highlight colour and another row is white. The highlight
    // is the picker's mark for the page shown.
    EXPECT_EQ(row(0)->textLabel()->textColor, pf::ui::Color::hex(0xFF8D14));
    EXPECT_EQ(row(2)->textLabel()->textColor, pf::ui::Color::whiteColor());
    ASSERT_TRUE(table->tapRow({0, 2}));
    settle(0.4);
    EXPECT_TRUE(picker->hidden());
    EXPECT_EQ(shownPage(), "http://media/slides/3.jpg");
    EXPECT_FALSE(player->isFileSyn_);
    // Second 61 belongs to page 2, at index 1. The index staying at 2 shows that the pick still
    // holds while time goes on.
    playTo(61);
    EXPECT_EQ(player->curLectureIndex_, 2);
    EXPECT_TRUE(resyncShown());
    // The button both turns the sync on again and goes to the page of the current second at once;
    // no further time change is needed to get from index 2 to 1.
    press(*player->resumeFileSynBtn);
    EXPECT_TRUE(player->isFileSyn_);
    EXPECT_EQ(player->curLectureIndex_, 1);
    EXPECT_EQ(shownPage(), "http://media/slides/2.jpg");
    EXPECT_FALSE(resyncShown());
}

TEST_F(PlayerLecturesTest, ASwipeTurnsThePageWithinThePagesAndStopsTheSync) {
    openWithSlides();
    splitLayout();
    swipe(40);  // to the right on the first page: there is none before it
    EXPECT_EQ(player->curLectureIndex_, 0);
    // The sync stops even though this swipe turned no page.
    EXPECT_FALSE(player->isFileSyn_);
    swipe(-40);
    EXPECT_EQ(player->curLectureIndex_, 1);
    swipe(-40);
    // The second of these two swipes has no page left to turn to, so the index stays at 2, the
    // last of the three.
    swipe(-40);
    EXPECT_EQ(player->curLectureIndex_, 2);
    EXPECT_EQ(shownPage(), "http://media/slides/3.jpg");
}

TEST_F(PlayerLecturesTest, TheSplitLayoutKeepsTheVideoAtLeast142WideAndItFollowsTheControls) {
    openWithSlides();
    splitLayout();
    // The screen is 568 by 320. The video is 142 wide and 106.5 high, a ratio of 4:3, and stands
    // on the bottom edge at 320 - 106.5 = 213.5. The slides take the remaining 568 - 142 = 426
    // points at full height.
    EXPECT_EQ(player->mediaOriginFrame_, (Rect{0, 213.5, 142, 106.5}));
    EXPECT_EQ(player->lecturnOriginFrame_, (Rect{142, 0, 426, 320}));
    EXPECT_FALSE(player->lectureScrollView->hidden());
    for (auto* button : {player->documentBtn.get(), player->videoBtn.get(), player->mutilScreenBtn.get()})
        EXPECT_FALSE(button->hidden());
    // Controls shown: the video stands on the control bar, the strip above it faded out.
    EXPECT_EQ(player->movieView->frame().y(), 320 - 106.5 - 69);
    EXPECT_EQ(player->miniProgressView->alpha(), 0);
    EXPECT_EQ(player->lectureIndexView->frame().y(), 20);
    // Hiding the controls frees the 69 points of the bar, so the video drops from 144.5 to 213.5.
    // The strip, 20 high, appears at 193.5 and ends exactly where the video begins, and the page
    // counter moves down from 20 to 41.
    player->setControlsHidden(true, true);
    settle(0.4);
    EXPECT_EQ(player->movieView->frame().y(), 213.5);
    EXPECT_EQ(player->miniProgressView->frame(), (Rect{0, 193.5, 142, 20}));
    EXPECT_EQ(player->miniProgressView->alpha(), 1);
    EXPECT_EQ(player->lectureIndexView->frame().y(), 41);
}

TEST_F(PlayerLecturesTest, ThePageCounterIsLargeInTheSplitLayoutAndSmallAfterTheSplitButton) {
    openWithSlides();
    splitLayout();
    EXPECT_EQ(player->lectureIndexView->frame().size, (pf::ui::Size{142, 142}));
    EXPECT_EQ(player->lectureIndexView->center().x, 71);
    // Going to the full-screen slides and back leads to the split layout again, but now with the
    // counter at 104 instead of 142. Its centre stays at 71, the middle of the 142 wide column.
    press(*player->documentBtn);
    press(*player->mutilScreenBtn);
    EXPECT_EQ(player->lectureIndexView->frame().size, (pf::ui::Size{104, 104}));
    EXPECT_EQ(player->lectureIndexView->center().x, 71);
}

TEST_F(PlayerLecturesTest, TheLayoutButtonsFillTheScreenWithEitherSideAndZoomOnlyTheSlides) {
    openWithSlides();
    splitLayout();
    const Rect whole{0, 0, 568, 320};
    press(*player->documentBtn);
    EXPECT_TRUE(player->documentBtn->selected());
    EXPECT_FALSE(player->mutilScreenBtn->selected());
    EXPECT_EQ(player->lectureScrollView->frame(), whole);
    // The label hangs on the screen's own view and not in the scroll view, so zooming the slides
    // leaves it as it is.
    EXPECT_EQ(player->lectureIndexLabel->superview(), player->view().get());
    EXPECT_FALSE(player->lectureIndexLabel->hidden());
    EXPECT_TRUE(player->miniProgressView->hidden());
    // The scale is left at 2 on purpose: the check after the next button then shows that leaving
    // the slides sets it back to 1.
    player->lectureScrollView->setZoomScale(2);
    EXPECT_EQ(player->lectureScrollView->zoomScale(), 2);

    press(*player->videoBtn);
    EXPECT_TRUE(player->videoBtn->selected());
    EXPECT_EQ(player->movieView->frame(), whole);
    EXPECT_TRUE(player->lectureIndexLabel->hidden());
    EXPECT_EQ(player->lectureScrollView->zoomScale(), 1);
    player->lectureScrollView->setZoomScale(2);  // the slides behind the video do not zoom
    EXPECT_EQ(player->lectureScrollView->zoomScale(), 1);

    press(*player->mutilScreenBtn);
    EXPECT_TRUE(player->mutilScreenBtn->selected());
    EXPECT_FALSE(player->isVideoFullScreen_ || player->isLectureFullScreen_);
    // The frame is compared with the stored split frame, so the return is exact. For the video
    // only x and width are checked, as its y depends on whether the controls are shown.
    EXPECT_EQ(player->lectureScrollView->frame(), player->lecturnOriginFrame_);
    EXPECT_EQ(player->lectureScrollView->zoomScale(), 1);
    EXPECT_EQ(player->movieView->frame().x(), 0);
    EXPECT_EQ(player->movieView->frame().width(), 142);
}

TEST_F(PlayerLecturesTest, AVideoWithoutSlidesShowsNone) {
    open();
    startPlaying();
    splitLayout();
    // Both calls are made by hand on an empty page list. They must leave without touching a page,
    // since index 0 does not exist here.
    player->showLectureAtIndex(0);
    player->updateLecture();
    EXPECT_FALSE(player->isMutilScreen_);
    EXPECT_TRUE(player->lectureScrollView->hidden());
    EXPECT_EQ(player->lectureView->address(), std::nullopt);
    EXPECT_EQ(player->movieView->frame(), (Rect{0, 0, 568, 320}));
    EXPECT_TRUE(player->documentBtn->hidden());
}

TEST_F(PlayerLecturesTest, TheNextVideoOnTheSameScreenTakesTheLayoutOfItsOwnSlides) {
    // One change of video on the same screen. movie is the video's frame expected afterwards: the
    // whole screen without slides, or the split frame standing on the 69 point control bar.
    struct Case {
        const char* what;
        bool slidesBefore;
        bool slidesAfter;
        Rect movie;
    };
    const std::vector<Case> cases = {
        {"slides, then none", true, false, Rect{0, 0, 568, 320}},
        {"none, then slides", false, true, Rect{0, 320 - 106.5 - 69, 142, 106.5}},
    };
    for (const auto& c : cases) {
        c.slidesBefore ? openWithSlides() : (open(), startPlaying());
        splitLayout();
        // A leftover page index from the video before. The next video must start at 0, or it would
        // open on a page in the middle or beyond its own list.
        player->curLectureIndex_ = 2;
        openNextVideo(c.slidesAfter ? withSlides(nextVideoInfo()) : nextVideoInfo());
        EXPECT_EQ(player->isMutilScreen_, c.slidesAfter) << c.what;
        EXPECT_EQ(player->movieView->frame(), c.movie) << c.what;
        EXPECT_EQ(player->lectureScrollView->hidden(), !c.slidesAfter) << c.what;
        EXPECT_EQ(player->documentBtn->hidden(), !c.slidesAfter) << c.what;
        EXPECT_EQ(player->curLectureIndex_, 0) << c.what;
        if (c.slidesAfter) {
            EXPECT_EQ(shownPage(), "http://media/slides/1.jpg") << c.what;
        }
    }
}

// The slides of the video before filled the screen; the next one has none, and turning to
// portrait brings no strip of the old page back.
TEST_F(PlayerLecturesTest, ANextVideoWithoutSlidesShowsNoneInPortraitAfterTheSlidesFilledTheScreen) {
    openWithSlides();
    splitLayout();
    press(*player->documentBtn);
    // Makes sure the slides really fill the screen. Without that state the final check would pass
    // without testing the change.
    ASSERT_TRUE(player->isLectureFullScreen_);
    openNextVideo();
    player->setPortraitDisplayMode(true);
    settle(0.4);
    EXPECT_TRUE(player->lectureScrollView->hidden());
}

}  // namespace
