// The question editor driven as a learner does: typing, the counter and the submit button, the
// limit alerts, each type's request and what follows its answer, the offline queue, the keyboard
// layout, the status bar after cancel and the spinner.
#include <gtest/gtest.h>

#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QATestSupport.h"
#include "tests/support/Repeat.h"
#include "tests/support/Shots.h"

using namespace qa_test;
using pf::ui::Color;

namespace {

// Written out as text instead of through the constants, so a changed value is noticed. The
// spellings, with their uneven capitals and "Neef", are part of the names and have to match letter
// for letter. Comparing against this set also shows which of the notices were not posted.
const std::vector<std::string> kListNames = {"QAlistNeedToUpdate", "myQAlistNeedToUpdate", "ReplyListNeedToUpdate",
                                             "letMeReplyButtonNeefToHide", "QADetailNeedToUpdate"};

using tc::test::repeat;

// Each test opens an editor of one type, types, submits, and then looks at the request, the
// notices and whether the editor closed. The types seen here are 1 for a new question, 2 for a new
// answer, 3 for a changed question and 4 for a changed answer.
class MyQACreateCtrlTest : public QAFixture {
protected:
    // The fields are set before the editor is presented, so its views start from them. The three
    // ids come back in the requests: course 12 in the path and the form, catalog 5 for a new
    // question, quiz 3 for an answer or a change. Without a text the editor starts empty.
    std::shared_ptr<MyQACreateCtrl> open(int type, const std::optional<std::string>& text = std::nullopt) {
        auto editor = MyQACreateCtrl::initWithType(type);
        editor->courseId = "12";
        editor->catalogId = 5;
        editor->myQuizId = 3;
        editor->contentText = text;
        present(editor);
        return editor;
    }
    // Typing adds to what the field already holds, so an editor opened with 旧 and given 新 ends up
    // with 旧新.
    static void type(MyQACreateCtrl& editor, const std::string& text) { pf::ui::typeText(*editor.textViewComment, text); }
    static void submit(MyQACreateCtrl& editor) { pf::ui::tap(*editor.navigationView()->m_rightBtn()); }
    // An empty result means either that no alert is up or that the alert has no message, so
    // compare it only with a text that is expected.
    static std::string lastAlertMessage() {
        auto top = pf::ui::AlertCenter::shared().top();
        return top && top->alertMessage() ? *top->alertMessage() : "";
    }
    bool closed() const { return host->presentedViewController() == nullptr; }
};

TEST_F(MyQACreateCtrlTest, CounterAndSubmitFollowTheTyping) {
    auto editor = open(1);
    auto submitButton = editor->navigationView()->m_rightBtn();
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "讨论");
    // An empty text is treated like one over the limit as far as the red counter goes, but only
    // the empty one switches the button off.
    EXPECT_FALSE(submitButton->userInteractionEnabled);
    EXPECT_EQ(editor->labelCount->textColor, Color::hex(0xD62626));
    EXPECT_FALSE(editor->lableTishi->hidden());
    EXPECT_EQ(editor->labelAllowed->text(), "/100");
    tc::test::shot(*window, "qa_question_editor_empty");

    type(*editor, "问");
    tc::test::shot(*window, "qa_question_editor_typing");
    EXPECT_TRUE(submitButton->userInteractionEnabled);
    EXPECT_EQ(editor->labelCount->text(), "1");
    EXPECT_EQ(editor->labelCount->textColor, Color::hex(0x007AFF));
    EXPECT_TRUE(editor->lableTishi->hidden());

    // The field already holds one character, so the count is 1 + 98 + 2 = 101, one over the limit.
    type(*editor, repeat("a", 98) + "😀");  // the emoji counts two
    EXPECT_EQ(editor->labelCount->text(), "101");
    tc::test::shot(*window, "qa_question_editor_over_limit");
    EXPECT_EQ(editor->labelCount->textColor, Color::hex(0xD62626));
    // The button stays on above the limit; the refusal comes as an alert when it is tapped, as the
    // next test shows.
    EXPECT_TRUE(submitButton->userInteractionEnabled);
}

