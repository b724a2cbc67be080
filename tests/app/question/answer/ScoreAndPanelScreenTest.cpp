// The result screen and the course page's practice panel as the learner meets them: counts from
// the opener or the best result, the button places, the four actions and their notifications; the
// panel's states, the percentage rule, the offline text and each button reaching the delegate.
#include <gtest/gtest.h>

#include "app/question/answer/result/CoursePracticeMiniView.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/MainScreen.h"
#include "tests/app/question/answer/AnswerScreenFixture.h"
#include "tests/support/Shots.h"

using namespace answer_test;

namespace {

// Fixture for the result screen. A test that calls listen() finds the posted commands in the
// commands member, and the observers stay registered until TearDown.
class ScoreScreen : public AnswerScreenFixture {
protected:
    // Settles for only a hundredth of a second, so the labels can be read while the ring is still
    // filling; a test that checks the ring waits longer itself. The arguments go correct, done,
    // total.
    std::shared_ptr<ScoreStatisticsViewController> present(std::int64_t correct, std::int64_t done, std::int64_t total) {
        auto result = ScoreStatisticsViewController::create();
        result->resourceId = 5101;
        result->correctCount = correct;
        result->doneCount = done;
        result->totalCount = total;
        host->presentViewController(result, false);
        settle(0.01);
        return result;
    }
    // Commands posted on the two notifications, in order.
    std::vector<std::string> listen() {
        // The callbacks keep a pointer to this member, so they may not outlive the fixture. The
        // returned list is empty; tests read commands.
        std::vector<std::string>* heard = &commands;
        // One log for these names keeps the order across them, which the closing test relies on.
        for (const char* name : {"ScoreStatisticsView_msgCenter", "AnswerView_msgCenter", "practiceStateNeedTofinish"})
            pf::NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [heard, name](const pf::Notification& note) {
                // A notification without a command is logged under its own name, so it still shows
                // up in the comparison.
                const pf::Value* command = note.userInfo.get("MsgCenter_Key");
                heard->push_back(command ? command->textOr() : std::string(name));
            });
        return {};
    }
    void TearDown() override {
        // Removed before the base class tears down, so nothing posted during the teardown reaches
        // the list.
        pf::NotificationCenter::defaultCenter().removeObserver(this);
        AnswerScreenFixture::TearDown();
    }
    std::vector<std::string> commands;
};

TEST_F(ScoreScreen, CountsFromTheOpenerOrTheBestResult) {
    // 29 of 100 is a case where floating point can go wrong: 0.29 * 100 is slightly below 29 and
    // would be cut to 28. The wrong count is 90 - 29 = 61, the undone count 100 - 90 = 10.
    auto result = present(29, 90, 100);
    EXPECT_EQ(result->progressValueLabel->text(), "29");
    EXPECT_EQ(result->correctCountLabel->text(), "29");
    EXPECT_EQ(result->wrongCountLabel->text(), "61");
    EXPECT_EQ(result->undoCountLabel->text(), "10");
    result->dismissViewControllerAnimated(false);
    settle();

    auto best = std::make_shared<BestResultEntity>();
    best->CorrectCount = 7;
    best->DoneCount = 9;
    best->TotalCount = 10;
    // Set on the shared data centre before the screen opens. The opener then passes zeros, and the
    // screen takes 7 of 10 as 70, 9 - 7 = 2 wrong and 10 - 9 = 1 undone.
    QuestionDataCenterManager::sharedInstance()->bestResult = best;
    result = present(0, 0, 0);
    EXPECT_EQ(result->progressValueLabel->text(), "70");
    EXPECT_EQ(result->wrongCountLabel->text(), "2");
    EXPECT_EQ(result->undoCountLabel->text(), "1");
    settle(1.5);
    // Progress 2 is the full circle, so 70 % ends at 1.4.
    EXPECT_DOUBLE_EQ(result->progressView->progress(), 1.4) << "141 steps to 70 % of the circle";
    tc::test::shot(*window, "exercise_result_best");
}

