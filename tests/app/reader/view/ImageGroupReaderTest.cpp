// The image-group pager as a person uses it: the start index and an empty group, the article and
// the image-group modes, swiping, the page frames and offsets, the recycled pages and the images
// kept, the slider, the controls and their timer, the rotate button, the editors and rotation,
// a memory warning, leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "app/qa/view/editor/AddNoteView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Photo.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/reader/ImageGroupFixture.h"
#include "tests/support/Shots.h"

using namespace reader_test;

namespace {

// Drives a pager for a group of pictures with simulated touches and passing time, then reads back
// its pages, bars and loaded images. A test calls servePictures first, then openArticle or
// openImageGroup, which leave the new screen in reader, above below in the navigation stack;
// settle lets time and pending work run before state is compared. The article opening has a title
// such as 2/3 and a rotate button, the image-group opening a header, a footer and a reading timer.
// The expected geometry is that of a 320 by 568 screen.
class ImageGroupReaderTest : public ImageGroupFixture {
protected:
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*window, text).empty(); }
    // Asks the source and not the page views, so an image still held for a page that has left the
    // screen is counted too.
    std::vector<std::size_t> loadedPhotos() {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < reader->numberOfPhotos(); ++i)
            if (auto photo = source->photoBrowser_photoAtIndex(*reader, i); photo->underlyingImage()) out.push_back(i);
        return out;
    }
    // Follows the superview chain up to the window. Attachment is what counts: a hidden or faded
    // view still gives true.
    bool inView(const pf::ui::View& view) const {
        for (const pf::ui::View* at = &view; at; at = at->superview())
            if (at == window.get()) return true;
        return false;
    }
};

// Start 7 in a group of 3 is held at index 2, so the offset is 2 × 340 = 680 and the title,
// counting from one, is 3/3.
TEST_F(ImageGroupReaderTest, AStartPastTheEndShowsTheLastPictureAndAnEmptyGroupShowsNothing) {
    servePictures(3);
    openArticle(3, 7);
    EXPECT_EQ(reader->currentIndex(), 2u);
    EXPECT_EQ(reader->pagingScrollView()->contentOffset().x, 2 * 340.0);
    EXPECT_EQ(reader->title().value_or(""), "3/3");

    navigation->popViewControllerAnimated(false);
    openArticle(0, 4);
    EXPECT_EQ(reader->currentIndex(), 0u);
    EXPECT_TRUE(reader->visiblePages().empty());
    EXPECT_EQ(reader->title().value_or(""), "");
    // Ten seconds is well past the fading delay of five, so controls still shown mean that an
    // empty group does not let them fade.
    settle(10);
    EXPECT_FALSE(reader->areControlsHidden());
}

TEST_F(ImageGroupReaderTest, AnArticlePictureHasItsTitleTheRotateButtonAndNothingOfReadingTime) {
    servePictures(3);
    openArticle(3, 1);
    EXPECT_EQ(reader->title().value_or(""), "2/3");
    ASSERT_TRUE(reader->navigationItem().rightBarButtonItem);
    EXPECT_EQ(reader->navigationItem().rightBarButtonItem->customView, reader->actionButton());
    EXPECT_FALSE(inView(*reader->toolbar()));
    EXPECT_FALSE(reader->headerView);
    // A navigation bar takes the back button from the item underneath, so the title has to be set
    // on below and not on the reader.
    ASSERT_TRUE(below->navigationItem().backBarButtonItem);
    EXPECT_EQ(below->navigationItem().backBarButtonItem->title.value_or("-"), "返回");
    // 65 seconds pass the 30th and 60th second, when an image group reports its reading time, and
    // the swipe is another moment for a report. An article opening must send neither.
    settle(65);
    swipePage(1);
    EXPECT_TRUE(requestedPaths("/v1/").empty());
    EXPECT_FALSE(reader->idleTimer);
    tc::test::shot(*window, "image-group-article");
}

