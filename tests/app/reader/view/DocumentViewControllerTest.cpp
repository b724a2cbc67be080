// The PDF reading screen on the sample course document, on the manual clock: the resume page,
// the footer's page label and slider, the end-of-document toasts, the furthest page, the fading
// controls, the note switch, the embedded layout and its hand-over, the backs, the buttons by
// orientation, a file that cannot be opened, and a person reading it through.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/YOAUserObject.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/reader/ReaderTestSupport.h"
#include "tests/support/Shots.h"

using namespace reader_test;

namespace {

using Texts = std::vector<std::string>;
// The same number is written out in the resume key strings below, so the two have to change
// together.
constexpr std::int64_t kUser = 9001;

class DocumentViewControllerTest : public ReaderFixture {
protected:
    // The user is stored before any test makes a screen, because the resume key contains the
    // user's id.
    void SetUp() override {
        ReaderFixture::SetUp();
        YOAUserObject user;
        user.userID = kUser;
        pf::UserDefaults::standard().set("userObject", pf::Value(pf::archivedData(user)));
        // Records three notifications in one list, so a test can check their order as well as
        // their presence. An entry is the name, followed by the command if the notification
        // carries one: "DocumentCtrl_msgCenter popResourceCtrl", but plain
        // "backToPlayDocumentMini".
        for (const char* name : {DocumentViewController::kMsgCenter, DocumentViewController::kBackToPlayDocumentMini,
                                 DocumentViewController::kCourseProcessChange})
            pf::NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [this](const pf::Notification& n) {
                const pf::Value* key = n.userInfo.get(DocumentViewController::kMsgCenterKey);
                posted.push_back(n.name + (key ? " " + key->toText() : ""));
            });
    }
    // The observer captures this fixture, so it is removed first; the screen is then released
    // while the base fixture's window and services still exist.
    void TearDown() override {
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        screen.reset();
        ReaderFixture::TearDown();
    }
    // Only creates the screen and does not load its view, so a test can still set isFromCourseCtrl
    // or isMiniShowMode before the layout depends on them. The course id goes in as text and the
    // other ids as numbers.
    std::shared_ptr<DocumentViewController> make(const std::filesystem::path& file = kSample) {
        screen = DocumentViewController::create(pf::Value::object({{"fileTitle", "课程讲义"},
                                                                   {"path", file.string()},
                                                                   {"courseId", "101"},
                                                                   {"catalogId", 11},
                                                                   {"documentId", 7101}}));
        return screen;
    }
    std::shared_ptr<DocumentViewController> present(const std::filesystem::path& file = kSample) {
        make(file);
        host->presentViewController(screen, false);
        settle();
        return screen;
    }
    // The key is spelled out instead of taken from getKey_ReadPost(), so a change of its format,
    // which would lose readers' stored pages, fails these tests.
    static void storeResumePage(const pf::Value& page) { pf::UserDefaults::standard().set("user=9001,documentID=7101", page); }
    static std::optional<pf::Value> resumePage() { return pf::UserDefaults::standard().object("user=9001,documentID=7101"); }
    std::string pageLabel() const { return screen->viewFooter->labelPage->text(); }
    // The records add up over a test, so each comparison names every toast shown so far, not just
    // the newest.
    Texts toasts() const {
        Texts out;
        for (const auto& record : pf::ui::ToastCenter::shared().records()) out.push_back(record.text);
        return out;
    }
    // On the 320 wide screen, x = 300 turns forward and x = 20 turns back, while the taps at 160
    // elsewhere toggle the controls. The wait lets the page turn finish.
    void tapEdge(bool right) {
        tapAt({right ? 300.0 : 20.0, 300});
        settle(0.4);
    }

    std::shared_ptr<DocumentViewController> screen;
    Texts posted;
};

TEST_F(DocumentViewControllerTest, TheFieldsComeFromTheOpenersMapAndTheResumeKeyNamesUserAndDocument) {
    make();
    EXPECT_EQ(screen->documentTitle, "课程讲义");
    EXPECT_EQ(screen->courseId, 101);
    EXPECT_EQ(screen->catalogId, 11);
    EXPECT_EQ(screen->documentId, 7101);
    EXPECT_EQ(screen->getKey_ReadPost(), "user=9001,documentID=7101");
    EXPECT_FALSE(screen->isFromCourseCtrl);
    EXPECT_EQ(screen->startPage, 1);
}