TEST_F(ScoreScreen, EverythingRightLeavesOutTheRedoAndMovesTheButtonsUp) {
    auto result = present(5, 5, 5);
    EXPECT_TRUE(result->reStartIncorrectButton->hidden());
    // The bottom edge of the top area, from which the button places are measured. It is taken from
    // the first screen and used again for the second, so it relies on both having the same top
    // area.
    const double base = result->topBgView->frame().origin.y + result->topBgView->frame().size.height;
    EXPECT_DOUBLE_EQ(result->repraticeButton->frame().origin.y, base + 15);
    // The places are 59 apart: 15, 74 and 133 below the base. Without the redo button the
    // explanation button moves up by one place, from 133 to 74.
    EXPECT_DOUBLE_EQ(result->explanButton->frame().origin.y, base + 74);
    result->dismissViewControllerAnimated(false);
    settle();
    result = present(4, 5, 5);
    EXPECT_FALSE(result->reStartIncorrectButton->hidden());
    EXPECT_DOUBLE_EQ(result->explanButton->frame().origin.y, base + 133);
}

TEST_F(ScoreScreen, TheFourActionsCloseAndTell) {
    listen();
    // Uses the resource id that present() gives the screen, so what the screen removes is seen
    // through this store. Three kinds of state are filled in to tell what goes from what stays.
    const AnswerStateStore kept(5101, std::string("S1"));
    kept.saveUserAnswerDic(pf::ValueObject{{"1", Value::list({"A", 1})}});
    kept.saveLastQuestionIndex(3);
    kept.saveLastWrongQuestionArrayData({"2"});
    struct Case {
        const char* button;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{"重新练习", {"answerViewRepratice"}}, Case{"查看解析", {"answerViewLookMode"}},
                          Case{"错题重做", {"AnswerView_RePraIncorrect"}}}) {
        commands.clear();
        // One right in three keeps the redo button visible, which the third case has to tap.
        present(1, 2, 3);
        tapText(c.button);
        // Comparing the whole list also proves that each action posts a single command.
        EXPECT_EQ(commands, c.heard) << c.button;
        EXPECT_FALSE(host->presentedViewController());
    }
    EXPECT_TRUE(kept.getUserAnswerDic().empty()) << "practising again removes the pass's answers";
    // The position and the wrong questions survive all three actions; only the answers are
    // removed.
    EXPECT_EQ(kept.getLastQuestionIndex(), 3);
    EXPECT_TRUE(kept.getLastWrongQuestionArrayData());
    commands.clear();
    auto result = present(1, 2, 3);
    result->defaultMsgCenter(1);
    settle();
    // The order matters here: the finished state is announced before the command to leave the
    // answer view.
    EXPECT_EQ(commands, (std::vector<std::string>{"practiceStateNeedTofinish", "answerViewPopCtrl"}));
}

// Logs which callback was reached and ignores the sender, since two different buttons may end in
// the same one.
class PanelReceiver : public CoursePracticeMiniViewDelegate {
public:
    void preView_sender(CoursePracticeMiniView&, pf::ui::Control&) override { log.push_back("enter"); }
    void restartPrac_sender(CoursePracticeMiniView&, pf::ui::Control&) override { log.push_back("restart"); }
    void lookBackPrac_sender(CoursePracticeMiniView&, pf::ui::Control&) override { log.push_back("look back"); }
    std::vector<std::string> log;
};

class PracticePanel : public AnswerScreenFixture {
protected:
    // Takes the panel through loading to its final state. The status has to be set before
    // updateUIStatusBeforeShow, which chooses the visible controls. The panel stays on the host
    // until the caller removes it.
    std::shared_ptr<CoursePracticeMiniView> show(std::int64_t status) {
        auto panel = CoursePracticeMiniView::create(pf::ui::Rect(0, 64, 320, 200));
        panel->courseId = 101;
        panel->unitResourceId = 5101;
        panel->exerciseType = 4;
        panel->labelTitle->setText(std::string("安全生产综合练习"));
        panel->labelPraticeCount->setText(std::string("加载中"));
        panel->delegate = receiver;
        panel->setResourceType(4);
        panel->startLoading();
        panel->setBlurImageView(std::string(""));
        host->view()->addSubview(panel);
        panel->labelPraticeCount->setText(std::string("共12题"));
        panel->exerciseStatus = status;
        panel->stopLoading();
        panel->updateUIStatusBeforeShow();
        settle();
        return panel;
    }
    std::shared_ptr<PanelReceiver> receiver = std::make_shared<PanelReceiver>();
};

