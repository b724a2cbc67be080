// The exam information screen as a learner meets it: the button by hours, window and state, the
// attempts line, the time allowed, the pass mark, the best score and its ring, the countdown to
// the opening and the window reached after it, and the start: resumed from the stored record,
// refused offline, failed, or a new attempt that clears what was stored.
#include <gtest/gtest.h>

#include "app/exam/model/ExamStartModel.h"
#include "platform/ui/Toast.h"
#include "tests/app/exam/ExamFixture.h"

using namespace exam_test;

namespace {

// Starts each test at the information screen and reaches the exam, where needed, by tapping its
// button.
class ExamInfoScreen : public ExamFixture {
protected:
    // The information as the server gives it, the opening `opensIn` and the close `closesIn`
    // seconds from the server's now.
    static Value information(std::int64_t status, double opensIn = -3600, double closesIn = 86400, bool hoursMissing = false) {
        // The defaults describe an open window: begun an hour ago, closing in a day. A positive
        // opensIn puts the opening in the future. Scores of "-1" stand for no score, and
        // hoursMissing sets the two hours fields to opposite values.
        return Value::object({{"Title", "安全考试"},
                              {"CanResitTimes", 2},
                              {"LastScore", "-1"},
                              {"BestScore", "-1"},
                              {"LimitSeconds", 3600},
                              {"PassScore", "60"},
                              {"Mode", true},
                              {"BeginTime", dateText(kNow + opensIn)},
                              {"EndTime", dateText(kNow + closesIn)},
                              {"HasCourseHours", hoursMissing},
                              {"IsEnoughHours", !hoursMissing},
                              {"UserStatus", status},
                              {"ServerTime", dateText(kNow)}});
    }
    // The answer is registered before the push because the screen asks for its information as it
    // appears. Calling this again replaces the answer for the screens opened later.
    std::shared_ptr<ExamOnlineInfoViewController> openInfo(const Value& data) {
        serve(path("getexaminfo"), StubAnswer::envelope(data));
        info = ExamOnlineInfoViewController::create();
        info->setExamId(88);
        navigation->pushViewController(info, false);
        settle();
        return info;
    }
    std::string button() const { return info->examBtn->currentTitle(); }
    // Both the tag and the interaction flag must allow a tap; tag 1 is the value the button has
    // when it can be used.
    bool enabled() const { return info->examBtn->tag == 1 && info->examBtn->userInteractionEnabled; }

