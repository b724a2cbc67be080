// The feedback conversation on the manual clock with a scripted feedback desk, and the one-page
// feedback form.
#include <gtest/gtest.h>

#include "app/profile/model/UserInfoModel.h"
#include "app/settings/model/CellFrameModel.h"
#include "app/settings/view/FeedbackViewCtrl.h"
#include "app/settings/view/MessageCell.h"
#include "app/settings/view/SuggestionFeedback.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Utf8.h"
#include "platform/outside/FeedbackClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/settings/SettingsTestSupport.h"
#include "tests/support/Shots.h"

using namespace settings_test;
using pf::outside::FeedbackClient;

namespace {

// 14:05:00 today, local time.
double todayAt(int hour, int minute) {
    // Formatting to a bare date and parsing it back cuts off the time of day and leaves midnight.
    // todayAt(14, 5) then adds 14 * 3600 + 5 * 60 = 50700 seconds.
    const auto day = pf::parseDate(pf::formatDate(pf::currentDate(), "yyyy-MM-dd"), "yyyy-MM-dd");
    return day->seconds + hour * 3600 + minute * 60;
}

// One conversation entry as the desk returns it. Callers pass seconds while created_at is in
// milliseconds; type is user_reply for the learner and dev_reply for the staff.
Value entry(const std::string& content, double seconds, const char* type) {
    return Value::object({{"content", content}, {"created_at", static_cast<std::int64_t>(seconds * 1000)}, {"type", type},
                          {"is_failed", 0}, {"reply_id", "R"}});
}

// Runs the chat against a scripted desk. The screen polls about once a second, so tests script the
// conversation, open the screen and let 1.1 seconds pass before they look. The clock starts at
// 15:00, which puts the scripted entries from 14:00 on in the past of the same day.
class Feedback : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        pf::WallClock::set(todayAt(15, 0));
    }
    // May be called again while the screen is open; a later poll then finds the new conversation.
    void script(pf::ValueList conversation) {
        FeedbackClient::shared().loadScript(Value::object({{"conversation", Value(std::move(conversation))}}));
    }
    std::shared_ptr<FeedbackViewCtrl> open() { return chat = push(pf::fw::makeBoard<FeedbackViewCtrl>()); }
    std::vector<std::string> timeLines() const {
        std::vector<std::string> out;
        for (const auto& frame : chat->cellFrameDatas)
            if (frame->message()->showTime) out.push_back(frame->message()->time);
        return out;
    }
    std::size_t fetches() const { return FeedbackClient::shared().callsTo("get").size(); }
    // Inserts through the focused field, so that the screen hears of the change and recolours the
    // send button.
    void type(const std::string& text) {
        chat->textField->becomeFirstResponder();
        chat->textField->insertText(text);
    }

    std::shared_ptr<FeedbackViewCtrl> chat;
};

TEST_F(Feedback, AnEmptyConversationShowsTheGreetingStampedNow) {
    open();
    pass(1.1);
    ASSERT_EQ(chat->cellFrameDatas.size(), 1u);
    EXPECT_EQ(chat->cellFrameDatas.front()->message()->text, std::optional<std::string>(FeedbackViewCtrl::kGreeting));
    // With no entry to borrow a time from, the greeting takes the clock's.
    EXPECT_EQ(timeLines(), (std::vector<std::string>{"15:00"}));
}

TEST_F(Feedback, TimeLinesComeAfterMoreThanAMinuteAndAcrossDays) {
    // Five entries and the greeting make six frames, so the 14:05 entry has index 2. It gets a
    // line because the one before is from another day, and 14:09 gets one because it comes 120
    // seconds after 14:07; a gap of exactly 60 seconds is not enough. Only the line from another
    // day carries a date.
    script({entry("q:昨天的问题", todayAt(9, 0) - 86400, "user_reply"), entry("提示:请更新", todayAt(14, 5), "dev_reply"),
            entry("好", todayAt(14, 6), "user_reply"), entry("再见", todayAt(14, 7), "dev_reply"),
            entry("回头见", todayAt(14, 9), "dev_reply")});
    open();
    pass(1.1);
    ASSERT_EQ(chat->cellFrameDatas.size(), 6u);
    const std::string yesterday = pf::formatDate(pf::Date{todayAt(9, 0) - 86400}, "yyyy-MM-dd HH:mm");
    EXPECT_EQ(timeLines(), (std::vector<std::string>{yesterday, "14:05", "14:09"}))
        << "the first entry repeats the greeting's time; 14:06 and 14:07 are a minute after the one before";
    EXPECT_EQ(chat->cellFrameDatas[2]->message()->shownText(), "请更新");
    EXPECT_EQ(chat->cellFrameDatas[2]->message()->type, FeedbackMessageModel::Staff);
    tc::test::shot(*window, "settings_feedback_chat");
}