TEST_F(MyQACreateCtrlTest, OverTheLimitAlertsAndSendsNothingAtTheLimitSends) {
    // Any request would be recorded and answered only after five seconds, so the editor stays in
    // its sending state while the test looks at what was sent.
    stub->setFallback(written().after(5));
    auto question = open(1, repeat("问", 101));
    type(*question, "");
    submit(*question);
    EXPECT_EQ(lastAlertMessage(), "问题不能超过100个字");
    EXPECT_TRUE(stub->requests().empty());
    pf::ui::AlertCenter::shared().pressButton("确 定");
    // One deletion brings 101 characters down to 100. The limit itself is still allowed, and the
    // single request shows that the earlier tap sent nothing.
    question->textViewComment->deleteBackward();
    submit(*question);
    settle();
    ASSERT_EQ(stub->requests().size(), 1u);
    EXPECT_EQ(stub->last().formValue("content"), repeat("问", 100));
}

TEST_F(MyQACreateCtrlTest, AnAnswerOverThreeHundredAlerts) {
    // The limit depends on the type: 301 is one too many for an answer, while a question already
    // stops at 100.
    auto answer = open(2, repeat("a", 301));
    EXPECT_EQ(answer->labelAllowed->text(), "/300");
    submit(*answer);
    EXPECT_EQ(lastAlertMessage(), "回答不能超过300个字");
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(MyQACreateCtrlTest, AnAcceptedQuestionTellsTheListsAndClosesAfterOneSecond) {
    // The answer is held back 0.2 seconds, so the look at 0.1 catches the sending state and the
    // one at 0.3 the finished one.
    stub->on("POST", path("12/quiz/create"), written().after(0.2));
    auto editor = open(1);
    type(*editor, "   ");  // spaces are accepted and sent
    submit(*editor);
    settle(0.1);
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "正在提交……");
    EXPECT_TRUE(editor->navigationView()->m_rightBtn()->hidden());
    EXPECT_FALSE(editor->spinnerView->hidden());
    // Cleared while the answer is still on its way, so only the notices that follow acceptance are
    // counted.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    settle(0.2);
    // The form is compared as ordered pairs, so moving a field breaks this test even when the
    // values are the same.
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"catalogId", "5"}, {"courseId", "12"},
                                                 {"content", "   "}}));
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "提交成功");
    EXPECT_EQ(posted(kListNames), (std::vector<std::string>{"QAlistNeedToUpdate"}));
    EXPECT_TRUE(shows("提交成功"));
    EXPECT_EQ(editor->labelCount->text(), "0");
    // The answer came at 0.2 seconds and the editor closes one second later, at about 1.2. It is
    // therefore still open at 0.8 and gone at 1.8.
    settle(0.5);
    EXPECT_FALSE(closed());
    settle(1);
    EXPECT_TRUE(closed());
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

// A question that gets no answer is kept for later: the learner is told so, the text stays in the
// field and the editor closes by itself. This applies to questions alone; an answer that fails
// stays in the editor and is not queued.
TEST_F(MyQACreateCtrlTest, AQuestionWithoutAnswerWaitsInTheQueueWithoutItsToken) {
    stub->on("POST", path("12/quiz/create"), StubAnswer::failure());
    auto editor = open(1);
    type(*editor, "没有网络时的问题");
    submit(*editor);
    settle(0.2);
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "提交讨论");
    EXPECT_TRUE(shows("讨论将在网络通畅时自动提交"));
    EXPECT_EQ(editor->textViewComment->text(), "没有网络时的问题");
    settle(1.5);
    EXPECT_TRUE(closed());

    // Dropping the shared instance makes the next call build a new one, so the entry found below
    // was read back from storage and not from memory.
    OfflineDataManage::resetForTests();
    auto queue = OfflineDataManage::sharedInstance();
    ASSERT_EQ(queue->getOfflineDataCount(), 1);
    const auto& entry = queue->offlineDataArray->front();
    EXPECT_EQ(entry->kind(), 2);
    EXPECT_EQ(entry->requestUrl, "v1/37/12/quiz/create");
    const auto params = entry->request->params();
    ASSERT_TRUE(params.find("content"));
    EXPECT_EQ(params.find("content")->toText(), "没有网络时的问题");
    // A token that is missing and one that is empty both pass. What matters is that "tok" is not
    // stored with the entry.
    EXPECT_EQ(params.find("accessToken") ? params.find("accessToken")->toText() : "", "");
}