TEST_F(ImageGroupReaderTest, AnImageGroupShowsTheBarsPageOneOfTheCountAndNoTitle) {
    servePictures(4);
    openImageGroup(4);
    EXPECT_EQ(reader->title().value_or(""), "");
    EXPECT_TRUE(reader->navigationItem().hidesBackButton);
    // Both items hide the standard back button; the header brings its own btnBack.
    EXPECT_TRUE(below->navigationItem().hidesBackButton);
    EXPECT_FALSE(reader->actionButton());
    ASSERT_TRUE(reader->headerView && reader->footerView);
    EXPECT_EQ(reader->headerView->superview(), &navigation->navigationBar());
    // The header lies inside the navigation bar and uses its coordinates: from y -20, a height of
    // 64 covers the 44 points of the bar and the 20 above it.
    EXPECT_EQ(reader->headerView->frame(), (pf::ui::Rect{0, -20, 320, 64}));
    EXPECT_EQ(reader->headerView->labelTitle->text(), "安全规程图解");
    EXPECT_TRUE(inView(*reader->footerView));
    EXPECT_EQ(reader->footerView->labelPage->text(), "1页 / 4页");
    EXPECT_TRUE(reader->footerView->btnSwitch->hidden());
    EXPECT_EQ(reader->toolbar()->frame(), (pf::ui::Rect{0, 568 - 44, 320, 44}));
    EXPECT_FALSE(navigation->interactivePopGestureEnabled);
    tc::test::shot(*window, "image-group-reader");
}

TEST_F(ImageGroupReaderTest, SwipingTilesPagesRecyclesAtMostTwoAndKeepsOnlyNeighbourImages) {
    servePictures(6);
    openArticle(6);
    settle();
    // The pager sticks out 10 points on either side, which makes a page step 340. Page 2 then lies
    // at 2 × 340 + 10 = 690 and fills the screen, with a gap of 20 between neighbours.
    EXPECT_EQ(reader->pagingScrollView()->frame(), (pf::ui::Rect{-10, 0, 340, 568}));
    for (int page = 1; page < 6; ++page) {
        swipePage(1);
        EXPECT_EQ(reader->currentIndex(), static_cast<std::size_t>(page));
        EXPECT_EQ(reader->pagingScrollView()->contentOffset().x, page * 340.0);
        // At rest a single page may be visible; a second one would mean that the page swiped away
        // was not recycled.
        ASSERT_EQ(reader->visiblePages().size(), 1u);
        const auto& shown = *reader->visiblePages().begin();
        EXPECT_EQ(shown->index, static_cast<std::size_t>(page));
        EXPECT_EQ(shown->frame(), (pf::ui::Rect{page * 340.0 + 10, 0, 320, 568}));
        EXPECT_LE(reader->recycledPages().size(), 2u);
        // On page 3 the loaded images may be 2, 3 and 4. The cast to int comes before the
        // subtraction, since unsigned indices would wrap round below zero.
        for (std::size_t loaded : loadedPhotos()) EXPECT_LE(std::abs(static_cast<int>(loaded) - page), 1);
        EXPECT_EQ(reader->title().value_or(""), std::to_string(page + 1) + "/6");
    }
    EXPECT_EQ(reader->pagingScrollView()->contentSize(), (pf::ui::Size{6 * 340.0, 568}));
}

TEST_F(ImageGroupReaderTest, APictureThatFailsShowsTheMarkAndDisablesRotating) {
    // The failing pictures are numbered from one, so 2 is the page at index 1.
    servePictures(2, {2});
    openArticle(2);
    settle();
    EXPECT_TRUE(reader->actionButton()->enabled());
    swipePage(1);
    settle();
    auto page = reader->pageAtIndex(1);
    ASSERT_TRUE(page && page->failureView());
    EXPECT_EQ(page->failureView()->image(), pf::ui::Image::named("imageReader_ImageError"));
    EXPECT_FALSE(reader->actionButton()->enabled());
}

