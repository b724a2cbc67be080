// The course page: what it builds, the hours and points answers, the first-appearance replay of
// the offline queue, its teardown, the tabs, the header folding with the lists, the two layouts
// and the panel's orientation.
#include <gtest/gtest.h>

#include <numbers>

#include "app/account/ZAVIRO.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/discuss/view/MyQACreateViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;

namespace {

// The course as a list would hand it over. Its 4 hours, 0 gained and optional mark differ on
// purpose from the hours answer of 2, 1 and required, so a refill from that answer can be seen.
std::shared_ptr<CourseListEntity> course7() {
    auto record = std::make_shared<CourseListEntity>();
    record->CourseId = 7;
    record->CourseTitle = "安全生产";
    record->CourseHour = 4;
    record->UserHour = 0;
    record->IsRequired = 0;
    record->Summary = "课程简介";
    return record;
}

// A study report for the offline queue. Its address is the one SetUp answers, so counting the
// requests to it shows whether the queue was replayed.
std::shared_ptr<OfflineDataObject> studyReport() {
    auto routine = std::make_shared<ApiRoutine>();
    routine->request->addParam(Value("tok"), "accessToken");
    routine->requestUrl = "v1/37/study/one";
    routine->resClassName = "ResponeActiveObject";
    return OfflineDataObject::offlineDataObjectWithApiRoutine(*routine, OfflineDataObject::kStudyTime);
}

// Holds the page inside a navigation controller, as several tests push a screen and come back. The
// page is read through its own views and sizes, so the expected positions are worked out from the
// current width, height and header height rather than fixed.
class CourseMainPageTest : public CourseFixture {
protected:
    // The catalogue, the hours and the learner's state are answered before a test opens the page.
    // The report's answer takes 0.2 s, long enough for a replay to be seen in progress.
    void SetUp() override {
        CourseFixture::SetUp();
        answerCourse(sampleCatalogue(), Value::list({state(1, 3)}));
        stub->on("POST", "/v1/37/study/one", StubAnswer::json(Value::object({{"Code", 0}})).after(0.2));
        OfflineDataManage::resetForTests();
    }
    void TearDown() override {
        // The screens go first, so that no page is left listening while the shared queue and
        // downloads are reset.
        nav.reset();
        page.reset();
        OfflineDataManage::resetForTests();
        QLDownloadManage::resetForTests();
        CourseFixture::TearDown();
    }
    // The course is set before the page becomes the window's root, because its view is built and
    // loaded for that course. Pass 0 seconds to see the page before any answer has arrived.
    void open(std::shared_ptr<CourseListEntity> record = course7(), double seconds = 0.5) {
        page = pf::fw::makeBoard<CourseMainViewController>();
        page->setEntity(std::move(record));
        nav = std::make_shared<pf::ui::NavigationController>(page);
        window->setRootViewController(nav);
        settle(seconds);
    }
    double width() const { return page->view()->bounds().size.width; }
    double height() const { return page->view()->bounds().size.height; }
    double hh() const { return page->headerView->frame().size.height; }
    // Sets one exact offset and reports it to the page by hand, so the thresholds can be tested a
    // point at a time. The header's animation still needs a `settle` afterwards.
    void pull(pf::ui::ScrollView& list, double y) {
        list.setContentOffset({0, y});
        page->scrollHeaderView(&list);
    }