TEST_F(MyQACreateCtrlTest, ARefusedQuestionShowsTheServersMessageAndIsNotQueued) {
    // The server did answer here, so trying again later would not help: nothing is queued, its
    // message goes into an alert and the text stays for the learner to change.
    stub->on("POST", path("12/quiz/create"), written(50004, "内容包含敏感词"));
    auto editor = open(1);
    type(*editor, "敏感词");
    submit(*editor);
    settle(2);
    EXPECT_EQ(lastAlertMessage(), "内容包含敏感词");
    EXPECT_FALSE(closed());
    EXPECT_EQ(editor->textViewComment->text(), "敏感词");
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

TEST_F(MyQACreateCtrlTest, AnAnswerPostsThreeNoticesAndClosesAtOnce) {
    stub->on("POST", path("quiz/reply"), written());
    auto editor = open(2);
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "我来回答");
    type(*editor, "答");
    pf::NotificationCenter::defaultCenter().clearRecorded();
    submit(*editor);
    settle(0.2);
    // A new answer sends replyId as "0", next to the id of the question it belongs to.
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"quizId", "3"}, {"content", "答"}, {"replyId", "0"}}));
    EXPECT_EQ(posted(kListNames), (std::vector<std::string>{"myQAlistNeedToUpdate", "ReplyListNeedToUpdate",
                                                            "letMeReplyButtonNeefToHide"}));
    EXPECT_TRUE(shows("回答提交成功"));
    settle(0.5);
    EXPECT_TRUE(closed());
}

TEST_F(MyQACreateCtrlTest, AFailedAnswerKeepsTheEditorAndQueuesNothing) {
    stub->on("POST", path("quiz/reply"), StubAnswer::failure());
    auto editor = open(2);
    type(*editor, "答");
    submit(*editor);
    settle(2);
    EXPECT_TRUE(shows("提交失败"));
    EXPECT_FALSE(closed());
    EXPECT_EQ(editor->textViewComment->text(), "答");
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

TEST_F(MyQACreateCtrlTest, AChangedQuestionSendsTheNewTextToTheDetail) {
    stub->on("POST", path("quiz/update"), written());
    auto editor = open(3, std::string("旧"));
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "编辑问题");
    type(*editor, "新");
    pf::NotificationCenter::defaultCenter().clearRecorded();
    submit(*editor);
    settle(0.2);
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"quizId", "3"}, {"content", "旧新"}}));
    EXPECT_EQ(posted(kListNames), (std::vector<std::string>{"myQAlistNeedToUpdate", "QADetailNeedToUpdate"}));
    // The comparison above has already shown that the notice was posted, so this loop cannot pass
    // by finding nothing. The notice carries the whole new text, which lets the detail show it
    // without another request.
    for (const auto& post : pf::NotificationCenter::defaultCenter().recorded())
        if (post.name == "QADetailNeedToUpdate") {
            ASSERT_TRUE(post.userInfo.get("QAContent"));
            EXPECT_EQ(post.userInfo.get("QAContent")->toText(), "旧新");
        }
}

TEST_F(MyQACreateCtrlTest, AChangedAnswerTellsOnlyTheReplyList) {
    stub->on("POST", path("quiz/update"), written());
    // Built by hand instead of through open(), because isReply has to be set before the editor is
    // presented. It goes to the same address as a changed question, but only the replies are told.
    auto editor = MyQACreateCtrl::initWithType(4);
    editor->myQuizId = 8;
    editor->contentText = "旧";
    editor->isReply = "true";
    present(editor);
    type(*editor, "!");
    pf::NotificationCenter::defaultCenter().clearRecorded();
    submit(*editor);
    settle(0.2);
    EXPECT_EQ(posted(kListNames), (std::vector<std::string>{"ReplyListNeedToUpdate"}));
}

