// Push routing: one table over every notice type, the payload a system message makes, the read
// mark whenever a message id comes along, an alert while active and the screen at once otherwise,
// the launch hand-over once a learner's main screen has appeared, and the way back when a payload
// names no screen.
#include <gtest/gtest.h>

#include <functional>

#include "app/account/view/VisitConfig.h"
#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/hometown/ArticleDetailViewCtrl.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/discuss/view/MyCourseQuestionDetailViewController.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/plan/view/MyStudyDetailViewController.h"
#include "app/plan/view/MyStudyViewController.h"
#include "app/settings/view/FeedbackViewCtrl.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/notice/NoticeDetailViewController.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/outside/PushClient.h"
#include "platform/ui/AlertCenter.h"
#include "tests/app/shell/view/notice/NoticeFixture.h"
#include "tests/support/Shots.h"

using pf::Value;
using pf::net::StubAnswer;

namespace {

using Check = std::function<void(pf::ui::ViewController&)>;

// One row of the table. An empty screen text means that the router has to return null. Otherwise
// the class name is compared first and check then looks at the fields the payload should have
// filled, doing nothing where a row gives none.
struct Route {
    const char* name;
    Value payload;
    const char* screen;  // "" for none
    Check check = [](pf::ui::ViewController&) {};
};

// The screen as the class the table names (the class name is checked before).
template <class T>
T& as(pf::ui::ViewController& screen) {
    // Casting a reference throws std::bad_cast on a mismatch instead of giving null, so a check
    // cannot go on to read fields of the wrong class.
    return dynamic_cast<T&>(screen);
}

Value payload(std::initializer_list<pf::ValueObject::Entry> entries) { return Value::object(entries); }

std::vector<Route> routes() {
    // The types treat odd ids differently. Type 4 accepts -3 and falls back to its main screen
    // just when the id is missing, while types 5 and 6 send a negative id to their overview
    // screens. Type 11 prefers a quizId other than 0, then the articleId, and otherwise takes the
    // object id as the question.
    return {
        {"notice", payload({{"noticeTypeId", 1}, {"noticeObjectId", 3005}}), "NoticeDetailViewController",
         [](auto& s) { EXPECT_EQ(as<NoticeDetailViewController>(s).noticeId, 3005); }},
        {"plan by texts", payload({{"noticeTypeId", "2"}, {"noticeObjectId", "15"}}), "MyStudyViewController",
         [](auto& s) {
             // Both numbers arrive as texts here, "2" and "15", and have to be read as integers.
             EXPECT_EQ(as<MyStudyViewController>(s).planId, 15);
             EXPECT_TRUE(as<MyStudyViewController>(s).isFromNotice);
         }},
        {"task", payload({{"noticeTypeId", 3}, {"noticeObjectId", 70}, {"TaskTitle", "安全"}, {"Description", "两门"}}),
         "MyStudyDetailViewController",
         [](auto& s) {
             auto& task = as<MyStudyDetailViewController>(s);
             EXPECT_EQ(task.taskId, 70);
             EXPECT_EQ(task.myTitle, "安全");
             EXPECT_EQ(task.myDescription, "两门");
             // A payload without TaskType still opens the task, and the field stays unset instead
             // of becoming 0. Type 1 leads to the exam instead, and the unlisted 5 to nothing.
             EXPECT_EQ(task.TaskType, std::nullopt);
         }},
        {"exam whatever the object", payload({{"noticeTypeId", 3}, {"TaskType", 1}, {"ExamId", 8001}, {"noticeObjectId", 5}}),
         "ExamOnlineInfoViewController", [](auto& s) { EXPECT_EQ(as<ExamOnlineInfoViewController>(s).examId, 8001); }},
        {"second kind of task", payload({{"noticeTypeId", 3}, {"TaskType", "2"}, {"noticeObjectId", 71}}),
         "MyStudyDetailViewController", [](auto& s) { EXPECT_EQ(as<MyStudyDetailViewController>(s).TaskType, 2); }},
        {"unlisted task type", payload({{"noticeTypeId", 3}, {"TaskType", 5}, {"noticeObjectId", 71}}), ""},
        {"party article", payload({{"noticeTypeId", 4}, {"noticeObjectId", 51}}), "RurIviduDetailViewController",
         [](auto& s) { EXPECT_EQ(as<RurIviduDetailViewController>(s).articleId, 51); }},
        {"party negative id", payload({{"noticeTypeId", 4}, {"noticeObjectId", -3}}), "RurIviduDetailViewController"},
        {"party without id", payload({{"noticeTypeId", 4}}), "RurIviduMainViewController"},
        {"course", payload({{"noticeTypeId", 5}, {"noticeObjectId", 12}}), "CourseMainViewController",
         [](auto& s) {
             auto& course = as<CourseMainViewController>(s);
             // The entity is made from the payload's id alone, so whatever uses this screen has to
             // cope with a title that is not there yet.
             ASSERT_TRUE(course.entity);
             EXPECT_EQ(course.entity->CourseId, 12);
             EXPECT_EQ(course.entity->CourseTitle, std::nullopt);
         }},
        {"course zero", payload({{"noticeTypeId", 5}, {"noticeObjectId", 0}}), "CourseCenterVCViewController"},
        {"course negative", payload({{"noticeTypeId", 5}, {"noticeObjectId", -1}}), "CourseCenterVCViewController"},
        {"hometown article", payload({{"noticeTypeId", 6}, {"noticeObjectId", 9}}), "ArticleDetailViewCtrl",
         [](auto& s) { EXPECT_EQ(as<ArticleDetailViewCtrl>(s).articleId, 9); }},
        {"hometown negative", payload({{"noticeTypeId", 6}, {"noticeObjectId", -9}}), "HomePageViewCtrl"},
        {"hometown without id", payload({{"noticeTypeId", 6}}), "HomePageViewCtrl"},
        {"ranks ignore the object", payload({{"noticeTypeId", 8}, {"noticeObjectId", 4}}), "StudyRankViewController"},
        {"question", payload({{"noticeTypeId", 11}, {"quizId", 61}, {"articleId", 7}}), "MyCourseQuestionDetailViewController",
         [](auto& s) { EXPECT_EQ(as<MyCourseQuestionDetailViewController>(s).quizId, 61); }},
        {"article when the question is 0", payload({{"noticeTypeId", 11}, {"quizId", 0}, {"articleId", 7}}),
         "ArticleDetailViewController", [](auto& s) { EXPECT_EQ(as<ArticleDetailViewController>(s).articleId, 7); }},
        {"question by object id", payload({{"noticeTypeId", 11}, {"noticeObjectId", 62}}), "MyCourseQuestionDetailViewController",
         [](auto& s) { EXPECT_EQ(as<MyCourseQuestionDetailViewController>(s).quizId, 62); }},
        {"object id only for its types", payload({{"noticeTypeId", 7}, {"noticeObjectId", 3}}), ""},
        {"type 9", payload({{"noticeTypeId", 9}}), ""},
        {"type 10", payload({{"noticeTypeId", 10}}), ""},
        {"type 0", payload({{"noticeTypeId", 0}}), ""},
        {"negative type", payload({{"noticeTypeId", -1}}), ""},
        {"above the table", payload({{"noticeTypeId", 12}}), ""},
        {"no type", payload({{"noticeObjectId", 3}}), ""},
        {"empty", payload({}), ""},
    };
}

// top() and depth() read the navigation controller through the delegate, so a test has to call
// appNavigation, or set up a delegate itself, before using them.
class NoticeRouting : public notice_test::NoticeFixture {
protected:
    UMengPushManage& router() { return UMengPushManage::sharedInstance(); }
    std::string top() const { return delegate->navigationController->topViewController()->className(); }
    std::size_t depth() const { return delegate->navigationController->viewControllers().size(); }
};

TEST_F(NoticeRouting, OneTableOverEveryNoticeType) {
    for (const auto& route : routes()) {
        // Puts the row's name into each failure message, since all rows share the same few checks.
        SCOPED_TRACE(route.name);
        auto screen = router().getNoticeTypeVC(route.payload);
        if (std::string(route.screen).empty()) {
            EXPECT_EQ(screen, nullptr);
            continue;
        }
        // A failed assertion here ends the whole test, so the rows after it are not tried. The
        // plain expectations let the loop go on.
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->className(), route.screen);
        route.check(*screen);
    }
    EXPECT_EQ(http->count("/v1/37/message/setread"), 0u) << "no message id, no read mark";
}