struct ResumeCase {
    const char* name;
    // Empty means that nothing was stored, which is a different case from a stored 0.
    std::optional<std::int64_t> stored;
    std::int64_t page;
};

class ResumePageTest : public DocumentViewControllerTest, public ::testing::WithParamInterface<ResumeCase> {};

// A stored page past the end (the document was replaced by a shorter one) opens on the last.
TEST_P(ResumePageTest, TheDocumentOpensOnTheStoredPageWithinItsPages) {
    // Must come before the screen is presented, since the page is read while it opens.
    if (GetParam().stored) storeResumePage(pf::Value(*GetParam().stored));
    present();
    EXPECT_EQ(screen->readerCtrl->currentPage(), GetParam().page);
    EXPECT_TRUE(screen->readerCtrl->contentViews().count(GetParam().page)) << "the page is drawn";
    EXPECT_EQ(pageLabel(), std::to_string(GetParam().page) + "页 / 12页");
    // The slider holds the page as a share of all pages, so page 5 stands at 5 / 12 and the last
    // page at 1.
    EXPECT_DOUBLE_EQ(screen->viewFooter->progressSlider->value(), GetParam().page / 12.0);
    EXPECT_EQ(screen->viewHeader->labelTitle->text(), "课程讲义");
    EXPECT_TRUE(screen->viewFooter->labelStudyTime->hidden());
    // Going back sends the reading report, whose current page is checked below.
    pf::ui::tap(*screen->viewHeader->btnBack);
    settle();
    const auto& sent = stub->requests();
    // Searched from the newest request backwards, so an earlier report to the same path cannot be
    // taken for the one sent on leaving.
    const auto report = std::find_if(sent.rbegin(), sent.rend(), [](const auto& request) {
        return request.path.ends_with("document/documentstat");
    });
    // Stops here when no report was sent, because the iterator is dereferenced next.
    ASSERT_NE(report, sent.rend());
    EXPECT_EQ(report->formValue("currentPage"), std::to_string(GetParam().page));
}

