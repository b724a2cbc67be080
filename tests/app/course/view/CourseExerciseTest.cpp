// The course page's exercises: the practice panel held in its loading state for 0.8 s, the
// catalogue's question count, a status without total fixed and saved, the best result of a
// finished exercise, start, review and redo from the panel, a redo continued from the device, the
// answering hand-in, the result screen after "showScoreCtrl", the failure tips and the panel
// refreshed when the learner comes back.
#include <gtest/gtest.h>

#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/store/AnswerStateStore.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/course/CourseResourceSupport.h"
#include "tests/support/Shots.h"

using namespace course_test;

namespace {

// Status record served by the stub. DoneCount and CorrectCount are fixed, so a test varies only
// the status and the total. The default total equals the 5 that `choose` passes in; a test that
// must tell the two counts apart passes another total, such as 9 or 0.
Value status(std::int64_t value, std::int64_t total = 5) {
    return Value::object({{"Status", value}, {"TotalCount", total}, {"DoneCount", 5}, {"CorrectCount", 4}});
}

// Answer to the start request. It carries no time keys, which the start test relies on when it
// expects both second counters to be 0. The question ids are numbers here and reach the answering
// screen as strings.
Value startRecord() {
    return Value::object({{"SerialId", "S-1"},
                          {"Summary", "说明"},
                          {"PaperPart", Value::list({Value::object({{"Title", "一"}, {"QuestionIds", Value::list({11, 12})}})})}});
}

// Drives one exercise through the page. The order matters: register the stub answers, open the
// page, choose the exercise, then let time pass with `settle`, because choosing is what sends the
// status request. The page, its panel and the navigation stack are then read directly by the
// tests.
class CourseExerciseTest : public CourseResourceFixture {
protected:
    // The delay is in seconds. The default 0.2 is shorter than the panel's 0.8 s loading hold, so
    // with it the hold decides when the panel fills, not the answer.
    void answerStatus(const Value& record, double delay = 0.2) {
        stub->on("POST", path("7/exercise/status"), StubAnswer::envelope(record).after(delay));
    }
    void answerStart() { stub->on("POST", path("7/exercise/start"), StubAnswer::envelope(startRecord()).after(0.1)); }
    // 81 is the unitResourceId that ties the parts together: the status request, the cached models
    // and the AnswerStateStore entries in these tests all use it.
    void choose() { page->showResource(4, 81, dict("练习", 5)); }
    // Needs `choose` to have run, since it dereferences preView. The page keeps preView after the
    // panel is closed, so the label can still be read then.
    CoursePracticeMiniView& panel() const { return *page->preView; }
    // Gives an empty string when the label is absent, so a comparison fails with a readable
    // message instead of a crash.
    std::string countLabel() const { return panel().labelPraticeCount ? panel().labelPraticeCount->text() : std::string(); }
    // Searches the whole stack, not just its top, because in a review the question card lies above
    // the answering screen. Returns null when no answering screen was pushed.
    std::shared_ptr<AnswerViewController> answering() const {
        for (const auto& screen : nav->viewControllers())
            if (auto answer = std::dynamic_pointer_cast<AnswerViewController>(screen)) return answer;
        return nullptr;
    }
    // The practice panel open and refreshed for an exercise of the given status.
    void openWithStatus(std::int64_t value) {
        answerStatus(status(value));
        answerStart();
        open();
        choose();
        // One second outlasts both the 0.2 s answer and the 0.8 s hold, so the panel's buttons
        // already match the status when the helper returns.
        settle(1.0);
    }
};

// Covers both sides of the hold. An answer at 0.3 s is kept back: the label still reads loading at
// 0.85 s and has changed by 0.95 s. An answer at 1.0 s comes after the hold, so it is shown by
// 1.15 s without a further wait.
TEST_F(CourseExerciseTest, AnEarlyStatusWaitsForThe08SecondsAndALateOneShowsAtOnce) {
    struct Case {
        double answerAfter;
        double stillLoadingAt;  // seconds after the tap
        double shownBy;
    };
    for (const Case& c : {Case{0.3, 0.85, 0.95}, Case{1.0, 1.05, 1.15}}) {
        SCOPED_TRACE(c.answerAfter);
        // The record says 9 questions while the catalogue says 5, so the text checked below can
        // come only from the catalogue.
        answerStatus(status(1, 9), c.answerAfter);
        open();
        choose();
        ASSERT_TRUE(page->preView);
        EXPECT_EQ(page->currentResourseView, page->preView);
        settle(c.stillLoadingAt);
        EXPECT_EQ(countLabel(), "加载中");
        // `settle` takes a span rather than a moment, hence the difference: 0.95 - 0.85 leaves 0.1
        // s for the first case.
        settle(c.shownBy - c.stillLoadingAt);
        EXPECT_EQ(countLabel(), "共5题") << "the catalogue's count, not the record's";
        EXPECT_EQ(panel().exerciseStatus, std::optional<std::int64_t>(1));
        EXPECT_FALSE(panel().btnEnterStudy->hidden());
        EXPECT_EQ(panel().btnEnterStudy->titleForState(pf::ui::ControlStateNormal), std::optional<std::string>("继续上次练习"));
        EXPECT_EQ(stub->last(path("7/exercise/status")).formValue("unitResourceId"), std::optional<std::string>("81"));
        nav.reset();
        page.reset();
        // Clearing the rules drops the course's own answers too, so they are registered again
        // before the next round opens the page.
        stub->clearRules();
        answerCourse(resourceCatalogue(), Value::list({}));
    }
}

// Opened over the course header, the panel's blurred picture hides the header whole, and its
// title and count stand clear of the page's close button.
TEST_F(CourseExerciseTest, ThePanelCoversTheCourseHeaderAndItsTextsClearTheCloseButton) {
    openWithStatus(1);
    ASSERT_TRUE(page->preView);
    const pf::ui::View* screen = window.get();
    // The panel, the header and the close button sit in different views, so their rectangles are
    // brought into window coordinates before they are compared.
    const pf::ui::Rect shown = panel().convertRectTo(panel().bounds(), screen);
    const pf::ui::Rect header = page->headerView->convertRectTo(page->headerView->bounds(), screen);
    EXPECT_GE(shown.maxY(), header.maxY());
    ASSERT_EQ(panel().imageViewBg->subviews().size(), 1u);
    const auto& picture = *panel().imageViewBg->subviews().front();
    // Equality, not mere overlap: the picture has to fill the panel's rectangle exactly, or a
    // strip of the header could show beside it.
    EXPECT_EQ(picture.convertRectTo(picture.bounds(), screen), shown);
    const auto* blurred = dynamic_cast<const pf::ui::ImageView*>(&picture);
    ASSERT_TRUE(blurred && blurred->image());
    EXPECT_FALSE(page->closeBtn->hidden());
    const pf::ui::Rect close = page->closeBtn->convertRectTo(page->closeBtn->bounds(), screen);
    for (const auto* text : {panel().labelTitle.get(), panel().labelPraticeCount.get()})
        EXPECT_FALSE(close.intersects(text->convertRectTo(text->bounds(), screen))) << text->text();
    tc::test::shot(*window, "course_practice_panel");
}

TEST_F(CourseExerciseTest, AStatusWithoutTotalTakesTheCataloguesCountAndIsSaved) {
    openWithStatus(0);
    // The first visit was answered with a total of 5. The panel is closed and the exercise chosen
    // again so that a record with a total of 0 is met.
    answerStatus(status(0, 0));
    page->closeBtnPress();
    settle(0.5);
    choose();
    settle(1.0);
    auto stored = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    // The cached record belongs to one exercise, so the id has to be set before the cache is
    // loaded.
    stored->unitResourceId = 81;
    stored->loadCache();
    ASSERT_TRUE(stored->exerciseStatusData);
    EXPECT_EQ(stored->exerciseStatusData->TotalCount, std::optional<std::int64_t>(5));
}

// Status 2 means finished: the enter button gives way to the review button, and filling the panel
// sends one request for the best result.
TEST_F(CourseExerciseTest, AFinishedExerciseShowsItsBestResult) {
    openWithStatus(2);
    EXPECT_TRUE(panel().btnEnterStudy->hidden());
    EXPECT_FALSE(panel().btnLookBack->hidden());
    EXPECT_EQ(sent("7/exercise/getbestresult"), 1u);
}

// Follows the start answer into the answering screen: SerialId becomes exam_id, Summary becomes
// examInfo, and the ids 11 and 12 of the paper part become the strings in questionIdArr.
TEST_F(CourseExerciseTest, StartHandsTheAttemptToTheAnsweringScreen) {
    openWithStatus(0);
    pf::ui::tap(*panel().btnEnterStudy);
    settle(0.5);
    EXPECT_EQ(stub->last(path("7/exercise/start")).formValue("isStart"), std::optional<std::string>("true"));
    auto answer = answering();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isFromMiniLookBackScreen);
    EXPECT_EQ(answer->unitResourceId, std::optional<std::int64_t>(81));
    EXPECT_EQ(answer->courseId, std::optional<std::int64_t>(7));
    EXPECT_EQ(answer->questionIdArr, (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(answer->exam_id, std::optional<std::string>("S-1"));
    EXPECT_EQ(answer->examInfo, "说明");
    EXPECT_EQ(answer->answerTotalSecond, 0) << "absent keys give 0";
    EXPECT_EQ(answer->answerHadCostSecond, 0);
    // The panel was opened with status 0; starting the attempt hands on 1, the state of an
    // exercise under way.
    EXPECT_EQ(answer->lastExerciseState, std::optional<std::int64_t>(1));
}

// A review sends the same start request as an attempt, told apart by isStart being "false". The
// answering screen is still created, with the question card above it.
TEST_F(CourseExerciseTest, ReviewOpensTheQuestionCard) {
    openWithStatus(2);
    pf::ui::tap(*panel().btnLookBack);
    settle(0.5);
    EXPECT_EQ(stub->last(path("7/exercise/start")).formValue("isStart"), std::optional<std::string>("false"));
    auto answer = answering();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isFromMiniLookBackScreen);
    EXPECT_EQ(top(), "QuestionCardViewController");
}

// Stored answers are kept per account and exercise. Two accounts get the same entries for exercise
// 81, so clearing too much would show in the other account's store.
TEST_F(CourseExerciseTest, RedoClearsOnlyTheCurrentAccountsEntriesAndStartsAgain) {
    const auto plant = [](const char* account) {
        // The account is set before the store is used, because the store picks its entries by
        // lastLoginAccount.
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        AnswerStateStore store(81, std::nullopt);
        store.saveLastQuestionIndex(3);
        store.saveUserAnswerDic(pf::ValueObject{{"11", Value::list({"A", 1})}});
        store.saveUserTotalAnswerDic(pf::ValueObject{{"11", Value::list({"A", 1})}});
        store.saveLastWrongQuestionArrayData({"12"});
    };
    plant("other");
    // Planted last, which leaves "li" as the current account when the panel opens.
    plant("li");
    openWithStatus(2);
    pf::ui::tap(*panel().btnRestart);
    AnswerStateStore mine(81, std::nullopt);
    // Read before any time passes: the entries are cleared by the tap itself, not by the answer to
    // the start request.
    EXPECT_EQ(mine.getLastQuestionIndex(), 0);
    // The index is overwritten with the string "0" rather than removed, so the key still exists
    // after the redo.
    EXPECT_EQ(pf::UserDefaults::standard().object(mine.getSaveLastQuestionIndexKey()), std::optional<Value>(Value("0")));
    EXPECT_TRUE(mine.getUserAnswerDic().empty());
    EXPECT_TRUE(mine.getUserTotalAnswerDic().empty());
    EXPECT_EQ(mine.getLastWrongQuestionArrayData(), (std::optional<std::vector<std::string>>{{"12"}})) << "kept";
    settle(0.5);
    EXPECT_EQ(stub->last(path("7/exercise/start")).formValue("isStart"), std::optional<std::string>("true"));
    ASSERT_TRUE(answering());
    EXPECT_EQ(answering()->lastExerciseState, std::optional<std::int64_t>(1));

    // Switching the account makes a new store for the same exercise read the other learner's
    // entries, which must be as planted.
    pf::UserDefaults::standard().set("lastLoginAccount", Value("other"));
    AnswerStateStore theirs(81, std::nullopt);
    EXPECT_EQ(theirs.getLastQuestionIndex(), 3);
    EXPECT_FALSE(theirs.getUserAnswerDic().empty());
    pf::UserDefaults::standard().set("lastLoginAccount", Value("li"));
}

// The cached start record has to be saved before the panel opens. With status 3 the attempt is
// then built from that record, although a start answer is registered and would have been served.
TEST_F(CourseExerciseTest, ARedoInProgressContinuesFromTheDeviceWithoutARequest) {
    auto cached = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
    cached->unitResourceId = 81;
    cached->exerciseStartData = pf::fw::fromJson<ExerciseStartData>(startRecord());
    cached->saveCache();
    openWithStatus(3);
    pf::ui::tap(*panel().btnEnterStudy);
    settle(0.5);
    EXPECT_EQ(sent("7/exercise/start"), 0u);
    ASSERT_TRUE(answering());
    // Continuing keeps state 3, whereas a fresh start or a new redo hands on 1.
    EXPECT_EQ(answering()->lastExerciseState, std::optional<std::int64_t>(3));
}

TEST_F(CourseExerciseTest, TheResultScreenFollows04SecondsAfterShowScoreCtrl) {
    openWithStatus(0);
    pf::ui::tap(*panel().btnEnterStudy);
    settle(0.5);
    pf::NotificationCenter::defaultCenter().post("AnswerView_msgCenter", nullptr,
                                                 Value::object({{"MsgCenter_Key", "showScoreCtrl"}}));
    // 0.3 s is still short of the 0.4 s delay; the 0.2 s that follow bring the total to 0.5 s,
    // past it.
    settle(0.3);
    EXPECT_NE(top(), "ScoreStatisticsViewController");
    settle(0.2);
    auto score = std::dynamic_pointer_cast<ScoreStatisticsViewController>(nav->topViewController());
    ASSERT_TRUE(score);
    EXPECT_EQ(score->courseId, 7);
    EXPECT_EQ(score->catalogId, 21);
    EXPECT_EQ(score->resourceId, 81);
    // The serial id has travelled from the start answer through the attempt to the result screen.
    EXPECT_EQ(score->serialId, std::optional<std::string>("S-1"));
}

TEST_F(CourseExerciseTest, FailuresShowTheirTips) {
    struct Case {
        const char* name;
        bool network;
        bool statusFails;
        std::string tip;
    };
    const Case cases[] = {
        {"status failed online", true, true, "获取用户做题状态失败"},
        {"status offline without cache", false, true, "当前无网络连接，请检查网络后重试"},
        {"start failed", true, false, "练习加载失败，请检测网络设置"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tips and alerts live in shared centres, so a record from the previous case could satisfy
        // this one unless both are emptied.
        pf::fw::TipCenter::shared().clearRecords();
        pf::ui::AlertCenter::shared().resetForTests();
        stub->clearRules();
        answerCourse(resourceCatalogue(), Value::list({}));
        if (c.statusFails) stub->on("POST", path("7/exercise/status"), StubAnswer::envelope(Value(), 500, "错").after(0.2));
        else answerStatus(status(0));
        stub->on("POST", path("7/exercise/start"), StubAnswer::envelope(Value(), 500, "错").after(0.1));
        open();
        // The network is cut after the page has opened, so the choice of the exercise is the step
        // that meets the missing connection.
        online(c.network);
        choose();
        settle(1.0);
        if (!c.statusFails) {
            pf::ui::tap(*panel().btnEnterStudy);
            settle(0.5);
            EXPECT_EQ(page->currentResourseView, page->preView) << "the panel stays";
        } else {
            // 0 is the page's value for no chosen resource, the same as on a freshly opened page.
            EXPECT_EQ(page->currentResourseId, 0) << "the preview closed";
        }
        EXPECT_TRUE(tipped(c.tip));
        online(true);
        nav.reset();
        page.reset();
        // The question data is shared between screens too; without the reset the next case would
        // start with this one's status.
        QuestionDataCenterManager::resetForTests();
    }
}

TEST_F(CourseExerciseTest, ThePanelShowsTheStoredStateWhenTheLearnerComesBack) {
    openWithStatus(0);
    pf::ui::tap(*panel().btnEnterStudy);
    settle(0.5);
    ASSERT_TRUE(answering());
    // Changes the shared record as finishing the exercise would. The stub still answers 0, so the
    // 2 expected below can come only from the stored state.
    QuestionDataCenterManager::sharedInstance()->statusData()->Status = 2;
    QuestionDataCenterManager::sharedInstance()->setDelegate(nullptr);
    nav->popToViewController(page.get(), false);
    pf::NotificationCenter::defaultCenter().post("practiceStateNeedTofinish");
    settle(0.2);
    EXPECT_EQ(panel().exerciseStatus, std::optional<std::int64_t>(2));
    EXPECT_TRUE(panel().btnEnterStudy->hidden());
}

TEST_F(CourseExerciseTest, AStatusArrivingAfterThePanelClosedChangesNothing) {
    answerStatus(status(2), 0.6);
    open();
    choose();
    settle(0.1);
    // Keeps a reference of its own to the panel, so that its removal from the page can be checked
    // after closing.
    auto shown = page->preView;
    page->closeBtnPress();
    settle(1.5);
    EXPECT_EQ(countLabel(), "加载中");
    EXPECT_FALSE(shown->superview());
    // A status of 2 handled by the closed panel would have asked for the best result, so no such
    // request means the late answer was dropped.
    EXPECT_EQ(sent("7/exercise/getbestresult"), 0u);
}

// The learner leaves the exercise for a video while its status is on its way.
TEST_F(CourseExerciseTest, AVideoChosenWhileTheExerciseStatusIsOnItsWayStillPlays) {
    answerStatus(status(1), 0.4);
    stub->on("POST", path("7/video/getvideourl"),
             StubAnswer::envelope(Value::object({{"Hosts", Value::list({"http://h1/v"})},
                                                 {"Files", Value::list({Value::object({{"Quality", 1}, {"Urls", "c/a_1.mp4"}, {"Size", 3}})})}}))
                 .after(0.6));
    open();
    choose();
    // Leaves 0.05 s before the status arrives at 0.4 s, so it lands after the video was chosen and
    // before the video's address, which takes 0.6 s from its request.
    settle(0.35);
    page->showResource(1, 5, dict("视频五", 30));
    settle(2.5);
    ASSERT_TRUE(page->myCtrl);
    EXPECT_EQ(page->getCurrentMovieViewCtrl(), page->myCtrl);
}

}  // namespace
