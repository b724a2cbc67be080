// The sample course's page against the loopback devserver, signed in as the sample learner, driven
// as a person would: a PDF tapped in the catalogue shows the preview, downloads and opens in the
// panel, goes full screen and comes back in a fresh reader; an exercise tapped opens the practice
// panel, is started, answered and handed in, shows its result and leaves the panel refreshed; the
// download buttons of the rows turn their cells' states. Real sockets and the real clock: every
// wait is bounded.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/reader/view/DocumentViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/CoursePageWorld.h"

namespace {

// Each of these must have a typed row in the sample course's catalogue, because the helpers find
// rows by id and not by position.
constexpr std::int64_t kPdf = 7101, kExercise = 5101, kCourseResourcesLoopbackLesson = 5003;

// Drives the page through its catalogue table and then reads the panel's state from the page's own
// fields. The helpers that look up a row, a cell or the reader do so afresh at each call, so they
// can be polled inside waitFor while the page swaps its contents.
class CourseResourcesLoopback : public tc::test::CoursePageWorld {
protected:
    void SetUp() override {
        CoursePageWorld::SetUp();
        open();
    }
    CourseMainTableView& table() const { return *page->tableViewCourseMain; }
    // Searches the sections' row models and not the cells, so a row far out of view is found too.
    // A row whose Type tests false is passed over even when its id matches. On a miss the failure
    // is recorded but the test runs on with the first row's path.
    pf::ui::IndexPath pathOf(std::int64_t id) const {
        for (int section = 0; section < table().numberOfSections(); ++section) {
            const auto& rows = table().rowsOfSection(section);
            for (std::size_t row = 0; row < rows.size(); ++row)
                if (rows[row]->Id == id && rows[row]->Type) return {section, static_cast<int>(row)};
        }
        ADD_FAILURE() << "no row for " << id;
        return {0, 0};
    }
    // Scrolls without animation, so the row is in place before the tap. A failed ASSERT here
    // returns from this helper only; the calling test goes on to its next line.
    void tapRow(std::int64_t id) {
        const auto path = pathOf(id);
        table().scrollToRowAtIndexPath(path, pf::ui::TableViewScrollPosition::Middle, false);
        ASSERT_TRUE(table().tapRow(path));
    }
    // Scrolls first so that the table has a cell for the row. The result is null when there is no
    // cell or when it is of another class, so callers check it before use.
    std::shared_ptr<CourseMainResourseCell> cell(std::int64_t id) {
        const auto path = pathOf(id);
        table().scrollToRowAtIndexPath(path, pf::ui::TableViewScrollPosition::Middle, false);
        return std::dynamic_pointer_cast<CourseMainResourseCell>(table().cellForRowAtIndexPath(path));
    }
    // Null while the panel shows anything other than a document reader, such as the loading
    // preview. That makes it usable as the condition to wait for.
    std::shared_ptr<DocumentViewController> embedded() const {
        return std::dynamic_pointer_cast<DocumentViewController>(page->currentResourseScreen);
    }
    // Once the panel has settled its close button is tapped; the points reminder it may bring is confirmed.
    void closePanel() {
        ASSERT_TRUE(waitFor([&] { return !page->closeBtn->hidden(); })) << "the panel settles";
        // The tap returns the view it landed on. Comparing that with the button catches an overlay
        // that swallows the touch, which would otherwise surface only as a panel that stays open.
        auto* landed = pf::ui::tap(*page->closeBtn);
        ASSERT_EQ(landed, page->closeBtn.get()) << (landed ? landed->className() : "nothing");
        pf::RunLoop::main().runFor(1.0);
        // The reminder may not come, and cAlert alone does not prove it is on screen, so its view
        // must also have a superview before its button is pressed.
        if (auto reminder = page->cAlert; reminder && reminder->view()->superview()) pf::ui::tap(*reminder->button);
        pf::RunLoop::main().runFor(0.5);
    }
};

TEST_F(CourseResourcesLoopback, APdfTappedDownloadsOpensInThePanelAndGoesFullScreenAndBack) {
    tapRow(kPdf);
    // Read straight after the tap with no wait, so the preview has to be up by the time tapRow
    // returns.
    ASSERT_TRUE(page->currentResourseView);
    EXPECT_EQ(page->currentResourseView->className(), "CourseLoadingTipView");
    ASSERT_TRUE(waitFor([&] { return embedded() != nullptr; }));
    ASSERT_TRUE(task(kPdf));
    // Status 2 is a finished download. The checks that follow tie the reader to that task: the
    // file it shows exists and is the one the task saved.
    EXPECT_EQ(task(kPdf)->status, 2);
    EXPECT_TRUE(std::filesystem::is_regular_file(embedded()->filePath));
    EXPECT_EQ(embedded()->filePath, task(kPdf)->localPath);
    EXPECT_TRUE(embedded()->isMiniShowMode);

    // Keeping the first reader alive makes the later identity check sound: a new reader cannot be
    // given the address of one that still exists.
    auto first = embedded();
    pf::ui::tap(*first->viewFooter->btnSwitch);
    std::shared_ptr<DocumentViewController> full;
    // The full-screen reader is presented over the page and not pushed, so it is looked for as the
    // presented controller.
    ASSERT_TRUE(waitFor([&] {
        full = std::dynamic_pointer_cast<DocumentViewController>(nav->presentedViewController());
        return full != nullptr;
    }));
    EXPECT_TRUE(full->isFromCourseCtrl);
    EXPECT_EQ(full->documentId, kPdf);
    pf::ui::tap(*full->viewHeader->btnBack);
    // A non-null reader is not enough, since the old one would satisfy that at once; the wait ends
    // only when a different object sits in the panel.
    ASSERT_TRUE(waitFor([&] { return embedded() && embedded() != first; }));
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_EQ(embedded()->filePath, task(kPdf)->localPath);
    closePanel();
    // Id 0 means that no resource is open in the panel.
    EXPECT_EQ(page->currentResourseId, 0);
}

TEST_F(CourseResourcesLoopback, AnExerciseIsStartedAnsweredAndHandedInAndThePanelShowsTheResult) {
    tapRow(kExercise);
    // The practice panel can exist before its status is known, so the wait covers both; the texts
    // and buttons read next depend on that answer.
    ASSERT_TRUE(waitFor([&] { return page->preView && page->preView->exerciseStatus.has_value(); }));
    EXPECT_EQ(page->preView->labelPraticeCount->text(), "共5题");
    ASSERT_TRUE(waitFor([&] { return !page->preView->btnEnterStudy->hidden(); }));
    pf::ui::tap(*page->preView->btnEnterStudy);
    std::shared_ptr<AnswerViewController> answer;
    // The answer screen can be on top before its questions have loaded, and the option's cell can
    // be reached only once they are there.
    ASSERT_TRUE(waitFor([&] {
        answer = std::dynamic_pointer_cast<AnswerViewController>(nav->topViewController());
        return answer && !answer->questionDic.empty();
    }));
    EXPECT_EQ(answer->unitResourceId, std::optional<std::int64_t>(kExercise));
    auto web = answer->questionScrollView->cellAt(2)->textView(0);  // the first question's second option
    // The option is chosen as the web view reports a touch, by a start message and then an end
    // message. The run loop turns after each so that the first is handled before the second.
    for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
        web->simulateNavigation(url);
        pf::RunLoop::main().runFor(0.1);
    }
    ASSERT_TRUE(waitFor([&] { return answer->answerCount == 1; }));
    // Handing in asks for confirmation first. The alert's button is found by its title, so the
    // space inside the title has to match.
    answer->questionCardCommitAnswer();
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("确 定"));
    // The result screen may be pushed or presented; either counts. For the same reason the way
    // back below both dismisses and pops.
    ASSERT_TRUE(waitFor([&] {
        return std::dynamic_pointer_cast<ScoreStatisticsViewController>(nav->topViewController()) ||
               std::dynamic_pointer_cast<ScoreStatisticsViewController>(nav->presentedViewController());
    }));
    // Back on the page, the news that the exercise is finished (which the result screen's way back
    // sends) refreshes the panel from the server.
    nav->dismissViewControllerAnimated(false);
    nav->popToViewController(page.get(), false);
    pf::NotificationCenter::defaultCenter().post(CourseMainViewController::kPracticeFinished);
    // Status 2 is a finished exercise: the button to start gives way to the one for looking back
    // over the answers.
    ASSERT_TRUE(waitFor([&] { return page->preView->exerciseStatus == std::optional<std::int64_t>(2); }));
    EXPECT_TRUE(page->preView->btnEnterStudy->hidden());
    EXPECT_FALSE(page->preView->btnLookBack->hidden());
}