TEST_F(NoticeRouting, TheReadMarkGoesWheneverAMessageIdComesAlong) {
    // Every mark fails in this test. Type 9 has no screen and still sends its mark, and type 8
    // still gets its screen, so routing neither decides about the mark nor waits for its result.
    http->on("POST", "/v1/37/message/setread", StubAnswer::failure());
    EXPECT_EQ(router().getNoticeTypeVC(payload({{"noticeTypeId", 9}, {"messageId", 42}})), nullptr);
    pass();
    EXPECT_NE(router().getNoticeTypeVC(payload({{"noticeTypeId", 8}, {"messageId", 43}})), nullptr) << "a failed mark stops nothing";
    pass();
    const auto sent = http->requestsTo("/v1/37/message/setread");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].formValue("id"), "42");
    EXPECT_EQ(sent[1].formValue("id"), "43");
}

TEST_F(NoticeRouting, ASystemMessageMakesThePayloadOfItsType) {
    // With both ids in the data, the question wins and articleId is left out. The keys also change
    // from QuizId to quizId, the spelling the routing table reads.
    const Value question = UMengPushManage::messagePayload(11, Value(5), Value::object({{"QuizId", 61}, {"ArticleId", 7}}));
    EXPECT_EQ(question.get("quizId")->toInt(), 61);
    EXPECT_EQ(question.get("articleId"), nullptr);
    // Without a question the article id is carried next to the object id. Routing looks at
    // articleId before it takes the object id for a question, so 7 is used and not 5.
    const Value article = UMengPushManage::messagePayload(11, Value(5), Value::object({{"ArticleId", 7}}));
    EXPECT_EQ(article.get("articleId")->toInt(), 7);
    EXPECT_EQ(article.get("noticeObjectId")->toInt(), 5);
    const Value task = UMengPushManage::messagePayload(3, Value(70), Value::object({{"TaskType", 0}}));
    // textOr would give "x" for a missing key, so the empty result proves that the key is there
    // with an empty text. ExamId, by contrast, is left out when the data has none.
    EXPECT_EQ(task.get("TaskTitle")->textOr("x"), "");
    EXPECT_EQ(task.get("Description")->textOr("x"), "");
    EXPECT_EQ(task.get("ExamId"), nullptr) << "a missing value leaves its key out";
    const Value plain = UMengPushManage::messagePayload(2, std::nullopt, std::nullopt);
    EXPECT_EQ(plain.get("noticeObjectId"), nullptr);
    // A payload without messageId makes getNoticeTypeVC send no read mark. The message list asks
    // for that mark itself before it opens a screen.
    EXPECT_EQ(plain.get("messageId"), nullptr);

    auto screen = router().getNoticeTypeVCByTypeId(3, Value(70), Value::object({{"TaskType", 0}}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(as<MyStudyDetailViewController>(*screen).myTitle, "") << "empty texts, not none";
}

TEST_F(NoticeRouting, WhileActiveAnAlertAndEachViewOpensItsOwnPayload) {
    auto main = pf::fw::makeBoard<MainViewController>();
    appNavigation(main);
    pass(1.0);
    // The two payloads lead to different screens, type 1 to a notice and type 8 to the ranks, so
    // the screen opened at the end tells which payload was used.
    const Value first = payload({{"aps", payload({{"alert", "第一条"}})}, {"noticeTypeId", 1}, {"noticeObjectId", 1}});
    const Value second = payload({{"aps", payload({{"alert", "第二条"}})}, {"noticeTypeId", 8}});
    delegate->didReceiveRemoteNotification(first);
    delegate->didReceiveRemoteNotification(second);
    pass();
    auto& alerts = pf::ui::AlertCenter::shared();
    ASSERT_EQ(alerts.shown().size(), 2u);
    EXPECT_EQ(alerts.top()->alertTitle(), UMengPushManage::kAlertTitle);
    tc::test::shot(*window, "push-alert");
    // infoDic keeps just the latest payload. An alert reading it when its button is pressed would
    // open the second message from the first alert.
    EXPECT_EQ(router().infoDic, second);
    const auto pushCalls = pf::outside::PushClient::shared().operations();
    // Start-up may have made calls of its own, so just the last four are compared: for each
    // message the automatic alert is set before the message is passed on.
    const std::vector<std::string> told(pushCalls.end() - 4, pushCalls.end());
    EXPECT_EQ(told, (std::vector<std::string>{"setAutoAlert", "didReceiveRemoteNotification", "setAutoAlert",
                                              "didReceiveRemoteNotification"}));
    // The push client's own alert is switched off, which leaves the application's alert as the one
    // the learner sees.
    EXPECT_EQ(pf::outside::PushClient::shared().callsTo("setAutoAlert").back().arguments.get("enabled")->toBool(), false);
    EXPECT_EQ(pf::outside::FeedbackClient::shared().callsTo("didReceiveRemoteNotification").size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<FeedbackViewCtrl>(pf::outside::FeedbackClient::shared().feedbackViewController()), nullptr);
    EXPECT_EQ(top(), "MainViewController") << "nothing opens before 查看";

    // The first press answers one of the two alerts and opens nothing. The second press then falls
    // to the alert that remains, which carries the first payload.
    ASSERT_TRUE(alerts.pressButton("忽略"));
    pass();
    EXPECT_EQ(top(), "MainViewController");
    ASSERT_TRUE(alerts.pressButton("查看"));
    pass();
    EXPECT_EQ(top(), "NoticeDetailViewController") << "the first alert's own payload, not the later one";
}

TEST_F(NoticeRouting, InTheBackgroundThePayloadOpensAtOnce) {
    auto main = pf::fw::makeBoard<MainViewController>();
    appNavigation(main);
    pass(1.0);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Background);
    delegate->didReceiveRemoteNotification(payload({{"noticeTypeId", 8}}));
    pass();
    // The application object is shared between tests, so the state goes back to active before the
    // checks, whatever their result.
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    EXPECT_TRUE(pf::ui::AlertCenter::shared().shown().empty());
    EXPECT_EQ(top(), "StudyRankViewController");
}

TEST_F(NoticeRouting, ANamelessPayloadGoesBackToTheMainScreenInTheStack) {
    auto main = pf::fw::makeBoard<MainViewController>();
    appNavigation(main);
    pass(1.0);
    // Type 8 first puts a screen on top of the main one, so that the next payload, which names no
    // screen, has something to go back from.
    router().pushMessageWithInfo(payload({{"noticeTypeId", 8}}));
    pass();
    ASSERT_EQ(depth(), 2u);
    router().pushMessageWithInfo(payload({{"noticeTypeId", 9}}));
    pass();
    EXPECT_EQ(top(), "MainViewController");
    EXPECT_EQ(depth(), 1u) << "popped to it, never a second main screen";
}

TEST_F(NoticeRouting, WithoutAMainScreenANewOneOnlyForASignedInLearner) {
    // The stack holds a notice screen and no main screen, so there is nothing to pop to and the
    // router has to decide whether to make one. That depends on userLogin: false leaves the stack
    // alone, true brings up a main screen.
    auto root = pf::fw::makeBoard<NoticeDetailViewController>();
    appNavigation(root);
    pass();
    pf::UserDefaults::standard().set("userLogin", Value(false));
    router().pushMessageWithInfo(payload({}));
    pass();
    EXPECT_EQ(depth(), 1u);
    pf::UserDefaults::standard().set("userLogin", Value(true));
    router().pushMessageWithInfo(payload({}));
    pass(1.0);
    EXPECT_EQ(top(), "MainViewController");
}

TEST_F(NoticeRouting, ALaunchPayloadWaitsForTheLearnersMainScreen) {
    auto root = pf::fw::makeBoard<NoticeDetailViewController>();
    appNavigation(root);
    pass();
    // The payload is stored and not routed yet. What releases it is the appearance of a main
    // screen, not the passing of time.
    router().routeLaunchPayload(payload({{"noticeTypeId", 2}, {"noticeObjectId", 15}}));
    pass();
    EXPECT_EQ(depth(), 1u) << "nothing under the start-up screens";
    EXPECT_TRUE(router().pendingLaunchPayload());

    // The visitor flag lives in a shared object, so it is set before the main screen is pushed and
    // cleared again before the learner's main screen and later tests.
    VisitConfig::sharedInstance().setIsVisit(true);
    delegate->navigationController->pushViewController(pf::fw::makeBoard<MainViewController>(), false);
    pass(1.0);
    EXPECT_EQ(top(), "MainViewController") << "a visitor's main screen keeps it";
    VisitConfig::sharedInstance().setIsVisit(false);

    delegate->navigationController->pushViewController(pf::fw::makeBoard<MainViewController>(), false);
    pass(1.0);
    EXPECT_EQ(top(), "MyStudyViewController");
    EXPECT_FALSE(router().pendingLaunchPayload());
    // Popping makes the main screen appear once more. The payload was cleared when it was routed,
    // so this second appearance opens nothing.
    delegate->navigationController->popViewControllerAnimated(false);
    pass(1.0);
    EXPECT_EQ(top(), "MainViewController") << "routed once";
}

TEST_F(NoticeRouting, ALaunchPayloadIsDroppedWhenAnotherAccountSignsIn) {
    appNavigation(pf::fw::makeBoard<NoticeDetailViewController>());
    pass();
    // The message id is there to show a wrong routing: had the payload been routed for the second
    // account, a read mark for 42 would have gone out and the last count would not be 0.
    router().routeLaunchPayload(payload({{"noticeTypeId", 2}, {"noticeObjectId", 15}, {"messageId", 42}}));
    pass();
    signInAs("other");
    delegate->navigationController->pushViewController(pf::fw::makeBoard<MainViewController>(), false);
    pass(1.0);
    EXPECT_EQ(top(), "MainViewController");
    // The payload is dropped, not kept back. If it stayed pending, a later appearance of the main
    // screen could still open it.
    EXPECT_FALSE(router().pendingLaunchPayload());
    EXPECT_EQ(http->count("/v1/37/message/setread"), 0u) << "no read mark for another account's message";
}

TEST_F(NoticeRouting, TheDelegateHandsALaunchPayloadOverHalfASecondLater) {
    // The request is left unanswered, so the application stays on its launch screen for the length
    // of the test and the pending payload is not used up by a main screen.
    http->on("POST", "/v1/37/app/getnewprojectinfo", StubAnswer::silence());
    delegate = std::make_shared<AppDelegate>();
    pf::ui::Application::shared().setDelegate(delegate);
    const Value push = payload({{"noticeTypeId", 8}});
    // The payload sits in the launch options under remoteNotificationKey. The delegate builds its
    // own navigation controller here, which is why appNavigation is not used.
    delegate->didFinishLaunching(Value::object({{pf::fw::ApplicationBase::remoteNotificationKey, push}}));
    // 0.4 seconds is still before the half second. The next 0.2 bring the total to 0.6, just past
    // it, so the two checks enclose the moment of the hand-over.
    pass(0.4);
    EXPECT_FALSE(UMengPushManage::sharedInstance().pendingLaunchPayload());
    pass(0.2);
    EXPECT_EQ(UMengPushManage::sharedInstance().pendingLaunchPayload(), push);
    EXPECT_EQ(delegate->navigationController->viewControllers().size(), 1u) << "the launch screen alone";
}

}  // namespace