// Distances from the bottom of the content. shownY is how far the counter's top sits above the
// keyboard, hiddenY how far the limit label's top sits above the bottom edge once the keyboard has
// gone.
struct KeyboardCase {
    int isVLC;
    double shownY;
    double hiddenY;
};

class QuestionKeyboardTest : public MyQACreateCtrlTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(QuestionKeyboardTest, CounterAndTextFollowTheKeyboard) {
    auto editor = MyQACreateCtrl::initWithType(1);
    editor->isVLC = GetParam().isVLC;
    present(editor);
    const double content = editor->contentView->frame().size.height;
    pf::ui::Keyboard::shared().postShow({0, 568 - 216, 320, 216}, 0.25);
    // With isVLC 0 the counter starts at content - 256 and the text is content - 281 high, leaving
    // 25 for the gap. With isVLC 1 the two are content - 265 and content - 290.
    EXPECT_EQ(editor->labelCount->frame().origin.y, content - 216 - GetParam().shownY);
    EXPECT_EQ(editor->textViewComment->frame().size.height, content - 216 - GetParam().shownY - 25);
    pf::ui::Keyboard::shared().postHide({0, 568, 320, 216}, 0.25);
    EXPECT_EQ(editor->labelAllowed->frame().origin.y, content - GetParam().hiddenY);
}

INSTANTIATE_TEST_SUITE_P(Players, QuestionKeyboardTest,
                         ::testing::Values(KeyboardCase{0, 40, 45}, KeyboardCase{1, 49, 58}));

TEST_F(MyQACreateCtrlTest, LandscapeTakesTheLongSideAndTheKeyboardsWidth) {
    auto editor = MyQACreateCtrl::initWithType(1);
    editor->isLandscape = true;
    present(editor);
    EXPECT_EQ(editor->contentView->frame().size.width, 568);
    EXPECT_EQ(editor->navigationView()->frame().size.width, 568);
    EXPECT_EQ(editor->supportedInterfaceOrientations(), pf::ui::MaskLandscape);
    tc::test::shot(*window, "qa_question_editor_landscape");
    const double content = editor->contentView->frame().size.height;
    // The keyboard's rectangle is given in upright screen coordinates, so in landscape its width
    // of 162 is the height it covers. Taking its height of 568 would leave no room for the text.
    // The gap above the counter is 10 here instead of 25.
    pf::ui::Keyboard::shared().postShow({0, 0, 162, 568}, 0.25);
    EXPECT_EQ(editor->labelCount->frame().origin.y, content - 162 - 40);
    EXPECT_EQ(editor->textViewComment->frame().size.height, content - 162 - 40 - 10);
    const double angle = editor->angle;
    settle(1);
    // The spinner stands still in landscape, whereas it turns in the upright editor.
    EXPECT_EQ(editor->angle, angle);
}

TEST_F(MyQACreateCtrlTest, CancelHidesTheStatusBarOnlyOverThePlayer) {
    // The player's case goes first and leaves the status bar hidden. The second pass therefore
    // also shows that presenting an editor brings the bar back.
    for (int vlc : {1, 0}) {
        auto editor = MyQACreateCtrl::initWithType(1);
        editor->isVLC = vlc;
        present(editor);
        EXPECT_FALSE(pf::ui::Application::shared().statusBar().hidden);
        pf::ui::tap(*editor->navigationView()->m_leftBtn());
        settle(0.5);
        EXPECT_TRUE(closed());
        EXPECT_EQ(pf::ui::Application::shared().statusBar().hidden, vlc == 1);
    }
}

TEST_F(MyQACreateCtrlTest, TheSpinnerTurnsAndADismissedEditorIsReleased) {
    // The editor is watched through a weak pointer, and the inner block lets go of the test's own
    // reference. Whatever turns the spinner must not own the editor, or it would outlive its
    // dismissal.
    std::weak_ptr<MyQACreateCtrl> weak;
    {
        auto editor = open(1);
        weak = editor;
        const double angle = editor->angle;
        settle(0.1);
        EXPECT_GT(editor->angle, angle);
        pf::ui::tap(*editor->navigationView()->m_leftBtn());
        settle(0.5);
    }
    settle(0.5);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