TEST_F(CourseResourcesLoopback, DownloadButtonsTurnTheCellsStates) {
    auto row = cell(kCourseResourcesLoopbackLesson);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->resourseId, kCourseResourcesLoopbackLesson);
    // State -1 is what the cell shows before its download has been asked for; 2 is the downloaded
    // state.
    EXPECT_EQ(row->circleProcessView->downloadState, -1);
    auto* landed = pf::ui::tap(*row->circleProcessView->btnDownload);
    ASSERT_EQ(landed, row->circleProcessView->btnDownload.get()) << (landed ? landed->className() : "nothing");
    ASSERT_FALSE(row->userInteractionEnabled) << "the tap reached the cell, which locks for a second";
    // The text after the condition is evaluated only when the wait has failed, so it reports the
    // status at the end of the wait and not at its start.
    ASSERT_TRUE(waitFor([&] { return task(kCourseResourcesLoopbackLesson) && task(kCourseResourcesLoopbackLesson)->status == 2; }))
        << "the lesson's task ends downloaded, its status now "
        << (task(kCourseResourcesLoopbackLesson) ? task(kCourseResourcesLoopbackLesson)->status : -1);
    // The task's status and the cell's picture of it are checked apart, as a finished task does
    // not prove that the row was redrawn. The cell is fetched again on each poll because the table
    // may have replaced it.
    ASSERT_TRUE(waitFor([&] {
        auto shown = cell(kCourseResourcesLoopbackLesson);
        return shown && shown->circleProcessView->downloadState == 2;
    })) << "the lesson's cell shows it downloaded";
    EXPECT_FALSE(cell(kCourseResourcesLoopbackLesson)->sizeLabel->hidden());

    // This waits on the cell that was tapped, not on a fresh one, since the lock was seen on that
    // very object.
    ASSERT_TRUE(waitFor([&] { return row->userInteractionEnabled; })) << "the tapped row unlocks";

    auto pdf = cell(kPdf);
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->resourseId, kPdf);
    EXPECT_EQ(pdf->circleProcessView->downloadState, -1);
    landed = pf::ui::tap(*pdf->circleProcessView->btnDownload);
    ASSERT_EQ(landed, pdf->circleProcessView->btnDownload.get()) << (landed ? landed->className() : "nothing");
    ASSERT_FALSE(pdf->userInteractionEnabled) << "the tap reached the PDF's cell";
    ASSERT_TRUE(waitFor([&] { return task(kPdf) != nullptr; })) << "the PDF's task is added";
    // The task was seen to exist just before, so the failure message can read its status.
    ASSERT_TRUE(waitFor([&] {
        auto shown = cell(kPdf);
        return shown && shown->circleProcessView->downloadState == 2;
    })) << "the PDF's cell shows it downloaded, its task's status now " << task(kPdf)->status;
    // Unlike a tap on the row, which opens the resource in the panel, the row's download button
    // leaves the panel empty.
    EXPECT_EQ(page->currentResourseId, 0) << "a download opens nothing";
}

}  // namespace