TEST_F(Feedback, FramesComeFromTheMeasuredText) {
    // No type is given, and the message is laid out on the right like the learner's own. The
    // prefix up to the colon is cut, so only the 60 letters are measured.
    auto message = FeedbackMessageModel::messageModelWithDict(
        Value::object({{"content", "zhang,来自学习平台项目的意见:" + std::string(60, 'w')}, {"created_at", "1450000000000"}}));
    message->showTime = true;
    CellFrameModel frame(message);
    const auto text = pf::ui::TextMetrics::sizeOf(std::string(60, 'w'), pf::ui::Font::systemFont(15), {217, 0});
    EXPECT_EQ(frame.timeFrame(), pf::ui::Rect(0, 0, 320, 40));
    EXPECT_EQ(frame.iconFrame(), pf::ui::Rect(265, 40, 40, 40));
    // The time line takes the top 40 points, so icon and bubble start at y 40. For a text 200 wide
    // the bubble starts at 320 - 284 = 36 and is 224 wide; it ends at 260, 5 short of the icon.
    EXPECT_EQ(frame.textFrame(), pf::ui::Rect(320 - (text.width + 84), 40, text.width + 24, text.height + 24));
    // The icon's bottom edge, 40 + 40 = 80, sets the least height; a bubble reaching lower counts
    // instead, and 15 is added in both cases.
    EXPECT_DOUBLE_EQ(frame.cellHeght(), std::max(80.0, 40 + text.height + 24) + 15);
    EXPECT_EQ(message->time, pf::formatDate(pf::Date{1450000000}, "yyyy-MM-dd HH:mm")) << "milliseconds as text, another day";
}

TEST_F(Feedback, TheListScrollsOnlyWhenTheCountChanges) {
    script({entry("一", todayAt(14, 0), "dev_reply")});
    open();
    pass(1.1);
    chat->chatView->setContentOffset({0, 0});
    pass(1);
    EXPECT_DOUBLE_EQ(chat->chatView->contentOffset().y, 0) << "the same count: no scroll";
    // Two more entries change the count, and their 400 letters each make the list long enough to
    // have somewhere to scroll.
    script({entry("一", todayAt(14, 0), "dev_reply"), entry(std::string(400, 'x'), todayAt(14, 30), "dev_reply"),
            entry(std::string(400, 'y'), todayAt(14, 40), "dev_reply")});
    pass(1.5);
    EXPECT_GT(chat->chatView->contentOffset().y, 0);
}

TEST_F(Feedback, BlankAndOfflineSendsAreRefused) {
    open();
    type("  \n ");
    pf::ui::tap(*chat->sendBtn);
    EXPECT_EQ(alertMessage(), FeedbackViewCtrl::kBlankRefusal);
    // Closed before the second attempt, so that the next message read is the offline one.
    pf::ui::AlertCenter::shared().pressButton("确定");
    type("好");
    setOnline(false);
    pf::ui::tap(*chat->sendBtn);
    EXPECT_EQ(alertMessage(), FeedbackViewCtrl::kOfflineRefusal);
    EXPECT_TRUE(FeedbackClient::shared().callsTo("post").empty());
}

