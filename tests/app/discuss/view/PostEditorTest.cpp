// The post editor driven as a learner does: each kind's bar, title field and limits, both
// counters and their colours, the refusals and their alerts, each kind's request, what follows
// each answer (the notifications in order, the close, the offline queue, refusals that keep the
// text) and the keyboard layout with and without the title field.
#include <gtest/gtest.h>

#include "app/discuss/view/MyQACreateViewController.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Repeat.h"
#include "tests/support/Shots.h"

using namespace discuss_test;
using pf::ui::Color;

namespace {

// The names, odd spelling included, must match the strings the editor posts. Their order here
// carries no meaning: the tests compare posted(kNotices) with the order of posting, and a reply
// posts "QAlistNeedToUpdate_Borad" last although it stands first in this list.
const std::vector<std::string> kNotices = {"QAlistNeedToUpdate_Borad", "myQAlistNeedToUpdate", "ReplyListNeedToUpdate",
                                           "letMeReplyButtonNeefToHide"};
// Red marks a counter below zero. Grey marks one at zero or above, and is also the colour of the
// content text while a post is being sent.
const Color kRed = Color::rgb255(226, 62, 43);
const Color kGrey = Color::hex(0x999999);

using tc::test::repeat;

// Opens an editor of any kind on the fixture's host and drives it through its fields and bar
// buttons. QAFixture brings the stubbed server and the window.
class PostEditorTest : public QAFixture {
protected:
    // Types 1 and 3 are a new topic and a changed one, 2 and 4 a new reply and a changed one. The
    // ids given here come back in the expected request fields, so a value changed here must be
    // changed in the PostEditorRequests table too.
    std::shared_ptr<MyQACreateViewController> open(int type, bool course = false,
                                                   const std::optional<std::string>& content = std::nullopt) {
        auto editor = MyQACreateViewController::initWithType(type);
        editor->setFromCourse(course);
        // A course topic gets a course and a catalogue but no board. A board topic gets board 3
        // with course "0" and catalogue 0, which it sends as courseId "0".
        if (type == 1 && course) {
            editor->setBoardTitle(std::string("消防安全"));
            editor->setCourseId(std::string("101"));
            editor->setCatalogId(11);
        } else if (type == 1) {
            editor->setCourseId(std::string("0"));
            editor->setCatalogId(0);
            editor->setBoardId(3);
            editor->setBoardTitle(std::string("安全生产"));
        }
        // Set for a course topic as well, where the title field is hidden, because the update
        // request must still carry the old title.
        if (type == 3) editor->setTitleText(std::string("旧标题"));
        if (type == 4) editor->setIsReply(std::string("true"));
        editor->setMyQuizId(41);
        // Only a changed reply has an id of its own. A new one leaves it unset and the request
        // then says replyId "0".
        editor->setMyReplyId(type == 4 ? std::optional<std::int64_t>(77) : std::nullopt);
        editor->setContentText(content);
        // Presented last, so the editor already has its kind, ids and title when it appears; the
        // bar, the counter and the layout are checked straight after this.
        present(editor);
        return editor;
    }
    // Long texts arrive pasted: all but the last character at once, then the last one typed. The
    // platform's text view takes the focus as a tap gives it, through becomeFirstResponder.
    static void enter(pf::ui::TextView& field, const std::string& text) {
        field.becomeFirstResponder();
        const auto keys = pf::ui::keystrokes(text);
        // Counts keystrokes, not bytes, so an emoji is one. An empty text has none and takes the
        // other branch, so back() is not called on an empty list.
        if (keys.size() > 20) {
            // Appends to what the field holds, so a second write adds to the first. The last
            // keystroke may take several bytes and is cut off by its size: for 99 Chinese
            // characters and an emoji, the four bytes of the emoji go and 99 characters are
            // pasted.
            field.setText(field.text() + text.substr(0, text.size() - keys.back().size()));
            pf::ui::typeText(field, keys.back());
        } else {
            pf::ui::typeText(field, text);
        }
    }
    static void write(MyQACreateViewController& editor, const std::string& text) { enter(*editor.textViewComment, text); }
    static void writeTitle(MyQACreateViewController& editor, const std::string& text) { enter(*editor.titleTextView, text); }
    static void send(MyQACreateViewController& editor) { pf::ui::tap(*editor.navigationView()->m_rightBtn()); }
    static std::string barTitle(MyQACreateViewController& editor) {
        return editor.navigationView()->m_titleLabel()->text();
    }
    // No alert at all, a missing title and a missing message all read as empty strings, which lets
    // the tables write "" where none is expected.
    static std::pair<std::string, std::string> lastAlert() {
        auto top = pf::ui::AlertCenter::shared().top();
        if (!top) return {};
        return {top->alertTitle().value_or(""), top->alertMessage().value_or("")};
    }
    // The editor was presented by the host, so it is gone once the host presents nothing.
    bool closed() const { return host->presentedViewController() == nullptr; }
};

// One way of opening the editor and what it must show. The counter at the start equals the kind's
// limit, since the tests open it with no content.
struct Kind {
    int type;
    bool course;
    const char* title;
    bool titleField;
    const char* counterAtStart;
};

class PostEditorKinds : public PostEditorTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(PostEditorKinds, ShowTheirBarTitleFieldAndLimit) {
    const Kind kind = GetParam();
    auto editor = open(kind.type, kind.course);
    EXPECT_EQ(barTitle(*editor), kind.title);
    EXPECT_EQ(editor->navigationView()->m_leftBtn()->titleForState(pf::ui::ControlStateNormal), std::optional<std::string>("取消"));
    EXPECT_EQ(editor->navigationView()->m_rightBtn()->titleForState(pf::ui::ControlStateNormal), std::optional<std::string>("发布"));
    // There is no content yet, so nothing can be sent.
    EXPECT_FALSE(editor->navigationView()->m_rightBtn()->enabled());
    EXPECT_EQ(editor->titleTextView->hidden(), !kind.titleField);
    EXPECT_EQ(editor->titleLine->hidden(), !kind.titleField);
    EXPECT_EQ(editor->titleTishiLab->hidden(), !kind.titleField || kind.type == 3);  // a change comes with its title
    EXPECT_EQ(editor->labelAllowed->text(), kind.counterAtStart);
    EXPECT_EQ(editor->labelAllowed->textColor, kGrey);
    // With a title field the content starts below it at 74.5; without one it moves up to 15, and
    // its hint to 25.
    EXPECT_EQ(editor->textViewComment->frame().origin.y, kind.titleField ? 74.5 : 15);
    EXPECT_EQ(editor->lableTishi->frame().origin.y, kind.titleField ? 74.5 : 25);
    // Shown for a new topic and a new reply, hidden for both kinds of change.
    EXPECT_EQ(editor->stripLine->hidden(), kind.type >= 3);
    EXPECT_TRUE(editor->loadingImage->hidden());
    // The content has the focus on opening even where there is a title field, which is why the
    // counter starts from the content's limit and not from the title's 100.
    EXPECT_TRUE(editor->textViewComment->isFirstResponder());
}

// The empty first argument leaves the test names without a prefix. That works for one table per
// suite; a second one would need a name to keep the two apart.
INSTANTIATE_TEST_SUITE_P(, PostEditorKinds,
                         ::testing::Values(Kind{1, false, "新帖子", true, "4000"}, Kind{1, true, "新帖子", false, "4000"},
                                           Kind{2, false, "编辑回复", false, "300"},
                                           Kind{3, false, "编辑帖子", true, "4000"},
                                           Kind{3, true, "编辑帖子", false, "4000"},
                                           Kind{4, false, "编辑回复", false, "300"}));

// One label serves both fields and shows what is left for the field being edited: 4000 for the
// content, 100 for the title. The test goes from content to title and back to see the label change
// its limit each time.
TEST_F(PostEditorTest, CountersFollowTheFieldBeingEditedWithTheirColours) {
    auto editor = open(1);
    tc::test::shot(*window, "discuss_editor_board_topic");
    auto sendButton = editor->navigationView()->m_rightBtn();
    write(*editor, "话");
    EXPECT_TRUE(sendButton->enabled());
    EXPECT_TRUE(editor->lableTishi->hidden());
    EXPECT_EQ(editor->labelAllowed->text(), "3999");

    writeTitle(*editor, repeat("题", 99) + "😀");  // the emoji counts two
    EXPECT_EQ(editor->labelAllowed->text(), "-1");
    EXPECT_EQ(editor->labelAllowed->textColor, kRed);
    EXPECT_TRUE(editor->titleTishiLab->hidden());
    // One deletion takes the whole emoji, both of its units: 101 falls to 99 and the counter goes
    // from -1 to 1, never stopping at 0.
    editor->titleTextView->deleteBackward();
    EXPECT_EQ(editor->labelAllowed->text(), "1");
    EXPECT_EQ(editor->labelAllowed->textColor, kGrey);

    editor->textViewComment->becomeFirstResponder();  // beginning to edit counts the content again
    EXPECT_EQ(editor->labelAllowed->text(), "3999");
    // Added to the one character already there: 1 + 3998 = 3999, so 1 is left. The emoji that
    // follows takes two, which makes 4001 and shows -1.
    write(*editor, repeat("a", 3998));
    EXPECT_EQ(editor->labelAllowed->text(), "1");
    pf::ui::typeText(*editor->textViewComment, "😀");
    EXPECT_EQ(editor->labelAllowed->text(), "-1");
    EXPECT_EQ(editor->labelAllowed->textColor, kRed);
}

TEST_F(PostEditorTest, AReplyCountsToThreeHundredAndEmptiedDisablesSending) {
    auto editor = open(2);
    write(*editor, repeat("回", 300));
    // Exactly at the limit the counter is 0 and still grey; only a negative count turns it red.
    EXPECT_EQ(editor->labelAllowed->text(), "0");
    EXPECT_EQ(editor->labelAllowed->textColor, kGrey);
    pf::ui::typeText(*editor->textViewComment, "复");
    EXPECT_EQ(editor->labelAllowed->text(), "-1");
    EXPECT_EQ(editor->labelAllowed->textColor, kRed);
    // Replaces the long text by a single character, so that one deletion empties the field through
    // an ordinary edit. The full 300 and the hint come back, and sending is disabled again.
    editor->textViewComment->setText("复");
    editor->textViewComment->deleteBackward();
    EXPECT_EQ(editor->labelAllowed->text(), "300");
    EXPECT_FALSE(editor->navigationView()->m_rightBtn()->enabled());
    EXPECT_FALSE(editor->lableTishi->hidden());
}

// Lengths that break a limit and the alert they bring. The texts are made of ASCII letters, so
// each character is one unit. A title length of 0 leaves the title as the editor was opened with
// it.
struct Refusal {
    int type;
    std::size_t titleUnits;
    std::size_t contentUnits;
    const char* alertTitle;
    const char* alertMessage;
};

class PostEditorRefusals : public PostEditorTest, public ::testing::WithParamInterface<Refusal> {};

// The send button stays usable over the limit; it is the tap that is refused. The refusal must
// come before any request and leave the editor open.
TEST_P(PostEditorRefusals, AlertAndSendNothing) {
    const Refusal refusal = GetParam();
    auto editor = open(refusal.type);
    if (refusal.titleUnits) writeTitle(*editor, repeat("t", refusal.titleUnits));
    write(*editor, repeat("c", refusal.contentUnits));
    send(*editor);
    settle();
    EXPECT_EQ(lastAlert(), std::make_pair(std::string(refusal.alertTitle), std::string(refusal.alertMessage)));
    EXPECT_TRUE(stub->requests().empty());
    EXPECT_FALSE(closed());
}

// Each row is one unit over a single limit: 101 for a title, 4001 for a topic, 301 for a reply.
// The first row keeps its content at 5 so that only the title can be the reason, and its alert has
// a message but no title.
INSTANTIATE_TEST_SUITE_P(, PostEditorRefusals,
                         ::testing::Values(Refusal{1, 101, 5, "", "标题不能超过100个字"},
                                           Refusal{1, 0, 4001, "内容文字数量超过限制", "内容不能超过4000个字"},
                                           Refusal{3, 0, 4001, "内容文字数量超过限制", "内容不能超过4000个字"},
                                           Refusal{2, 0, 301, "回答文字数量超过限制", "回答不能超过300个字"},
                                           Refusal{4, 0, 301, "回答文字数量超过限制", "回答不能超过300个字"}));

// A kind of post and the request it must send. The fields are in the order of the form, as the
// comparison is by position.
struct Sent {
    int type;
    bool course;
    std::size_t contentUnits;
    const char* path;
    pf::net::Pairs fields;  // besides accessToken and content
};

class PostEditorRequests : public PostEditorTest, public ::testing::WithParamInterface<Sent> {};

// The accepted side of the limits: 4000 and 300 units go out, where the refusal table has 4001 and
// 301 stopped.
TEST_P(PostEditorRequests, SendTheirKindsRequestAtTheLimit) {
    const Sent sent = GetParam();
    // The answer is held back so that the checks after sending see an editor still waiting for it,
    // with its send button disabled.
    stub->setFallback(created().after(5));
    auto editor = open(sent.type, sent.course);
    const std::string content = repeat("c", sent.contentUnits);
    write(*editor, content);
    send(*editor);
    settle();
    ASSERT_EQ(stub->requests().size(), 1u);
    EXPECT_EQ(stub->last().path, path(sent.path));
    pf::net::Pairs expected{{"accessToken", "tok"}};
    // The tables write the content as "", which marks its place among the fields; the real text is
    // put in here. The other fields are compared as written.
    for (const auto& field : sent.fields) expected.push_back(field.first == "content" ? std::make_pair(field.first, content) : field);
    // Compares the whole form, so an extra field, a missing one or another order fails.
    EXPECT_EQ(stub->last().form, expected);
    EXPECT_FALSE(editor->navigationView()->m_rightBtn()->enabled());
}

// A board topic sends its title even when empty, while a new course topic sends neither title nor
// board and has the course in its path. New and changed replies share one path and differ only in
// replyId.
INSTANTIATE_TEST_SUITE_P(
    , PostEditorRequests,
    ::testing::Values(
        Sent{1, false, 4000, "quiz/create", {{"boardId", "3"}, {"courseId", "0"}, {"content", ""}, {"title", ""}}},
        Sent{1, true, 4000, "101/quiz/create", {{"catalogId", "11"}, {"courseId", "101"}, {"content", ""}}},
        Sent{2, false, 300, "quiz/reply", {{"quizId", "41"}, {"content", ""}, {"replyId", "0"}}},
        Sent{4, false, 300, "quiz/reply", {{"quizId", "41"}, {"content", ""}, {"replyId", "77"}}},
        Sent{3, false, 4000, "quiz/update",
             {{"quizId", "41"}, {"content", ""}, {"title", "旧标题"}, {"isEditTitle", "true"}}},
        // A course topic keeps the title it was given, though its field is hidden.
        Sent{3, true, 10, "quiz/update",
             {{"quizId", "41"}, {"content", ""}, {"title", "旧标题"}, {"isEditTitle", "true"}}}));

TEST_F(PostEditorTest, ABoardTopicWithATitleIsSentClearsAndClosesAfterOneSecond) {
    stub->on("POST", path("quiz/create"), created().after(0.3));
    auto editor = open(1);
    writeTitle(*editor, "标题");
    write(*editor, "正文");
    // Drops what opening and typing posted, so that posted() reports only what the sending causes.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    send(*editor);
    // The answer comes after 0.3 seconds. At 0.1 the editor is still sending; the next wait ends
    // at 0.35, just after the answer.
    settle(0.1);
    EXPECT_EQ(barTitle(*editor), "发送中...");
    EXPECT_TRUE(editor->navigationView()->m_rightBtn()->hidden());
    EXPECT_FALSE(editor->loadingImage->hidden());
    EXPECT_EQ(editor->textViewComment->textColor, kGrey);
    settle(0.25);
    EXPECT_EQ(stub->last().formValue("title"), "标题");
    EXPECT_EQ(barTitle(*editor), "发表成功");
    EXPECT_EQ(posted(kNotices), (std::vector<std::string>{"QAlistNeedToUpdate_Borad"}));
    EXPECT_TRUE(shows("发表成功"));
    EXPECT_EQ(editor->textViewComment->text(), "");
    EXPECT_TRUE(editor->loadingImage->hidden());
    EXPECT_FALSE(editor->navigationView()->m_rightBtn()->hidden());
    // Now 1.15 seconds after the tap and 0.85 after the answer, so the one-second wait before
    // closing is not over. The next second takes it to 1.85 after the answer.
    settle(0.8);
    EXPECT_FALSE(closed());
    settle(1);
    EXPECT_TRUE(closed());
    // A topic the server took must not also wait in the offline queue, or it could be posted
    // twice.
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

// With no answer a new topic counts as accepted for later: the bar gets its title back, a tip says
// so and the editor closes. No list is told to reload, as the server does not have the topic yet.
TEST_F(PostEditorTest, ATopicWithoutAnswerWaitsInTheQueueAndTheEditorClosesAfterOneSecond) {
    stub->on("POST", path("101/quiz/create"), StubAnswer::failure());
    auto editor = open(1, true);
    write(*editor, "断网时的话题");
    pf::NotificationCenter::defaultCenter().clearRecorded();
    send(*editor);
    settle(0.1);
    EXPECT_EQ(barTitle(*editor), "新帖子");
    EXPECT_TRUE(shows(MyQACreateViewController::kQueuedTip));
    EXPECT_TRUE(posted(kNotices).empty());
    // Together with the 0.1 before, 0.9 seconds have passed, just short of the one-second close.
    settle(0.8);
    EXPECT_FALSE(closed());
    settle(1);
    EXPECT_TRUE(closed());

    // The entry must still be found after the shared queue is reset, not only in the instance the
    // editor used.
    OfflineDataManage::resetForTests();
    auto queue = OfflineDataManage::sharedInstance();
    // Stops the test here if the queue is empty, since front() below needs an entry.
    ASSERT_EQ(queue->getOfflineDataCount(), 1);
    const auto& entry = queue->offlineDataArray->front();
    EXPECT_EQ(entry->kind(), 2);
    EXPECT_EQ(entry->requestUrl, "v1/37/101/quiz/create");
    const auto params = entry->request->params();
    ASSERT_TRUE(params.find("content"));
    EXPECT_EQ(params.find("content")->toText(), "断网时的话题");
    // A missing token and an empty one both pass. What matters is that the token of the session is
    // not kept with the waiting topic.
    EXPECT_EQ(params.find("accessToken") ? params.find("accessToken")->toText() : "", "");
}

// A code the server refuses a topic with, and how the learner is told. An empty alert means that
// none may show; an empty tip is not checked.
struct TopicRefusal {
    std::int64_t code;
    const char* alert;  // the server's message in an alert, or none
    const char* tip;
};

class PostEditorTopicRefusals : public PostEditorTest, public ::testing::WithParamInterface<TopicRefusal> {};

// The server has answered here, so unlike a request without an answer the topic must not be
// queued, and the learner keeps the text to change it.
TEST_P(PostEditorTopicRefusals, KeepTheTextAndTheSendButtonAndQueueNothing) {
    const TopicRefusal refusal = GetParam();
    // Both rows get the same server message. Only code 50004 may show it; code 3 must give the
    // editor's own tip and no alert.
    stub->on("POST", path("quiz/create"), created(refusal.code, "内容包含敏感词"));
    auto editor = open(1);
    write(*editor, "含有敏感词的话题");
    send(*editor);
    // Long enough to pass the one-second close that follows a success, so an editor still open
    // afterwards really was kept open.
    settle(2);
    EXPECT_EQ(lastAlert().second, refusal.alert);
    if (*refusal.tip) {
        EXPECT_TRUE(shows(refusal.tip));
    }
    EXPECT_FALSE(closed());
    EXPECT_EQ(editor->textViewComment->text(), "含有敏感词的话题");
    EXPECT_TRUE(editor->navigationView()->m_rightBtn()->enabled());
    EXPECT_EQ(barTitle(*editor), "新帖子");
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(, PostEditorTopicRefusals,
                         ::testing::Values(TopicRefusal{50004, "内容包含敏感词", ""},
                                           TopicRefusal{3, "", "发表失败"}));

// A kind of post, its isReply value and the notifications its success must post, in that order.
struct WriteAnswer {
    int type;
    std::optional<std::string> isReply;
    std::vector<std::string> notices;
};

class PostEditorWrites : public PostEditorTest, public ::testing::WithParamInterface<WriteAnswer> {};

TEST_P(PostEditorWrites, TellTheListsInOrderAndCloseAtOnce) {
    const WriteAnswer answer = GetParam();
    stub->setFallback(written());
    auto editor = open(answer.type);
    // Replaces what open() set, which for type 4 was "true", so that each row decides the value
    // itself.
    editor->setIsReply(answer.isReply);
    write(*editor, "新的文字");
    pf::NotificationCenter::defaultCenter().clearRecorded();
    send(*editor);
    settle(0.1);
    EXPECT_EQ(posted(kNotices), answer.notices);
    EXPECT_TRUE(shows("发表成功"));
    EXPECT_EQ(editor->textViewComment->text(), "");
    // Ends 0.6 seconds after the tap, which is less than the second a new topic waits, so an
    // editor closing with that delay would fail here.
    settle(0.5);
    EXPECT_TRUE(closed());
}

// Both reply kinds post the same four. For a changed topic isReply decides: unset tells the board
// list, "true" tells the reply list instead.
INSTANTIATE_TEST_SUITE_P(
    , PostEditorWrites,
    ::testing::Values(WriteAnswer{2, std::nullopt,
                                  {"myQAlistNeedToUpdate", "ReplyListNeedToUpdate", "letMeReplyButtonNeefToHide",
                                   "QAlistNeedToUpdate_Borad"}},
                      WriteAnswer{4, std::string("true"),
                                  {"myQAlistNeedToUpdate", "ReplyListNeedToUpdate", "letMeReplyButtonNeefToHide",
                                   "QAlistNeedToUpdate_Borad"}},
                      WriteAnswer{3, std::nullopt, {"QAlistNeedToUpdate_Borad"}},
                      WriteAnswer{3, std::string("true"), {"ReplyListNeedToUpdate"}}));

TEST_F(PostEditorTest, AFailedReplyStaysOpenAndABlockedWordWaitsForAnEdit) {
    // The first tap gets no answer and the second a blocked word, so the order of the two sends
    // below matters.
    stub->onSequence("POST", path("quiz/reply"), {StubAnswer::failure(), written(50004, "内容包含敏感词")});
    auto editor = open(2);
    write(*editor, "回复");
    send(*editor);
    settle(2);
    EXPECT_TRUE(shows("发表失败"));
    EXPECT_FALSE(closed());
    EXPECT_EQ(editor->textViewComment->text(), "回复");
    EXPECT_TRUE(editor->navigationView()->m_rightBtn()->enabled());
    // A reply without an answer is not queued, unlike a new topic; the learner sends it again from
    // the open editor.
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);

    settle(5);  // the toast's backing takes touches until it has faded
    send(*editor);
    settle(2);
    EXPECT_EQ(lastAlert().second, "内容包含敏感词");
    pf::ui::AlertCenter::shared().pressButton("确定");
    // Once the alert is closed the same text cannot be sent again. One more character is enough to
    // allow it.
    EXPECT_FALSE(editor->navigationView()->m_rightBtn()->enabled());
    pf::ui::typeText(*editor->textViewComment, "改");
    EXPECT_TRUE(editor->navigationView()->m_rightBtn()->enabled());
}

// Expected places are worked out from the screen height. On a screen 568 high the reply's area is
// 524; with a keyboard of 216 the strip sits at 254 and the text is 243 high, and without it the
// text grows to 454.
TEST_F(PostEditorTest, TheKeyboardMovesTheStripWithAndWithoutTheTitleField) {
    const double screen = pf::ui::mainScreenBounds().size.height;
    auto reply = open(2);
    tc::test::shot(*window, "discuss_editor_reply");
    const double area = reply->contentView->frame().size.height;
    EXPECT_EQ(area, screen - 44);
    pf::ui::Keyboard::shared().postShow({0, screen - 216, 320, 216}, 0.25);
    EXPECT_FALSE(reply->labelAllowedView->hidden());
    EXPECT_EQ(reply->labelAllowedView->frame().origin.y, area - 216 - 54);
    EXPECT_EQ(reply->textViewComment->frame().size.height, area - 216 - 65);
    pf::ui::Keyboard::shared().postHide({0, screen, 320, 216}, 0.25);
    EXPECT_TRUE(reply->labelAllowedView->hidden());
    EXPECT_EQ(reply->textViewComment->frame().size.height, area - 70);
    // The first editor has to be gone before the same host can present the second, hence the wait
    // after the cancel.
    reply->cancleTap();
    settle(0.5);

    auto topic = open(1);
    pf::ui::Keyboard::shared().postShow({0, screen - 216, 320, 216}, 0.25);
    // The title field leaves less room for the text: on a screen 568 high the strip sits at 258
    // and the text is 184 high.
    EXPECT_EQ(topic->labelAllowedView->frame().origin.y, screen - 64 - 216 - 30);
    EXPECT_EQ(topic->textViewComment->frame().size.height, screen - 64 - 216 - 44 - 30 - 30);
}

TEST_F(PostEditorTest, ACourseTopicShowsTheCourseOnTheStripAndATapOutsideGivesTheKeyboardToTheText) {
    auto editor = open(1, true);
    tc::test::shot(*window, "discuss_editor_course_topic");
    EXPECT_EQ(editor->boardLabel->text(), "消防安全");
    // Takes the focus away first, so that finding it on the text afterwards can only come from the
    // tap.
    editor->textViewComment->resignFirstResponder();
    pf::ui::tapAt(*window, {160, 500});
    EXPECT_TRUE(editor->textViewComment->isFirstResponder());
}

// The test still holds the editor after it has closed, so an unchanged height shows that it no
// longer listens to the keyboard, not that it has been destroyed.
TEST_F(PostEditorTest, KeyboardNewsReachesTheEditorOnlyUntilItDisappears) {
    auto editor = open(2);
    editor->cancleTap();
    settle(0.5);
    const double before = editor->textViewComment->frame().size.height;
    pf::ui::Keyboard::shared().postShow({0, 300, 320, 216}, 0.25);
    EXPECT_EQ(editor->textViewComment->frame().size.height, before);
}

}  // namespace