    std::shared_ptr<CourseMainViewController> page;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(CourseMainPageTest, BuildsOnTheCatalogueTab) {
    open();
    EXPECT_EQ(page->curListTag, CourseMainViewController::kCatalogue);
    EXPECT_EQ(page->displayType, CourseMainViewController::kNormal);
    // The four pages lie side by side as brief, catalogue, discussion and notes. Tabs count from
    // 1, so tab n starts at n - 1 widths and the catalogue, tab 2, at one width.
    EXPECT_EQ(page->scrollView->contentOffset().x, width());
    EXPECT_EQ(page->scrollView->contentSize().width, 4 * width());
    // Segment buttons are numbered 200 plus the tab, with the segment view's own offset on top.
    EXPECT_EQ(page->segmentView->selectBtnTag, 202 + QLSegmentView::kTagOffset);
    EXPECT_TRUE(page->closeBtn->hidden());
    EXPECT_TRUE(page->statusBgView->hidden());
    EXPECT_FALSE(page->getCurrentStudyResource());
    EXPECT_EQ(page->currentResourseId, 0);
    EXPECT_FALSE(page->isMiniShowMode);
    // The navigation bar is transparent while the header is unfolded; the two swap their alpha
    // when the header folds.
    EXPECT_EQ(page->navigationView()->alpha(), 0);
    EXPECT_EQ(page->tableViewCourseMain->frame().origin.x, width());
    EXPECT_EQ(page->noteView->frame().origin.x, 3 * width());
    EXPECT_EQ(page->questionctrl->view()->frame().origin.x, 2 * width());
    EXPECT_EQ(page->tableViewCourseMain->numberOfSections(), 2);
    EXPECT_EQ(page->noteView->courseId, "7");
}

TEST_F(CourseMainPageTest, HoursAnswerRefillsTheRecordAndTheHeader) {
    open();
    // The course was opened with 4 hours and 0 gained. The answer replaces them with 2 and 1, so
    // the bar covers half the header.
    EXPECT_DOUBLE_EQ(page->entity->CourseHour.value_or(0), 2);
    EXPECT_DOUBLE_EQ(page->entity->UserHour.value_or(0), 1);
    EXPECT_EQ(page->entity->IsRequired, 1);
    EXPECT_DOUBLE_EQ(page->headerView->viewRealProgress->frame().size.width, width() / 2);
    EXPECT_EQ(page->headerView->imageViewXuanXiuOrBiXiu->image()->name(), "course_required");

    stub->clearRules();
    stub->on("POST", path("course/getusercoursehour"),
             StubAnswer::envelope(Value::object({{"CourseId", 7}, {"CourseHour", 2}, {"UserHour", 2}, {"IsRequired", 0}})));
    answerCourse(sampleCatalogue(), Value::list({}));
    // The notification makes the page ask for the hours again; 2 of 2 then fill the bar, and the
    // mark turns back to optional.
    pf::NotificationCenter::defaultCenter().post(CourseMainViewController::kProcessChange);
    settle();
    EXPECT_DOUBLE_EQ(page->headerView->viewRealProgress->frame().size.width, width());
    EXPECT_EQ(page->entity->IsRequired, 0);
}

// The hours answer carries the learner's hours; a record without the course's id leaves the
// page on the course it was opened for.
TEST_F(CourseMainPageTest, AnHoursAnswerWithoutTheCourseKeepsThePagesCourse) {
    stub->clearRules();
    stub->on("POST", path("course/getusercoursehour"),
             StubAnswer::envelope(Value::object({{"CourseHour", 2}, {"UserHour", 1}, {"IsRequired", 1}})));
    answerCourse(sampleCatalogue(), Value::list({}));
    // An absent CourseId must not be copied over the page's own: later requests are built from it,
    // and losing it would break each reload.
    open();
    EXPECT_DOUBLE_EQ(page->entity->UserHour.value_or(0), 1);
    pf::fw::TipCenter::shared().clearRecords();
    // The count is taken first because opening has already asked for the catalogue; the change of
    // the queue should add exactly one request.
    const std::size_t asked = stub->count(path("7/course/catalogall"));
    pf::NotificationCenter::defaultCenter().post(OfflineDataManage::kArrayChangeNotification);
    settle();
    EXPECT_EQ(page->entity->CourseId, 7);
    EXPECT_EQ(stub->count(path("7/course/catalogall")), asked + 1);
    for (const auto& tip : pf::fw::TipCenter::shared().records()) EXPECT_NE(tip.text, CourseMainTableView::kCourseErrorTip);
}

TEST_F(CourseMainPageTest, PointsReminderOnlyForEarnedPointsNotYetTold) {
    struct Case {
        const char* earned;
        const char* told;
        bool shown;
    } const cases[] = {{"1", "0", true}, {"1", "1", false}, {"0", "0", false}};
    // A new page is opened for each case, so a reminder left by an earlier case cannot be taken
    // for this one's.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.earned) + c.told);
        open();
        stub->clearRules();
        stub->on("POST", path("point/checkcoursepoint"),
                 StubAnswer::envelope(Value::object({{"Point", "6"}, {"HasGetPoint", c.earned}, {"HasReminded", c.told}})));
        // Asked directly, since the case's answer is registered only after the page has opened.
        page->coursePointRemainModel->getCoursePointRemain(std::string("7"));
        settle(0.6);
        EXPECT_EQ(page->cAlert != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(page->cAlert->point, "6");
            EXPECT_EQ(page->cAlert->courseId, "7");
            EXPECT_TRUE(page->cAlert->view()->isDescendantOf(page->view().get()));
            // The reminder is confirmed and given 0.6 s to leave before the next case opens its
            // page.
            pf::ui::tap(*page->cAlert->button);
            settle(0.6);
        }
        // The course's answers were cleared above, and the next round needs them to open the page.
        answerCourse(sampleCatalogue(), Value::list({}));
    }
}

TEST_F(CourseMainPageTest, FirstAppearanceReplaysTheQueue) {
    // The report is queued before the page opens, because the queue is looked at on the first
    // appearance.
    OfflineDataManage::sharedInstance()->addOfflineData(studyReport());
    open(course7(), 0.2);
    EXPECT_TRUE(stub->requestsTo("/v1/37/study/one").empty());
    // Nothing is sent at 0.2 s and the replay is running at 0.31 s. Its answer takes 0.2 s, so at
    // this moment the request is still out and the indicator, title and remaining count of 1 can
    // be read.
    settle(0.11);
    EXPECT_FALSE(page->indicatorView->hidden());
    EXPECT_EQ(page->navigationView()->m_titleLabel()->text(), CourseMainViewController::kSyncTitle);
    EXPECT_EQ(page->notSynchroNums, 1);
    settle(1);
    EXPECT_EQ(stub->requestsTo("/v1/37/study/one").size(), 1u);
    EXPECT_TRUE(page->indicatorView->hidden());
    EXPECT_EQ(page->navigationView()->m_titleLabel()->text(), "安全生产");

    // A second report is queued and the page appears again after another screen is popped. The
    // request count stays at 1: coming back does not start a replay.
    OfflineDataManage::sharedInstance()->addOfflineData(studyReport());
    auto pushed = pf::fw::makeBoard<BaseViewController>();
    nav->pushViewController(pushed, false);
    settle(0.5);
    nav->popViewControllerAnimated(false);
    settle(1);
    EXPECT_EQ(stub->requestsTo("/v1/37/study/one").size(), 1u);
}

// Each case removes one condition for a replay: the network, a queued report, or an idle queue.
// The page must then keep the course's title and show no indicator.
TEST_F(CourseMainPageTest, NoReplayOfflineEmptyOrAlreadyRunning) {
    struct Case {
        const char* name;
        bool online;
        int queued;
        bool running;
    } const cases[] = {{"offline", false, 1, false}, {"nothing queued", true, 0, false}, {"running", true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the status as well as the entries, so the forced kReplaying of one case cannot
        // reach another.
        OfflineDataManage::resetForTests();
        for (int i = 0; i < c.queued; ++i) OfflineDataManage::sharedInstance()->addOfflineData(studyReport());
        if (c.running) OfflineDataManage::sharedInstance()->status = OfflineDataManage::kReplaying;
        // Set before opening, as the first appearance is when the network is consulted.
        online(c.online);
        open();
        EXPECT_TRUE(page->indicatorView->hidden());
        EXPECT_EQ(page->navigationView()->m_titleLabel()->text(), "安全生产");
        online(true);
    }
}

TEST_F(CourseMainPageTest, ReleasedPageHearsNothing) {
    // The answer is due after 2 s while the page is let go after 0.5 s, so it arrives when the
    // page has gone.
    stub->on("POST", path("course/getusercoursehour"), StubAnswer::envelope(Value::object({{"CourseHour", 9}})).after(2));
    open();
    // Watches the page without owning it. The window, the navigation controller and the fixture
    // each hold it directly or through another, so all three must let go below.
    std::weak_ptr<CourseMainViewController> weak = page;
    window->setRootViewController(nullptr);
    nav.reset();
    page.reset();
    settle(3);
    // Still alive here would mean that the pending request, a timer or an observer holds a strong
    // reference to the page.
    EXPECT_TRUE(weak.expired());
    // Both notifications are ones the page listens to. Posting them now checks that its observers
    // went with it, since a remaining one would run on a released object.
    pf::NotificationCenter::defaultCenter().post(CourseMainViewController::kProcessChange);
    pf::NotificationCenter::defaultCenter().post(OfflineDataManage::kArrayChangeNotification);
    settle();
}

TEST_F(CourseMainPageTest, ContinueBarForASignedInLearnerWithAStoredResource) {
    open(course7(), 0);
    EXPECT_TRUE(page->continueStudyView->hidden()) << "hidden until the last resource is known";
    settle(0.5);
    // The bar is checked after a return from another screen, when the page appears again with the
    // last resource known.
    nav->pushViewController(pf::fw::makeBoard<BaseViewController>(), false);
    settle(0.5);
    nav->popViewControllerAnimated(false);
    settle(0.5);
    EXPECT_FALSE(page->continueStudyView->hidden());
    EXPECT_EQ(page->continueTitleLabel->text(), "视频二");

    // The stored resource is the same as before, so the visitor mode alone is what keeps the bar
    // hidden.
    VisitConfig::sharedInstance().setIsVisit(true);
    open();
    nav->pushViewController(pf::fw::makeBoard<BaseViewController>(), false);
    settle(0.5);
    nav->popViewControllerAnimated(false);
    settle(0.5);
    EXPECT_TRUE(page->continueStudyView->hidden());
}

TEST_F(CourseMainPageTest, TheContinueBarShowsOnlyOnTheCatalogueTab) {
    open();
    nav->pushViewController(pf::fw::makeBoard<BaseViewController>(), false);
    settle(0.5);
    nav->popViewControllerAnimated(false);
    settle(0.5);
    ASSERT_FALSE(page->continueStudyView->hidden());
    for (const std::int64_t tab : {CourseMainViewController::kBrief, CourseMainViewController::kDiscussion,
                                   CourseMainViewController::kNotes}) {
        // Leaving the catalogue must hide the bar and returning must bring it back with its title;
        // going back to the catalogue between the tabs tests each change on its own.
        page->qlSegmentSelectBtn(200 + tab);
        settle(0.5);
        EXPECT_TRUE(page->continueStudyView->hidden()) << "tab " << tab;
        page->qlSegmentSelectBtn(200 + CourseMainViewController::kCatalogue);
        settle(0.5);
        EXPECT_FALSE(page->continueStudyView->hidden());
        EXPECT_EQ(page->continueTitleLabel->text(), "视频二");
    }
}

TEST_F(CourseMainPageTest, TabsSwitchTheirPages) {
    open();
    // The record is emptied so that what follows counts from here. Choosing the tab already shown
    // must not load anything.
    stub->clearRecord();
    page->qlSegmentSelectBtn(202);
    settle(0.5);
    EXPECT_TRUE(stub->requests().empty());

    // Without a network the discussion tab is still selected and scrolled to; the learner gets a
    // tip in addition.
    online(false);
    pf::fw::TipCenter::shared().clearRecords();
    page->qlSegmentSelectBtn(203);
    settle(0.5);
    EXPECT_EQ(page->curListTag, CourseMainViewController::kDiscussion);
    EXPECT_EQ(page->scrollView->contentOffset().x, 2 * width());
    ASSERT_FALSE(pf::fw::TipCenter::shared().records().empty());
    EXPECT_EQ(pf::fw::TipCenter::shared().records().back().text, CourseMainViewController::kNoNetworkTip);
    online(true);

    page->qlSegmentSelectBtn(201);
    settle(0.5);
    EXPECT_EQ(page->scrollView->contentOffset().x, 0);
    EXPECT_EQ(page->courseBriefView->tableView_numberOfRowsInSection(page->courseBriefView.get(), 0), 1);

    // Coming from the brief, the catalogue is loaded afresh, unlike when the same tab was tapped
    // twice.
    stub->clearRecord();
    page->qlSegmentSelectBtn(202);
    settle(0.5);
    EXPECT_EQ(stub->requestsTo(path("7/course/catalogall")).size(), 1u);
}

// The offset in widths is rounded to the nearest page, and tabs count from 1: 0.4 rounds to 0 and
// gives tab 1, 0.6 gives tab 2, 2.49 gives tab 3 and 2.51 gives tab 4.
TEST_F(CourseMainPageTest, SwipeSelectsTheNearestPage) {
    open();
    struct Case {
        double x;
        std::int64_t tab;
    } const cases[] = {{0.4, 1}, {0.6, 2}, {2.49, 3}, {2.51, 4}, {1.0, 2}};
    for (const auto& c : cases) {
        page->scrollView->setContentOffset({c.x * width(), 0});
        // Cleared in each round, so the catalogue count after the loop speaks of the last case
        // alone, the move from tab 4 back to tab 2.
        stub->clearRecord();
        page->scrollViewDidEndDecelerating(page->scrollView.get());
        settle();
        EXPECT_EQ(page->curListTag, c.tab) << c.x;
        EXPECT_EQ(page->segmentView->selectBtnTag, c.tab + 200 + QLSegmentView::kTagOffset);
    }
    EXPECT_EQ(stub->requestsTo(path("7/course/catalogall")).size(), 1u);
    // The lists report their scrolling to the page as well. A list coming to rest must not be read
    // as a swipe between pages.
    page->scrollViewDidEndDecelerating(page->tableViewCourseMain.get());
    EXPECT_EQ(page->curListTag, 2);
}

TEST_F(CourseMainPageTest, HeaderFoldsAndReturnsWithTheListLockedMeanwhile) {
    open();
    auto& list = *page->tableViewCourseMain;
    // The threshold is strict: 30 leaves the header in place and 31 folds it.
    pull(list, 30);
    EXPECT_EQ(page->displayType, CourseMainViewController::kNormal);
    pull(list, 31);
    // The list is locked while the header moves; otherwise further scrolling would report new
    // offsets in the middle of the animation.
    EXPECT_FALSE(list.scrollEnabled);
    settle(0.6);
    EXPECT_TRUE(list.scrollEnabled);
    EXPECT_EQ(page->displayType, CourseMainViewController::kExpanded);
    EXPECT_EQ(page->segmentView->frame().origin.y, 64);
    // The folded navigation bar takes 64 and the tab bar 40, so the pages start at 104.
    EXPECT_EQ(page->scrollView->frame().origin.y, 104);
    // The fading outlasts the movement: the positions are final after 0.6 s, the alphas are
    // checked only after a longer wait.
    settle(1.6);
    EXPECT_EQ(page->headerView->alpha(), 0);
    EXPECT_EQ(page->navigationView()->alpha(), 1);

    // The way back has a threshold of its own, also strict: -10 keeps the header folded, -11
    // unfolds it. The gap between 30 and -10 keeps small movements from switching back and forth.
    pull(list, -10);
    EXPECT_EQ(page->displayType, CourseMainViewController::kExpanded);
    pull(list, -11);
    settle(0.6);
    EXPECT_EQ(page->displayType, CourseMainViewController::kNormal);
    EXPECT_EQ(page->segmentView->frame().origin.y, hh());
    // Unfolded, the pages get what the header and the 40-point tab bar leave.
    EXPECT_EQ(page->scrollView->frame().size.height, height() - hh() - 40);
    settle(1.6);
    EXPECT_EQ(page->headerView->alpha(), 1);
    EXPECT_EQ(page->navigationView()->alpha(), 0);

    // With a panel open the header is part of the panel's space, so even a pull of 200 neither
    // folds it nor locks the list.
    page->displayType = CourseMainViewController::kPanelOpen;
    pull(list, 200);
    EXPECT_TRUE(list.scrollEnabled);
    EXPECT_EQ(page->displayType, CourseMainViewController::kPanelOpen);
}

TEST_F(CourseMainPageTest, ExpandedPagesLeaveRoomForTheContinueBar) {
    open();
    // The layout reads the bar's hidden state when it runs, so showExpandView is called again
    // after each change.
    page->continueStudyView->setHidden(true);
    page->showExpandView();
    const double without = page->scrollView->frame().size.height;
    EXPECT_EQ(without, height() - 64 - 40);
    page->continueStudyView->setHidden(false);
    page->showExpandView();
    // The visible bar costs the pages another 40, which the notes page has to follow.
    EXPECT_EQ(page->scrollView->frame().size.height, without - 40);
    EXPECT_EQ(page->noteView->frame().size.height, without - 40);
    // The button's place is worked out from the shortened page: 15 above its bottom edge, so the
    // bar does not cover it. The ask button of the discussion follows the same sum.
    EXPECT_EQ(page->noteView->recordButton->frame().origin.y,
              without - 40 - page->noteView->recordButton->frame().size.height - 15);
    EXPECT_EQ(page->questionctrl->askButton->frame().origin.y,
              without - 40 - page->questionctrl->askButton->frame().size.height - 15);
}

TEST_F(CourseMainPageTest, PanelSwitchesBetweenItsSmallAndFullFrames) {
    open();
    auto panel = pf::ui::make<pf::ui::View>();
    // A plain view stands in for the open resource, because the page moves whatever
    // currentResourseView holds.
    page->currentResourseView = panel;
    page->isMiniShowMode = false;
    // Each call flips the mode. It starts as not small, so the first call gives the small frame,
    // the second the full one and the third the small one again.
    page->refreshOrientation();
    EXPECT_TRUE(page->isMiniShowMode);
    EXPECT_FALSE(page->closeBtn->hidden());
    EXPECT_FALSE(page->statusBgView->hidden());
    // The small panel begins below the 20-point status strip and ends with the header, hence the
    // header's height less 20.
    EXPECT_EQ(panel->frame(), (pf::ui::Rect{0, 20, width(), hh() - 20}));
    page->refreshOrientation();
    EXPECT_TRUE(page->closeBtn->hidden());
    // The full panel covers the whole page, status strip included, and the close button is hidden
    // for as long.
    EXPECT_EQ(panel->frame(), (pf::ui::Rect{0, 0, width(), height()}));
    page->refreshOrientation();
    EXPECT_FALSE(page->closeBtn->hidden());
    EXPECT_EQ(panel->frame(), (pf::ui::Rect{0, 20, width(), hh() - 20}));
}

// Two orientations, portrait and unknown, must give no rotation, so a device that reports nothing
// leaves the panel upright.
TEST_F(CourseMainPageTest, RotationsByOrientation) {
    using O = pf::ui::InterfaceOrientation;
    using T = pf::ui::AffineTransform;
    EXPECT_EQ(CourseMainViewController::getTransfrom(O::PortraitUpsideDown), T::rotation(-std::numbers::pi));
    EXPECT_EQ(CourseMainViewController::getTransfrom(O::LandscapeRight), T::rotation(std::numbers::pi / 2));
    EXPECT_EQ(CourseMainViewController::getTransfrom(O::LandscapeLeft), T::rotation(3 * std::numbers::pi / 2));
    EXPECT_EQ(CourseMainViewController::getTransfrom(O::Portrait), T::identity());
    EXPECT_EQ(CourseMainViewController::getTransfrom(O::Unknown), T::identity());
}

}  // namespace

// Stands after the unnamed namespace but can still use its fixture, being in the same translation
// unit. The tab is chosen first so that the ask button is tested as the learner reaches it.
TEST_F(CourseMainPageTest, TheDiscussionTabsAskButtonOpensThePostEditorForTheCourse) {
    open();
    page->qlSegmentSelectBtn(CourseMainViewController::kDiscussion);
    settle(0.5);
    ASSERT_TRUE(page->questionctrl && page->questionctrl->askButton);
    // The event is sent to the button itself, so the test depends on the button's action and not
    // on where the button lies.
    page->questionctrl->askButton->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    settle(0.5);
    auto editor = std::dynamic_pointer_cast<MyQACreateViewController>(page->myQACreateCtrlView);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->fromCourse);
    // A board id of 0 goes with fromCourse: the post belongs to the course, whose name stands in
    // as the board's title.
    EXPECT_EQ(editor->boardId, 0);
    EXPECT_EQ(editor->boardTitle, "安全生产");
    EXPECT_EQ(editor->courseId, "7");
    EXPECT_EQ(editor->catalogId, page->catalogId);
    EXPECT_TRUE(editor->textViewComment->isFirstResponder());
    // The editor is presented over the page rather than pushed, so the page stays the top of the
    // stack.
    EXPECT_EQ(nav->presentedViewController(), page->myQACreateCtrlView);
}

TEST_F(CourseMainPageTest, AVisitorAskingIsPromptedToSignInAndNoEditorOpens) {
    VisitConfig::sharedInstance().setIsVisit(true);
    open();
    // Called directly instead of through the button: the visitor check has to sit in the action,
    // before an editor is made.
    page->askQuestion();
    settle(0.5);
    EXPECT_FALSE(page->myQACreateCtrlView);
    EXPECT_TRUE(pf::ui::AlertCenter::shared().top());
}