TEST_F(ImageGroupReaderTest, TheSliderAtEitherEndShowsTheFirstAndTheLastPage) {
    servePictures(5);
    openImageGroup(5, 2);
    auto& slider = *reader->footerView->progressSlider;
    // The pan takes window points while thumbRect is in the slider's own coordinates, hence the
    // conversion of the track and the addition of its x below.
    const auto track = slider.convertRectTo(slider.bounds(), window.get());
    // Both targets lie 20 points outside the track, so the value must stop at its ends. The second
    // drag crosses the whole track, from page 5 back to page 1.
    for (auto [x, page] : {std::pair{track.maxX() + 20, 5}, std::pair{track.x() - 20, 1}}) {
        // The thumb, taken a little inside the track at its far end.
        const double from = std::min(track.x() + slider.thumbRect().midX(), track.maxX() - 4);
        pf::ui::pan(*window, {from, track.midY()}, {x, track.midY()});
        settle();
        EXPECT_EQ(reader->currentIndex(), static_cast<std::size_t>(page - 1));
        EXPECT_EQ(reader->footerView->labelPage->text(), std::to_string(page) + "页 / 5页");
    }
    // Two changes of page by the slider send no reading-time report.
    EXPECT_TRUE(requestedPaths("/v1/37/101/document/documentstat").empty());
}

TEST_F(ImageGroupReaderTest, ControlsFadeAfterFiveSecondsComeBackOnATapAndADragHidesThem) {
    servePictures(3);
    openImageGroup(3);
    // Checks at 4 and at 5.5 seconds enclose the delay of five.
    settle(4);
    EXPECT_FALSE(reader->areControlsHidden());
    settle(1.5);
    EXPECT_TRUE(reader->areControlsHidden());
    EXPECT_EQ(navigation->navigationBar().alpha(), 0);
    // Hidden, the toolbar also stands 20 points lower, at 544 instead of 524.
    EXPECT_EQ(reader->toolbar()->frame().y(), 568 - 44 + 20);
    tapAt({160, 300});
    settle(0.5);
    EXPECT_FALSE(reader->areControlsHidden());
    EXPECT_EQ(reader->toolbar()->frame().y(), 568 - 44);
    tapAt({160, 300});
    settle(0.5);
    EXPECT_TRUE(reader->areControlsHidden());
    // The controls must be showing before the double tap, or a wrong toggle would go unnoticed.
    tapAt({160, 300});
    settle(0.5);
    // A double tap zooms instead of toggling, and restarts the timer.
    doubleTapAt({160, 300});
    settle(0.5);
    EXPECT_FALSE(reader->areControlsHidden());
    EXPECT_GT(reader->pageAtIndex(0)->zoomScale(), reader->pageAtIndex(0)->minimumZoomScale);
    // The finger is still down at the check below: the controls go while the drag moves, not when
    // it ends.
    pf::ui::ScrollDrag finger(reader->pagingScrollView());
    finger.move(-30, 0);
    settle(0.1);
    EXPECT_TRUE(reader->areControlsHidden());
}

TEST_F(ImageGroupReaderTest, FourPressesOfTheRotateButtonTurnThePictureBack) {
    servePictures(2);
    openArticle(2);
    settle();
    auto page = reader->pageAtIndex(0);
    const auto centre = page->center();
    // The presses add quarter turns in one direction, so b, the sine of the angle, runs through
    // -1, 0, 1, 0. The centre must not move on the way.
    for (int press = 1; press <= 4; ++press) {
        pf::ui::tap(*reader->actionButton());
        settle(0.6);
        const auto turn = page->transform();
        EXPECT_NEAR(turn.b, press % 2 ? (press == 1 ? -1 : 1) : 0, 1e-9) << press;
        EXPECT_EQ(page->center(), centre);
    }
    // b is 0 after half a turn as well; a tells the two apart, being -1 there and 1 after a full
    // turn.
    EXPECT_NEAR(page->transform().a, 1, 1e-9);
    EXPECT_NEAR(page->transform().b, 0, 1e-9);
}