    std::shared_ptr<ExamOnlineInfoViewController> info;
};

TEST_F(ExamInfoScreen, TheButtonFollowsHoursWindowAndState) {
    struct Case {
        const char* name;
        Value data;
        const char* title;
        bool on;
    };
    // State 3 depends on the attempts left: with the default 2 the learner may enter again, with 0
    // the exam is finished.
    Value resit = information(3);
    resit.set("CanResitTimes", 0);
    // A state outside 0 to 3 leaves the button without a title and disabled.
    Value unknown = information(9);
    // The window is weighed along with the hours. Before the opening both reasons are shown, and
    // after the close the missing hours are no longer mentioned. The pair -7200 and -3600 is a
    // window that opened two hours ago and closed one hour ago.
    const Case cases[] = {
        {"hours missing in the window", information(0, -3600, 86400, true), "要求学时不足", false},
        {"hours missing before", information(0, 3600, 86400, true), "考试时间未到，要求学时不足", false},
        {"hours missing after", information(0, -7200, -3600, true), "考试已结束", false},
        {"before the opening", information(0, 3600), "考试时间未到", false},
        {"after the close", information(0, -7200, -3600), "考试已结束", false},
        {"not taken", information(0), "进入考试", true},
        {"in progress", information(1), "考试进行中，继续考试", true},
        {"waiting for marking", information(2), "主观题等待批改", false},
        {"finished with attempts", information(3), "进入考试", true},
        {"finished without", resit, "考试已结束", false},
        {"another state", unknown, "", false},
    };
    for (const auto& c : cases) {
        openInfo(c.data);
        EXPECT_EQ(button(), c.title) << c.name;
        EXPECT_EQ(enabled(), c.on) << c.name;
        // Each row gets a new screen, so no button state is left over from the row before.
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(ExamInfoScreen, AButtonGreyedBeforeWorksAgainWhenTheStateAllowsIt) {
    openInfo(information(2));
    EXPECT_FALSE(enabled());
    serve(path("getexaminfo"), StubAnswer::envelope(information(0)));
    // Appearing again makes the same screen ask the server once more. This checks that the
    // disabled look of state 2 is undone, the colour included, and not just hidden by a new
    // screen.
    info->viewWillAppear(false);
    settle();
    EXPECT_TRUE(enabled());
    EXPECT_EQ(info->examBtn->backgroundColor(), pf::ui::Color::rgb255(226, 62, 43));
}

TEST_F(ExamInfoScreen, TheAttemptsLineWithAndWithoutALastScore) {
    openInfo(information(0));
    EXPECT_EQ(info->titleLab->text(), "剩余考试次数：<font size=14 color='#e23e2b'>2</font>次");
    navigation->popViewControllerAnimated(false);
    Value last = information(3);
    last.set("LastScore", "85<b>");
    // A negative count of attempts is shown as 0. With a last score present, the line starts with
    // that score.
    last.set("CanResitTimes", -2);
    openInfo(last);
    EXPECT_EQ(info->titleLab->text(),
              "上次考试成绩：<font size=14 color='#e23e2b'>85&lt;b&gt;</font> 剩余考试次数：<font size=14 color='#e23e2b'>0</font>次")
        << "the server's text cannot add markup";
}

TEST_F(ExamInfoScreen, TheTimeAllowedAndThePassMark) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // Up to 120 whole minutes the time is shown in minutes, above that in whole hours, both
    // rounded down. 7259 seconds are 120 minutes and 59 seconds, so "120" minutes; one second more
    // makes 121 minutes, which turns into "2" hours.
    for (const Case& c : {Case{5400, "90</font>分钟"}, Case{7259, "120</font>分钟"}, Case{7260, "2</font>小时"}, Case{10800, "3</font>小时"}}) {
        Value data = information(0);
        data.set("LimitSeconds", c.seconds);
        data.set("PassScore", "-5");
        openInfo(data);
        EXPECT_EQ(info->examTimeLab->text(), std::string("<font size=14 color='#fff000'>") + c.shown) << c.seconds;
        EXPECT_EQ(info->passlineLab->text(), "<font size=14 color='#fff000'>0</font>分") << "a negative pass mark";
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(ExamInfoScreen, TheInstructionLinesShowWhole) {
    openInfo(information(0));
    for (auto* line : {info->examItemLab1.get(), info->examItemLab2.get(), info->examItemLab3.get()}) {
        ASSERT_TRUE(line);
        // Laid out at the label's real bounds, so a longer text or a narrower label that forces a
        // wrap or an ellipsis fails here.
        const auto& layout = line->textLayout(line->bounds());
        ASSERT_EQ(layout.lines.size(), 1u) << line->text();
        EXPECT_FALSE(layout.lines.front().ellipsized) << line->text();
    }
}

TEST_F(ExamInfoScreen, TheBestScoreAndItsRing) {
    openInfo(information(0));
    EXPECT_TRUE(info->scoreValueLab->hidden());
    EXPECT_EQ(pf::ui::findViewsByText(*info->view(), "暂无成绩").size(), 1u);
    // A second refresh without a new answer must not stack another label on the first, so the
    // count has to stay at one.
    info->refreshUI();
    EXPECT_EQ(pf::ui::findViewsByText(*info->view(), "暂无成绩").size(), 1u) << "a refresh takes its earlier label away";
    navigation->popViewControllerAnimated(false);

    Value passed = information(3);
    passed.set("BestScore", "90");
    openInfo(passed);
    EXPECT_EQ(info->scoreValueLab->text(), "90");
    // Gives the ring time to reach its final value before it is read.
    settle(1.6);
    EXPECT_DOUBLE_EQ(info->scoreView->progress(), 2.0) << "the full circle";
    navigation->popViewControllerAnimated(false);

    Value below = information(3);
    // Half a point under the pass mark of 60 keeps the ring at 0, so the ring shows pass or fail
    // and not a share of the score. The decimal must also survive in the label.
    below.set("BestScore", "59.5");
    openInfo(below);
    EXPECT_EQ(info->scoreValueLab->text(), "59.5");
    EXPECT_EQ(info->scoreValueLab->font().pointSize(), 40);
    settle(1.6);
    EXPECT_DOUBLE_EQ(info->scoreView->progress(), 0);
}

TEST_F(ExamInfoScreen, TheCountdownFormat) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Days and hours are left out while they are
    // zero, so 3599 has two fields and 3600 has three, and a negative time is held at zero.
    EXPECT_EQ(ExamOnlineInfoViewController::getFormatTime(90061), "1天01:01:01");
    EXPECT_EQ(ExamOnlineInfoViewController::getFormatTime(3599), "59:59");
    EXPECT_EQ(ExamOnlineInfoViewController::getFormatTime(3600), "01:00:00");
    EXPECT_EQ(ExamOnlineInfoViewController::getFormatTime(-5), "00:00");
}

TEST_F(ExamInfoScreen, AtTheOpeningTheServerIsAskedAgainAndTheButtonResponds) {
    openInfo(information(0, 3));
    EXPECT_EQ(info->titleLab->text(), "距考试：<font size=14 color='#e23e2b'>00:03</font>");
    settle(1.0);
    EXPECT_EQ(info->titleLab->text(), "距考试：<font size=14 color='#e23e2b'>00:02</font>");
    // The new answer has to be in place before the countdown runs out, because the screen asks
    // again at that moment. It puts the opening at the server's now, so the window counts as open.
    serve(path("getexaminfo"), StubAnswer::envelope(information(0, 0)));
    settle(3.5);
    EXPECT_EQ(stub->count(path("getexaminfo")), 2u) << "asked once more, at the opening";
    EXPECT_EQ(button(), "进入考试");
    EXPECT_TRUE(enabled());
    settle(3.0);
    // Three more seconds without a third request show that the countdown has stopped and does not
    // ask again on each tick.
    EXPECT_EQ(stub->count(path("getexaminfo")), 2u);
}

TEST_F(ExamInfoScreen, AnOpenAttemptResumesFromTheStoredRecordWithoutARequest) {
    auto cache = pf::fw::Model::modelWithObserver<ExamStartModel>(nullptr);
    cache->examId = std::string("88");
    cache->examStartData = attempt({{7101, 7105}});
    // Stores the record the button resumes from. It carries exam 88 and paper 9001, the same pair
    // kept() uses for the question index saved next.
    cache->saveCache();
    kept().saveLastQuestionIndex(1);
    serveQuestions({7101, 7105});
    openInfo(information(1));
    // The connection goes only after the information has loaded, so a resume that needed the start
    // request could not succeed.
    reachable(false);
    pf::ui::tap(*info->examBtn);
    settle();
    EXPECT_EQ(stub->count(path("start")), 0u);
    auto exam = std::dynamic_pointer_cast<ExamViewController>(navigation->topViewController());
    ASSERT_TRUE(exam);
    EXPECT_EQ(exam->parperId, 9001);
    EXPECT_EQ(exam->showQuestionIndex, 1) << "nothing cleared";
    // The time allowed comes from the LimitSeconds of the information, as the stored record has no
    // such field.
    EXPECT_EQ(exam->limitSeconds, 3600);
}

TEST_F(ExamInfoScreen, OfflineANewAttemptIsRefused) {
    openInfo(information(0));
    reachable(false);
    pf::ui::tap(*info->examBtn);
    settle();
    EXPECT_TRUE(shows("考试出题失败,请检测网络连接！"));
    // The refusal comes before any request is sent, and not from a request that failed.
    EXPECT_EQ(stub->count(path("start")), 0u);
}

TEST_F(ExamInfoScreen, AFailedStartLetsTheButtonWorkAgain) {
    serve(path("start"), StubAnswer::failure());
    openInfo(information(0));
    pf::ui::tap(*info->examBtn);
    settle();
    EXPECT_TRUE(shows("暂无考卷，请检测网络设置"));
    // Tag 1 again means that the learner can retry on the same screen after the failure.
    EXPECT_EQ(info->examBtn->tag, 1);
}

TEST_F(ExamInfoScreen, ANewAttemptClearsWhatWasStored) {
    // The old progress lies under exam 88 and paper 9001, the same keys the new attempt uses. With
    // another paper number the screen would not see it, and the test would pass without any
    // clearing.
    kept().saveLastQuestionIndex(1);
    kept().saveUserAnswerDic(pf::ValueObject{{"7101", Value::list({"B", 1})}});
    serve(path("start"), StubAnswer::envelope(startAnswer(attempt({{7101, 7105}}))));
    serveQuestions({7101, 7105});
    openInfo(information(0));
    pf::ui::tap(*info->examBtn);
    settle();
    auto exam = std::dynamic_pointer_cast<ExamViewController>(navigation->topViewController());
    ASSERT_TRUE(exam);
    EXPECT_EQ(exam->showQuestionIndex, 0);
    EXPECT_TRUE(exam->userAnswerDic.empty());
    EXPECT_EQ(exam->examMode, 1);
    EXPECT_EQ(exam->questionMode, 5);
}

TEST_F(ExamInfoScreen, AFailedInformationRequestOffersARetry) {
    serve(path("getexaminfo"), StubAnswer::failure());
    // The steps of openInfo() are written out because that helper would replace the failure with a
    // good answer.
    info = ExamOnlineInfoViewController::create();
    info->setExamId(88);
    navigation->pushViewController(info, false);
    settle();
    EXPECT_TRUE(shows("考试信息加载失败"));
    EXPECT_TRUE(shows("点击屏幕，重新加载"));
    serve(path("getexaminfo"), StubAnswer::envelope(information(0)));
    // Calls the handler of the empty view directly; the good answer registered just before is what
    // this second request receives.
    info->emptyViewTap();
    settle();
    EXPECT_EQ(button(), "进入考试");
}

}  // namespace