TEST_F(PracticePanel, ItsControlsFollowTheStatus) {
    struct Case {
        std::int64_t status;
        const char* enter;  // nullptr: hidden
        bool restartStudy, finished;
    };
    // Statuses 1 and 3 share one look. Status 2 hides both study buttons and shows restart, look
    // back and the percentage instead.
    for (const Case& c : {Case{0, "进入练习", false, false}, Case{1, "继续上次练习", true, false}, Case{3, "继续上次练习", true, false},
                          Case{2, nullptr, false, true}}) {
        auto panel = show(c.status);
        EXPECT_EQ(!panel->btnEnterStudy->hidden(), c.enter != nullptr) << c.status;
        // The title is compared only when one is expected, because comparing a string with a null
        // pointer is undefined.
        if (c.enter) {
            EXPECT_EQ(panel->btnEnterStudy->titleForState(pf::ui::ControlStateNormal), c.enter);
        }
        EXPECT_EQ(!panel->btnRestartStudy->hidden(), c.restartStudy) << c.status;
        // The casts to the common base let two buttons and a label stand in one initializer list.
        for (auto* view : {static_cast<pf::ui::View*>(panel->btnRestart.get()), static_cast<pf::ui::View*>(panel->btnLookBack.get()),
                           static_cast<pf::ui::View*>(panel->pecentNumLab.get())})
            EXPECT_EQ(!view->hidden(), c.finished) << c.status;
        EXPECT_TRUE(panel->activityView->hidden()) << "loading ends with the spinner hidden";
        EXPECT_EQ(panel->activityView->alpha(), 1);
        EXPECT_TRUE(panel->ImageViewType->hidden());
        tc::test::shot(*window, "practice_panel_status_" + std::to_string(c.status));
        // Without this the next panel would lie over this one in the window and in its picture.
        panel->removeFromSuperview();
    }
}

TEST_F(PracticePanel, ThePercentageRuleAndTheOfflineText) {
    auto panel = show(2);
    struct Case {
        std::int64_t right, total;
        const char* text;
    };
    // A total of 0 has to give 0 and not a division by zero. The 100 comes last because the font
    // check after the loop depends on it.
    for (const Case& c : {Case{29, 100, "29"}, Case{0, 0, "0"}, Case{5, 5, "100"}}) {
        panel->rigntCount = c.right;
        panel->totoalCount = c.total;
        panel->freshData(true);
        EXPECT_EQ(panel->pecentNumLab->text(), c.text);
        EXPECT_FALSE(panel->pecentLab->hidden());
    }
    EXPECT_EQ(panel->pecentNumLab->font().pointSize(), 32) << "100 in the smaller font";
    // False stands for a failed load: the text takes the place of the number and the percent label
    // is hidden.
    panel->freshData(false);
    EXPECT_EQ(panel->pecentNumLab->text(), "请联网获取");
    EXPECT_TRUE(panel->pecentLab->hidden());
}

TEST_F(PracticePanel, TheBestResultComesThroughTheDataCentreAndKeepsTheLargerCounts) {
    stub->on("POST", path("getbestresult"), StubAnswer::envelope(Value::object({{"TotalCount", 10}, {"DoneCount", 8}, {"CorrectCount", 6}})));
    auto panel = show(2);
    // Set by hand as an earlier, better result. The server answers 6, the larger 9 is kept, and
    // with the total of 10 the panel shows 90.
    panel->rigntCount = 9;
    panel->loadBestResultData();
    settle();
    EXPECT_EQ(panel->rigntCount, 9) << "a second best result keeps the larger count";
    EXPECT_EQ(panel->totoalCount, 10);
    EXPECT_EQ(panel->pecentNumLab->text(), "90");
    // The success rule is dropped so that the next load can only meet the failure.
    stub->clearRules();
    stub->on("POST", path("getbestresult"), StubAnswer::failure());
    panel->loadBestResultData();
    settle();
    // The offline text replaces the 90 shown before, although the panel had already received its
    // counts.
    EXPECT_EQ(panel->pecentNumLab->text(), "请联网获取");
}

TEST_F(PracticePanel, EachButtonReachesTheDelegateAndAnEmptyAddressGivesTheBlurredPlaceholder) {
    // Status 1 shows the two study buttons and status 2 the other two, so two panels are needed to
    // reach all four. They share one receiver, and both restart buttons end in the same callback,
    // hence "restart" twice.
    auto panel = show(1);
    pf::ui::tap(*panel->btnEnterStudy);
    pf::ui::tap(*panel->btnRestartStudy);
    panel->removeFromSuperview();
    panel = show(2);
    pf::ui::tap(*panel->btnRestart);
    pf::ui::tap(*panel->btnLookBack);
    settle();
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"enter", "restart", "restart", "look back"}));
    // Stops the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(panel->imageViewBg->subviews().empty());
    auto picture = std::dynamic_pointer_cast<pf::ui::ImageView>(panel->imageViewBg->subviews().back());
    ASSERT_TRUE(picture && picture->image());
}

}  // namespace