TEST_F(ImageGroupReaderTest, AnEditorInLandscapeLocksTheOrientationUntilItCloses) {
    servePictures(2);
    openImageGroup(2);
    auto& application = pf::ui::Application::shared();
    // Device and interface orientations are named from opposite sides: a device in LandscapeLeft
    // shows a LandscapeRight interface.
    application.setDeviceOrientation(pf::DeviceOrientation::LandscapeLeft);
    settle();
    EXPECT_EQ(reader->interfaceOrientation(), pf::ui::InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(reader->headerView->btnNote->frame().x(), 568 - 50);
    EXPECT_EQ(reader->toolbar()->frame(), (pf::ui::Rect{0, 320 - 32, 568, 32}));
    // The footer follows the lower bar, so the page label's line stays on the screen.
    EXPECT_EQ(reader->footerView->bounds().size, (pf::ui::Size{568, 32}));
    const auto label = reader->footerView->labelPage->convertRectTo(reader->footerView->labelPage->bounds(), nullptr);
    // 6 points below the label's middle allow for the lower half of its text, which must not pass
    // the screen's bottom at 320.
    EXPECT_LE(label.midY() + 6, 320);
    pf::ui::tap(*reader->headerView->btnNote);
    settle(0.5);
    ASSERT_TRUE(reader->myNoteCreateCtrlView);
    EXPECT_TRUE(reader->myNoteCreateCtrlView->isLandscape);
    EXPECT_EQ(reader->myNoteCreateCtrlView->courseId.value_or(""), "101");
    EXPECT_TRUE(reader->btnClick);
    EXPECT_EQ(reader->supportedInterfaceOrientations(), static_cast<unsigned>(pf::ui::MaskLandscapeRight));
    // The mask now holds LandscapeRight alone, so turning the device upright must change nothing
    // until the editor is dismissed.
    application.setDeviceOrientation(pf::DeviceOrientation::Portrait);
    settle();
    EXPECT_EQ(reader->interfaceOrientation(), pf::ui::InterfaceOrientation::LandscapeRight);
    reader->myNoteCreateCtrlView->dismissViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(reader->btnClick);
    EXPECT_EQ(reader->supportedInterfaceOrientations(), static_cast<unsigned>(pf::ui::MaskAll));
    EXPECT_TRUE(reader->idleTimer);
}

TEST_F(ImageGroupReaderTest, AMemoryWarningKeepsOnlyTheCurrentImage) {
    servePictures(4);
    openArticle(4, 1);
    settle();
    // The neighbours must be loaded first, or the warning would have nothing to release.
    EXPECT_GT(loadedPhotos().size(), 1u);
    pf::ui::Application::shared().simulateMemoryWarning();
    // There is no settle before this check: the images have to be gone when the warning call
    // returns.
    EXPECT_EQ(loadedPhotos(), std::vector<std::size_t>{1});
    EXPECT_TRUE(reader->recycledPages().empty());
}

TEST_F(ImageGroupReaderTest, LeavingRestoresTheBarBelowAndFreesThePictures) {
    servePictures(2);
    openArticle(2);
    settle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(below->navigationItem().backBarButtonItem);
    // The test still owns the reader, so leaving the stack alone does not empty the image cache.
    EXPECT_GT(pf::ui::Photo::memoryCacheCount(), 0u);
    // The weak pointer shows whether the fixture held the last reference. A timer or observer
    // owning the reader would keep it alive, and its images in the cache.
    std::weak_ptr<ImageGroupReader> gone = reader;
    reader.reset();
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(pf::ui::Photo::memoryCacheCount(), 0u);
}

}  // namespace