// Values below 1 open the first page and values above 12 the last; only "five" is used as stored.
INSTANTIATE_TEST_SUITE_P(Stored, ResumePageTest,
                         ::testing::Values(ResumeCase{"none", std::nullopt, 1}, ResumeCase{"zero", 0, 1},
                                           ResumeCase{"negative", -3, 1}, ResumeCase{"five", 5, 5},
                                           ResumeCase{"pastTheEnd", 20, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentViewControllerTest, TheFurthestPageStartsAtOneAndRisesWhenShown) {
    storeResumePage(pf::Value(5));
    // Loads the view without showing it. The stored page 5 must not count as looked at until the
    // screen is presented.
    make()->view();
    EXPECT_EQ(screen->maxLookPage, 1);
    host->presentViewController(screen, false);
    settle();
    EXPECT_EQ(screen->maxLookPage, 5);
}

TEST_F(DocumentViewControllerTest, PageChangesAreRememberedButSliderJumpsAreNot) {
    present();
    tapEdge(true);
    // A page turn writes the stored page and the screen's own currentPage() together.
    EXPECT_EQ(resumePage()->toInt(), 2);
    EXPECT_EQ(screen->currentPage(), 2);
    // 0.75 * 12 gives page 9. The delegate method is then called directly, as the footer does
    // after a drag.
    screen->viewFooter->progressSlider->setValue(0.75);
    screen->footerView_sliderDidChange(*screen->viewFooter, *screen->viewFooter->progressSlider);
    EXPECT_EQ(screen->readerCtrl->currentPage(), 9);
    EXPECT_EQ(pageLabel(), "9页 / 12页");
    // After the jump the viewer is on page 9 while the screen and the stored page stay on 2. The
    // two currentPage() methods therefore answer different questions; only the furthest page
    // follows the jump.
    EXPECT_EQ(resumePage()->toInt(), 2);
    EXPECT_EQ(screen->currentPage(), 2);
    EXPECT_EQ(screen->maxLookPage, 9);
    // 0.01 * 12 is 0.12, which is below the first page, so the jump is dropped and the viewer
    // stays where it was.
    screen->viewFooter->progressSlider->setValue(0.01);
    screen->footerView_sliderDidChange(*screen->viewFooter, *screen->viewFooter->progressSlider);
    EXPECT_EQ(screen->readerCtrl->currentPage(), 9);
}

TEST_F(DocumentViewControllerTest, TheEndToastsComeOnTheSecondTryAtAnEnd) {
    present();
    // Page 1 is open, so there is nothing to turn back to; this first try is silent and the second
    // one shows the toast.
    tapEdge(false);
    EXPECT_TRUE(toasts().empty());
    tapEdge(false);
    EXPECT_EQ(toasts(), (Texts{"已经是第一页"}));
    // A jump is no page change: the turn to the last page shows nothing, the try past it does.
    screen->readerCtrl->showDocumentPage(11);
    tapEdge(true);
    EXPECT_EQ(toasts(), (Texts{"已经是第一页"}));
    // Page 12 is already open now, so this is the try past the end.
    tapEdge(true);
    EXPECT_EQ(toasts(), (Texts{"已经是第一页", "已经是最后一页"}));
    const auto& last = pf::ui::ToastCenter::shared().records().back();
    EXPECT_EQ(last.position, pf::ui::ToastPosition::Bottom);
    EXPECT_EQ(last.duration, 1);
    EXPECT_EQ(last.host, screen->view().get());
}

TEST_F(DocumentViewControllerTest, ATapInTheMiddleFadesTheControlsOutAndIn) {
    present();
    tapAt({160, 300});
    // The flag changes at once, but the views are hidden only when the fade has ended, so right
    // after the tap the footer is still not hidden.
    EXPECT_TRUE(screen->controlsHidden());
    EXPECT_FALSE(screen->viewFooter->hidden());
    settle(0.3);
    EXPECT_TRUE(screen->viewFooter->hidden());
    EXPECT_TRUE(screen->viewHeader->hidden());
    tapAt({160, 300});
    settle(0.3);
    EXPECT_FALSE(screen->controlsHidden());
    EXPECT_FALSE(screen->viewHeader->hidden());
    // Hidden and alpha are separate states; a footer that is not hidden but still at alpha 0 would
    // be invisible, so both are checked.
    EXPECT_EQ(screen->viewFooter->alpha(), 1);
    EXPECT_EQ(screen->lastTouchTime(), 0);
}

TEST_F(DocumentViewControllerTest, TheNoteSwitchLeavesOnlyTheQuestionButtonAtTheNotesPlace) {
    // Set before presenting, because the header is arranged from it. The configuration is shared
    // by the whole process, so it is put back at the end; the checks between are EXPECT and do not
    // leave the test early.
    AppConfig::shareInstance().hiddenNote = true;
    present();
    EXPECT_TRUE(screen->viewHeader->btnNote->hidden());
    // The question button takes over the hidden note button's frame, which leaves no gap in the
    // header.
    EXPECT_EQ(screen->viewHeader->btnQuestion->frame(), screen->viewHeader->btnNote->frame());
    AppConfig::shareInstance().hiddenNote = false;
}

TEST_F(DocumentViewControllerTest, EmbeddedTheStripShowsTheFooterAndSwitchAndAsksForFullScreen) {
    make();
    // Has to be set before view() is first called, since loading the view chooses the embedded
    // layout.
    screen->isMiniShowMode = true;
    auto strip = screen->view();
    strip->setFrame({0, 20, 320, DocumentViewController::kMiniHeight});
    // Added as a plain subview, not presented: in this mode another page owns the place and the
    // size of the strip.
    host->view()->addSubview(strip);
    settle();
    EXPECT_EQ(strip->frame().height(), DocumentViewController::kMiniHeight);
    EXPECT_TRUE(screen->viewHeader->hidden());
    EXPECT_FALSE(screen->viewFooter->btnSwitch->hidden());
    // 270 in the 320 wide strip, against 300 in full screen; the difference makes room for the
    // switch button.
    EXPECT_EQ(screen->viewFooter->progressSlider->frame().width(), 320 - 10 - 40);
    EXPECT_FALSE(screen->readerCtrl->isJustFrame);
    tc::test::shot(*window, "pdf-reader-embedded");
    tapAt({160, 100});
    settle(0.3);
    EXPECT_TRUE(screen->viewFooter->hidden());
    // The header stays hidden in both directions here: the tap toggles the footer alone.
    EXPECT_TRUE(screen->viewHeader->hidden());
    tapAt({160, 100});
    settle(0.3);
    EXPECT_TRUE(screen->viewHeader->hidden());
    // The strip does not turn itself; it only posts the request and leaves the change to whoever
    // listens.
    pf::ui::tap(*screen->viewFooter->btnSwitch);
    EXPECT_EQ(posted, (Texts{"DocumentCtrl_msgCenter switchOrientation"}));
}

TEST_F(DocumentViewControllerTest, FullScreenTheSwitchIsHiddenAndTheSliderSpansTheFooter) {
    present();
    EXPECT_TRUE(screen->viewFooter->btnSwitch->hidden());
    // Full screen there is no switch beside the slider, so it is 30 wider than in the strip.
    EXPECT_EQ(screen->viewFooter->progressSlider->frame().width(), 300);
    EXPECT_TRUE(screen->readerCtrl->isJustFrame);
    EXPECT_FALSE(screen->viewHeader->hidden());
}

TEST_F(DocumentViewControllerTest, TheCoursePagesInstanceGoesBackToThePanel) {
    make();
    // Set before presenting, as it decides which way the back button leaves.
    screen->isFromCourseCtrl = true;
    host->presentViewController(screen, false);
    settle();
    pf::ui::tap(*screen->viewHeader->btnBack);
    // Checked without a wait: this way back closes at once, while the other one still needs its
    // animation. The single entry below also shows that no progress change is posted.
    EXPECT_FALSE(host->presentedViewController());
    EXPECT_EQ(posted, (Texts{"backToPlayDocumentMini"}));
}

TEST_F(DocumentViewControllerTest, AnyOtherInstanceLeavesAndTellsTheCoursePageInOrder) {
    present();
    pf::ui::tap(*screen->viewHeader->btnBack);
    // The progress change comes before the pop command, so a listener hears of the new progress
    // while the screen is still there.
    EXPECT_EQ(posted, (Texts{"CourseCenter_courseProcessChange", "DocumentCtrl_msgCenter popResourceCtrl"}));
    // Both notifications are out before the closing animation has run, so the screen is still
    // presented here and gone only after the wait.
    EXPECT_TRUE(host->presentedViewController());
    settle(0.4);
    EXPECT_FALSE(host->presentedViewController());
}

TEST_F(DocumentViewControllerTest, TheButtonsTakeTheirPlacesByOrientation) {
    present();
    // Portrait is 320 wide, so 270 and 220 are the same distances from the right edge, 50 and 100,
    // that are checked again after turning.
    EXPECT_EQ(screen->viewHeader->btnNote->frame().x(), 270);
    EXPECT_EQ(screen->viewHeader->btnQuestion->frame().x(), 220);
    pf::ui::Application::shared().setDeviceOrientation(pf::DeviceOrientation::LandscapeLeft);
    settle();
    const double width = screen->view()->bounds().width();
    EXPECT_EQ(width, 568);
    EXPECT_EQ(screen->viewHeader->btnNote->frame().x(), width - 50);
    EXPECT_EQ(screen->viewHeader->btnQuestion->frame().x(), width - 100);
    // The pages fill the turned screen, the page shown whole on it.
    ASSERT_TRUE(screen->readerCtrl);
    EXPECT_EQ(screen->readerCtrl->view()->frame(), screen->view()->bounds());
    auto page = screen->readerCtrl->contentViews().at(screen->readerCtrl->currentPage());
    // Brings the page's frames up to date after the turn; without it the conversion below could
    // measure the old layout.
    page->layoutIfNeeded();
    // Converted to the screen's coordinates, so any scaling and offset of the page inside the
    // viewer is included.
    const auto shown = page->pageImageView()->convertRectTo(page->pageImageView()->bounds(), screen->view().get());
    // On the wide screen the height is the limit: a page shown whole fills it and is centred
    // across. Half a point is allowed for rounding.
    EXPECT_NEAR(shown.height(), screen->view()->bounds().height(), 0.5);
    EXPECT_NEAR(shown.midX(), width / 2, 0.5);
}

TEST_F(DocumentViewControllerTest, AFileThatCannotBeOpenedKeepsTheBarsWithoutAViewer) {
    present(files.path() / "missing.pdf");
    EXPECT_FALSE(screen->readerCtrl);
    EXPECT_FALSE(screen->document);
    EXPECT_FALSE(screen->viewHeader->hidden());
    // The label starts from page 1 even when no page count is known.
    EXPECT_EQ(pageLabel(), "1页 / 0页");
    // The slider still works without a viewer behind it, so its callback has to return without
    // touching one or changing the label.
    screen->footerView_sliderDidChange(*screen->viewFooter, *screen->viewFooter->progressSlider);
    EXPECT_EQ(pageLabel(), "1页 / 0页");
}

TEST_F(DocumentViewControllerTest, APersonReadsTheSampleAndOpensTheNoteEditor) {
    present();
    // Texts are looked up among what is visible in the window, so the page label serves twice: for
    // the page number, and further down for whether the controls are showing.
    ASSERT_FALSE(pf::ui::findViewsByText(*window, "1页 / 12页").empty());
    {
        // The drag lives only inside these braces, so it is over before the wait. 200 of the 320
        // points to the left is enough to turn to page 2.
        pf::ui::ScrollDrag drag(screen->readerCtrl->theScrollView());
        drag.move(-200, 0);
    }
    settle(0.5);
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "2页 / 12页").empty());
    tc::test::shot(*window, "pdf-reader-full-screen");
    // Forward to page 3 and back to 2, so the label must be right after turns both ways.
    tapEdge(true);
    tapEdge(false);
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "2页 / 12页").empty());
    auto& slider = *screen->viewFooter->progressSlider;
    // The pan takes points of the window, so the track is converted from the slider's own
    // coordinates first.
    const auto track = slider.convertRectTo(slider.bounds(), window.get());
    // Dragging the thumb's centre to the middle of the track gives 0.5 * 12, page 6.
    pf::ui::pan(*window, {track.x() + slider.thumbRect().midX(), track.midY()}, {track.x() + track.width() * 0.5, track.midY()});
    settle();
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "6页 / 12页").empty());
    // Three seconds after opening the controls fade by themselves; a tap brings them back, another
    // hides them again.
    settle(1);
    EXPECT_TRUE(pf::ui::findViewsByText(*window, "6页 / 12页").empty());
    tapAt({160, 300});
    settle(0.3);
    EXPECT_FALSE(pf::ui::findViewsByText(*window, "6页 / 12页").empty());
    tapAt({160, 300});
    settle(0.3);
    EXPECT_TRUE(pf::ui::findViewsByText(*window, "6页 / 12页").empty());
    // The controls are hidden at this point and have to be brought back before the note button can
    // be tapped.
    tapAt({160, 300});
    settle(0.3);
    pf::ui::tap(*screen->viewHeader->btnNote);
    settle(0.5);
    // The cast gives null for any other kind of screen, and the assertion then stops before the
    // fields are read.
    auto editor = std::dynamic_pointer_cast<AddNoteView>(screen->presentedViewController());
    ASSERT_TRUE(editor);
    // The screen keeps the presented editor in its own field, and both must be the same object.
    EXPECT_EQ(editor, screen->myNoteCreateCtrlView);
    // The editor holds the course id as text, although the reading screen keeps it as a number.
    EXPECT_EQ(editor->courseId, "101");
    EXPECT_EQ(editor->catalogId, 11);
    EXPECT_TRUE(editor->isFromDoc);
    EXPECT_FALSE(editor->isLandscape);
}

TEST_F(DocumentViewControllerTest, TheQuestionButtonOpensANewQuestion) {
    present();
    pf::ui::tap(*screen->viewHeader->btnQuestion);
    settle(0.5);
    // The same button row opens a different editor here; the cast tells the two kinds apart.
    auto editor = std::dynamic_pointer_cast<MyQACreateCtrl>(screen->presentedViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->type, 1);
    EXPECT_EQ(editor->courseId, "101");
    EXPECT_TRUE(editor->isFromDoc);
}

}  // namespace