TEST_F(Feedback, TheSentMessageCarriesTheAccountAndTheProject) {
    open();
    // Account and project title are planted straight into the screen's models, because the sent
    // text is built from them: account, project title, a colon, then what was typed. The bubble
    // shows only the part after the colon.
    chat->userInfoModel->userInfo = std::make_shared<CUser>();
    chat->userInfoModel->userInfo->Account = "zhang";
    chat->projectListModel->projectEntity = std::make_shared<ProjectListEntity>();
    chat->projectListModel->projectEntity->Title = "学习平台";
    EXPECT_EQ(chat->sendBtn->titleColorForState(pf::ui::ControlStateNormal), pf::ui::Color::hex(0x999999));
    type("好");
    EXPECT_EQ(chat->sendBtn->titleColorForState(pf::ui::ControlStateNormal), pf::ui::Color::red()) << "red with text";
    pf::ui::tap(*chat->sendBtn);
    const auto posts = FeedbackClient::shared().callsTo("post");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts.front().arguments.get("message")->get("content")->toText(), "zhang,来自学习平台项目的意见:好");
    EXPECT_EQ(chat->cellFrameDatas.back()->message()->shownText(), "好");
    EXPECT_EQ(chat->textField->text(), "");
    EXPECT_EQ(chat->sendBtn->titleColorForState(pf::ui::ControlStateNormal), pf::ui::Color::hex(0x999999));
    pass(1.1);
    EXPECT_EQ(chat->cellFrameDatas.back()->message()->shownText(), "好") << "the desk's copy replaced the local one";
}

TEST_F(Feedback, ThePollStopsWhileInactiveRestartsTwoSecondsLaterAndEndsWithTheScreen) {
    open();
    // The extra 0.05 keeps the count away from the moment of a tick.
    pass(3.05);
    const auto polled = fetches();
    EXPECT_GE(polled, 3u);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Inactive);
    pass(3);
    EXPECT_EQ(fetches(), polled);
    pf::ui::Application::shared().setApplicationState(pf::ui::ApplicationState::Active);
    // Once active again, the poll waits two seconds and then one more for its first tick. At 2.5
    // seconds nothing has been fetched; at 3.5 only the tick at 3 has run.
    pass(2.5);
    EXPECT_EQ(fetches(), polled) << "not before two seconds and the first tick";
    pass(1);
    EXPECT_EQ(fetches(), polled + 1);
    // After the pop and the reset of the fixture's pointer, a timer holding the screen would keep
    // this weak pointer from expiring. fetches() asks the client and not the screen, so it still
    // works afterwards.
    std::weak_ptr<FeedbackViewCtrl> gone = chat;
    navigation->popViewControllerAnimated(false);
    chat.reset();
    pass(0.5);
    EXPECT_TRUE(gone.expired()) << "the timer does not keep the screen";
    const auto last = fetches();
    pass(3);
    EXPECT_EQ(fetches(), last);
}

class Form : public SettingsFixture {
protected:
    std::shared_ptr<SuggestionFeedback> open() {
        // The form checks the key as it comes up, so the key is set before the push.
        AppConfig::shareInstance().umengKey = "feedback-key";
        return form = push(pf::fw::makeBoard<SuggestionFeedback>());
    }
    // Setting the text is followed by the delegate call made by hand; the counter and the submit
    // button are brought up to date there.
    void comment(const std::string& text) {
        form->textViewComment->setText(text);
        form->textViewDidChange(form->textViewComment.get());
    }
    void contact(const std::string& text) {
        form->connectWayTextView->setText(text);
        form->textViewDidChange(form->connectWayTextView.get());
    }
    bool submitEnabled() const { return form->navigationView()->m_rightBtn()->enabled(); }

    std::shared_ptr<SuggestionFeedback> form;
};

TEST_F(Form, CountersAndSubmitFollowTheTrimmedLength) {
    open();
    // Around the white fields the form shows its own light ground, not the window's black.
    EXPECT_EQ(form->view()->backgroundColor(), pf::ui::Color::hex(0xF1F1F1));
    EXPECT_EQ(form->textViewComment->backgroundColor(), pf::ui::Color::whiteColor());
    tc::test::shot(*window, "settings_feedback_form");
    EXPECT_EQ(form->labelCount->text(), "0");
    EXPECT_EQ(form->labelAllowed->text(), "/200");
    EXPECT_FALSE(submitEnabled());
    comment("   ");
    EXPECT_FALSE(submitEnabled());
    // Three characters typed, one counted: the blanks at both ends are trimmed first.
    comment(" 好 ");
    EXPECT_EQ(form->labelCount->text(), "1");
    EXPECT_TRUE(submitEnabled());
    EXPECT_EQ(form->labelCount->textColor, pf::ui::Color::hex(0x007AFF));
    // 200 is the last length that can be submitted; one more turns the button off and the counter
    // red.
    comment(std::string(200, 'a'));
    EXPECT_TRUE(submitEnabled());
    comment(std::string(201, 'a'));
    EXPECT_FALSE(submitEnabled());
    EXPECT_EQ(form->labelCount->text(), "201");
    EXPECT_EQ(form->labelCount->textColor, pf::ui::Color::hex(0xD62626));
    // The emoji needs a surrogate pair, so 2 + 199 = 201 units, one over the limit although only
    // 200 characters are visible.
    comment("😀" + std::string(199, 'a'));
    EXPECT_EQ(form->labelCount->text(), "201") << "counted in UTF-16 units";
    EXPECT_TRUE(form->lableTishi->hidden());
}

struct ContactCase {
    const char* contact;
    bool accepted;
};

// Needs no settings fixture, since the check is a static function of the text alone.
class Contacts : public ::testing::TestWithParam<ContactCase> {};

TEST_P(Contacts, AreTelephoneDigitsOrAWholeAddress) {
    EXPECT_EQ(SuggestionFeedback::isAcceptedContact(GetParam().contact), GetParam().accepted) << GetParam().contact;
}

// Accepted are digits alone or one address that fills the whole text. Dashes, a host without a
// dot, a five-letter ending and a word before the address are refused.
INSTANTIATE_TEST_SUITE_P(Cases, Contacts,
                         ::testing::Values(ContactCase{"", true}, ContactCase{"13800000001", true},
                                           ContactCase{"li.ming+x@corvane.example.cn", true}, ContactCase{"a_b%c@mail-1.co", true},
                                           ContactCase{"name@host", false}, ContactCase{"name@host.abcde", false},
                                           ContactCase{"138-0000-0001", false}, ContactCase{"张三", false},
                                           ContactCase{"x name@host.com", false}));

TEST_F(Form, ThePostCarriesTheContactOnlyWhenGivenAndSuccessPopsTheForm) {
    // Without a contact the key is left out altogether; when given, the contact is nested in an
    // object under "plain".
    EXPECT_EQ(SuggestionFeedback::postedDictionary("意见", ""), Value::object({{"content", "意见"}}));
    open();
    bool heard = false;
    pf::NotificationCenter::defaultCenter().addObserver(this, "backToMoreCtrl", nullptr, [&](const pf::Notification&) { heard = true; });
    comment("意见");
    contact("13800000001");
    tc::test::shot(*window, "settings_feedback_form");
    pf::ui::tap(*form->navigationView()->m_rightBtn());
    const auto posts = FeedbackClient::shared().callsTo("post");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(*posts.front().arguments.get("message"),
              Value::object({{"content", "意见"}, {"contact", Value::object({{"plain", "13800000001"}})}}));
    pass(0.5);
    EXPECT_EQ(alertMessage(), "感谢您的反馈!");
    EXPECT_TRUE(heard);
    EXPECT_NE(navigation->topViewController(), form);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(Form, ARefusedContactOrAFailedPostSaysSo) {
    open();
    comment("意见");
    contact("张三");
    pf::ui::tap(*form->navigationView()->m_rightBtn());
    EXPECT_EQ(alertMessage(), "邮箱格式错误");
    pf::ui::AlertCenter::shared().pressButton("OK");
    EXPECT_TRUE(FeedbackClient::shared().callsTo("post").empty());
    // The scripted error makes the post itself fail. The refused contact is cleared first, because
    // the check on it runs before anything is sent.
    FeedbackClient::shared().loadScript(Value::object({{"postError", Value::object({{"code", 1}, {"description", "x"}})}}));
    contact("");
    pf::ui::tap(*form->navigationView()->m_rightBtn());
    pass(0.5);
    EXPECT_EQ(alertMessage(), "发送失败!请联网后提交！");
    EXPECT_EQ(navigation->topViewController(), form);
}

TEST_F(Form, AMissingKeyIsSaidInEnglish) {
    AppConfig::shareInstance().umengKey = "";
    // Pushed directly, since open() would set a key. Without one the client is not even given its
    // delegate.
    form = push(pf::fw::makeBoard<SuggestionFeedback>());
    EXPECT_EQ(alertMessage(), SuggestionFeedback::kNoKeyMessage);
    EXPECT_TRUE(FeedbackClient::shared().callsTo("setAppkeyWithDelegate").empty());
}

}  // namespace
