// The comment bars, the reply panel and the bar controllers on the manual clock with the
// simulated keyboard: frames, the counter and its colours, the three taps, the visitor gate,
// opening for a comment and for an answer, closing with the unsent text kept in the bar, the
// 300-unit limit of each controller and the counts of both bars.
#include <gtest/gtest.h>

#include "app/account/view/VisitConfig.h"
#include "app/discuss/view/reply/ArticleReplyView.h"
#include "app/discuss/view/reply/MyRelyConfiger.h"
#include "app/discuss/view/reply/MyTheoryRelyConfiger.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "tests/app/screen/ScreenFixture.h"
#include "tests/support/Repeat.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

// The red is shared by two things, the counter below zero and a send button that can be pressed,
// while the grey belongs to the counter within the limit.
const Color kRed = Color::rgb255(226, 62, 43);
const Color kCounterGrey = Color::rgb255(153, 153, 153);

using tc::test::repeat;

// The owner screen as the controllers see it.
class Owner : public MyRelyConfigerDelegate, public MyTheoryRelyConfigerDelegate {
public:
    void myRelyConfiger_sendBtnClick(ReplyBarController& c) override { sent.push_back(c.getSendContent()); }
    bool isChooseUserName() override { return chosen; }
    std::string getItemUserName() override { return "张三"; }
    void initSelectIndexPath() override { ++forgotten; }
    std::vector<std::string> sent;
    bool chosen = false;
    int forgotten = 0;
};

class CommentBarTest : public tc::test::ScreenFixture {
protected:
    // The visitor flag and the keyboard are shared by all tests, so both are put into a known
    // state first. `screen` is 320 by 568, and the frames expected below are worked out from that
    // size.
    void SetUp() override {
        ScreenFixture::SetUp();
        VisitConfig::sharedInstance().setIsVisit(false);
        pf::ui::Keyboard::shared().resetForTests();
        // The alerts are presented on the window's screen.
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
        screen = pf::ui::make<pf::ui::View>(Rect{0, 0, 320, 568});
        host->view()->addSubview(screen);
        owner = std::make_shared<Owner>();
    }
    // The flag is put back for whichever test comes next, and the controller and its host go
    // before the base fixture takes its own world down.
    void TearDown() override {
        VisitConfig::sharedInstance().setIsVisit(false);
        controller.reset();
        host.reset();
        ScreenFixture::TearDown();
    }
    // The parent view and the owner are set before the bar and the panel are added, as the bar is
    // built into that parent. The keyboard observer comes last, when there is a panel to move. The
    // controller is also kept in the fixture, where tapBar() and blockBottom() look for it.
    std::shared_ptr<MyRelyConfiger> plainBar() {
        auto plain = std::make_shared<MyRelyConfiger>();
        controller = plain;
        plain->setMSuperView(screen.get());
        plain->setDelegate(std::shared_ptr<MyRelyConfigerDelegate>(owner));
        plain->addReplyView();
        plain->addBgReplyView();
        plain->addKeyObserver();
        return plain;
    }
    // The same steps with the bar that has praise and reply buttons. It takes the place of the
    // controller held before, so a test that builds both bars in turn works on the later one.
    std::shared_ptr<MyTheoryRelyConfiger> theoryBar() {
        auto theory = std::make_shared<MyTheoryRelyConfiger>();
        controller = theory;
        theory->setMSuperView(screen.get());
        theory->setDelegate(std::shared_ptr<MyTheoryRelyConfigerDelegate>(owner));
        theory->addArticleReplyView();
        theory->addBgReplyView();
        theory->addKeyObserver();
        return theory;
    }
    static void settle() { pf::RunLoop::main().advance(0.5); }
    // Sets all but the last three bytes directly and types those three, so a long text still ends
    // in a real edit that the panel reacts to. Three bytes are one Chinese character in UTF-8: of
    // 300 characters, 900 bytes, 897 are set and 3 typed. The text must therefore end in such a
    // character and cannot be shorter than three bytes.
    static void typeInto(pf::ui::TextView& field, const std::string& text) {
        field.setText(field.text() + text.substr(0, text.size() - 3));
        pf::ui::typeText(field, text.substr(text.size() - 3));
    }
    // Taps the bar's field: it takes the focus and the keyboard comes up.
    void tapBar() {
        pf::ui::tap(*controller->replyView_replyTextField);
        settle();
    }
    // The lower edge of the white block tells where the panel stands: 568 + 184 = 752 at rest, and
    // higher once the keyboard has lifted it.
    double blockBottom() const { return controller->bg_replyMainView_bg->frame().maxY(); }

    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<pf::ui::View> screen;
    std::shared_ptr<Owner> owner;
    std::shared_ptr<ReplyBarController> controller;
};

// A parent width and the field frame expected for it, so one test body serves each screen width.
struct BarFrame {
    double width;
    Rect field;
};
class BarFrames : public CommentBarTest, public ::testing::WithParamInterface<BarFrame> {};

TEST_P(BarFrames, PlainBarLiesAlongTheBottomOverTheContent) {
    auto parent = pf::ui::make<pf::ui::View>(Rect{0, 0, GetParam().width, 568});
    // A view is already there when the bar is created; finding the bar last in the list of
    // subviews then proves that it lies above the existing content.
    parent->addSubview(pf::ui::make<pf::ui::View>(Rect{0, 0, 10, 10}));
    auto bar = ReplyView::createSelf(*parent);
    // The bar is 45.5 high and ends at the bottom, 568 - 45.5 = 522.5. The field keeps 15 points
    // on each side, so it is 290 wide at 320 and 345 wide at 375.
    EXPECT_EQ(bar->frame(), (Rect{0, 522.5, GetParam().width, 45.5}));
    EXPECT_EQ(parent->subviews().back().get(), bar.get());
    EXPECT_EQ(bar->replyTextField->frame(), GetParam().field);
    EXPECT_EQ(bar->replyTextField->placeholder, "    发表评论");
    EXPECT_EQ(bar->backgroundColor(), Color::rgb255(247, 247, 247));
}

INSTANTIATE_TEST_SUITE_P(Widths, BarFrames,
                         ::testing::Values(BarFrame{320, {15, 7, 290, 31}}, BarFrame{375, {15, 7, 345, 31}}));

TEST_F(CommentBarTest, TheoryBarFitsItsButtonsToTheirTitlesFromTheRightMargin) {
    auto bar = ArticleReplyView::createSelf(*screen);
    // Laid out from the right: the reply button ends at 232 + 73 = 305, 15 points from the edge,
    // and the praise button ends at 149 + 73 = 222, 10 points before it.
    EXPECT_EQ(bar->praiseBtn->frame(), (Rect{149, 7, 73, 31}));
    EXPECT_EQ(bar->replyBtn->frame(), (Rect{232, 7, 73, 31}));
    // A longer title must grow to the left: the reply button's right edge stays at 305, and the
    // praise button and the field give way, each keeping its gap of 10.
    for (const char* count : {"    3", "    1.2万"}) {
        bar->praiseBtn->setTitle(std::string(count));
        bar->replyBtn->setTitle(std::string("    12345"));
        // Setting a title is followed by this call because it is what fits the frames to the new
        // titles.
        bar->rejustFrame();
        EXPECT_EQ(bar->replyBtn->frame().maxX(), 305);
        EXPECT_EQ(bar->praiseBtn->frame().maxX(), bar->replyBtn->frame().origin.x - 10);
        EXPECT_EQ(bar->replyTextField->frame().maxX(), bar->praiseBtn->frame().origin.x - 10);
        EXPECT_EQ(bar->praiseIcon->frame(), (Rect{10, 9.5, 14, 12}));
    }
}

TEST_F(CommentBarTest, ButtonsDoNothingBeforeAControllerWiresThem) {
    // The bars are made directly, with no controller, so their buttons have no action for a
    // completed tap and tapping them must go by without effect.
    auto party = RurIviduReplyView::createSelf(*screen);
    auto theory = ArticleReplyView::createSelf(*screen);
    EXPECT_EQ(party->replyBtn->currentTitle(), "0评论");
    for (auto* button : {party->replyBtn.get(), theory->replyBtn.get(), theory->praiseBtn.get()}) {
        pf::ui::tap(*button);
        EXPECT_FALSE(button->hasActions(pf::ui::ControlEventTouchUpInside));
    }
}

TEST_F(CommentBarTest, PanelCounterHintAndSendFollowTheText) {
    plainBar();
    auto& panel = *controller->myReplyTextView;
    auto& text = *controller->replyTextView;
    // The block starts 145 above the bottom and reaches 184 below it, 329 in all. The lower part
    // is a reserve that lies behind the keyboard once the block is raised.
    EXPECT_EQ(panel.bg_replyMainView_bg->frame(), (Rect{0, 568 - 145, 320, 145 + 184}));
    EXPECT_TRUE(panel.sendBtn->userInteractionEnabled);  // before the first edit
    text.becomeFirstResponder();
    // The counter shows what is left of 300. Exactly 300 characters give 0, which is still within
    // the limit, so it stays grey.
    typeInto(text, repeat("字", 300));
    EXPECT_EQ(panel.labelAllowed->text(), "0");
    EXPECT_EQ(panel.labelAllowed->textColor, kCounterGrey);
    EXPECT_EQ(panel.sendBtn->currentTitleColor(), kRed);
    EXPECT_TRUE(panel.tishiLabel->hidden());
    // One character too many gives 300 - 301 = -1 in red, yet the send button stays active: the
    // panel does not enforce the limit, the controller does so when send is pressed.
    pf::ui::typeText(text, "多");
    EXPECT_EQ(panel.labelAllowed->text(), "-1");
    EXPECT_EQ(panel.labelAllowed->textColor, kRed);
    EXPECT_TRUE(panel.sendBtn->userInteractionEnabled);
    // The text is emptied through a deletion and not by setting it to nothing, so the panel is
    // told of an edit. That brings back the full count and the hint and switches the send button
    // off.
    text.setText("a");
    text.deleteBackward();
    EXPECT_EQ(panel.labelAllowed->text(), "300");
    EXPECT_FALSE(panel.tishiLabel->hidden());
    EXPECT_FALSE(panel.sendBtn->userInteractionEnabled);
    EXPECT_EQ(panel.sendBtn->currentTitleColor(), Color::rgb255(119, 119, 119));
}

class TapRecorder : public MyReplyTextViewDelegate {
public:
    void myReplyTextViewClick(MyReplyTextView&) override { taps.push_back("dimmed"); }
    void myReplyTextViewSendBtnClick(MyReplyTextView&) override { taps.push_back("send"); }
    void myReplyTextViewCancelBtnClick(MyReplyTextView&) override { taps.push_back("cancel"); }
    std::vector<std::string> taps;
};

TEST_F(CommentBarTest, PanelReportsItsThreeTapsApart) {
    auto panel = MyReplyTextView::createSelf(*screen);
    auto recorder = std::make_shared<TapRecorder>();
    panel->delegate = recorder;
    // The panel has to be made visible by hand here, as there is no controller to open it and a
    // hidden view takes no taps.
    panel->setHidden(false);
    pf::ui::tap(*panel->cancelBtn);
    pf::ui::tap(*panel->sendBtn);
    // The block starts at 568 - 145 = 423, so a tap at height 100 falls on the dimmed area above
    // it.
    pf::ui::tapAt(*window, {160, 100});
    EXPECT_EQ(recorder->taps, (std::vector<std::string>{"cancel", "send", "dimmed"}));
}

TEST_F(CommentBarTest, AVisitorTappingTheBarGetsTheLoginPromptInstead) {
    plainBar();
    // The flag is set after the bar is built, so it must be read at the moment of the tap and not
    // when the bar is made.
    VisitConfig::sharedInstance().setIsVisit(true);
    tapBar();
    EXPECT_TRUE(controller->myReplyTextView->hidden());
    EXPECT_FALSE(controller->replyView_replyTextField->isFirstResponder());
    auto alert = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle().value_or(""), "登录提示");
}

TEST_F(CommentBarTest, TheBarOpensThePanelAboveTheKeyboardAndClosingKeepsTheText) {
    plainBar();
    tapBar();
    EXPECT_FALSE(controller->myReplyTextView->hidden());
    EXPECT_TRUE(controller->replyTextView->isFirstResponder());
    EXPECT_EQ(controller->tishiLabel->text(), MyReplyTextView::kDefaultHint);
    EXPECT_EQ(controller->tishiLabel->frame().size.height, 40);
    // Opening through the bar means a new comment, so the owner is told once to forget any comment
    // selected before; otherwise the text could go out as an answer to it.
    EXPECT_EQ(owner->forgotten, 1);
    const double keyboard = pf::ui::Keyboard::shared().frame().size.height;
    // The 184 reserve stays behind the keyboard, so the block rises by the keyboard's height less
    // 184. With a keyboard of 254 its bottom would be at 568 - 70 = 498, and the part in use would
    // end at 498 - 184 = 314, just on the keyboard's upper edge.
    EXPECT_DOUBLE_EQ(blockBottom(), 568 - (keyboard - 184));
    pf::ui::typeText(*controller->replyTextView, "没发完");
    pf::ui::tap(*controller->myReplyTextView->cancelBtn);
    settle();
    EXPECT_TRUE(controller->myReplyTextView->hidden());
    // The bar shows the unsent text behind four spaces, the same indent as its placeholder. The
    // panel's own text has no such spaces, as the second opening shows, so they must not find
    // their way into what is sent.
    EXPECT_EQ(controller->replyView_replyTextField->text(), "    没发完");
    EXPECT_DOUBLE_EQ(blockBottom(), 568 + 184);
    tapBar();
    EXPECT_EQ(controller->replyTextView->text(), "没发完");
    EXPECT_TRUE(controller->tishiLabel->hidden());
    // With nothing left unsent the bar must be truly empty: the four spaces alone would hide the
    // placeholder. This closing goes through the dimmed area, which has to behave like the cancel
    // button.
    controller->replyTextView->setText("");
    pf::ui::tapAt(*window, {160, 100});  // the dimmed area
    settle();
    EXPECT_EQ(controller->replyView_replyTextField->text(), "");
    EXPECT_EQ(controller->replyView_replyTextField->placeholder, "    发表评论");
}

TEST_F(CommentBarTest, AKeyboardOfNoHeightCountsAs254) {
    plainBar();
    // A height of 0.6 is treated as no keyboard height at all, and 254 is used instead, which puts
    // the block's bottom at 568 - (254 - 184) = 498.
    controller->startAnimationWithReplyView({320, 0.6});
    settle();
    EXPECT_DOUBLE_EQ(blockBottom(), 568 - (254 - 184));
    // The hide notice alone closes the panel, without a tap on any of its buttons.
    pf::ui::Keyboard::shared().postHide({0, 568, 320, 0}, 0.25);
    settle();
    EXPECT_TRUE(controller->myReplyTextView->hidden());
}

TEST_F(CommentBarTest, AnsweringASelectedCommentDropsTheUnsentTextAndNamesTheAuthor) {
    plainBar();
    tapBar();
    // Leaves an unsent text behind first, so that the answer below has something to drop.
    pf::ui::typeText(*controller->replyTextView, "旧的");
    pf::ui::tap(*controller->myReplyTextView->cancelBtn);
    settle();
    // The owner has to report a selection before the controller is told to open, since the
    // controller asks it whether there is one and for the author's name.
    owner->chosen = true;
    controller->selectIndexPath();
    settle();
    EXPECT_FALSE(controller->myReplyTextView->hidden());
    // A text begun as a plain comment must not be carried into an answer to someone. The hint is
    // also one line of 20 here, where the default hint takes 40.
    EXPECT_EQ(controller->replyTextView->text(), "");
    EXPECT_EQ(controller->tishiLabel->text(), " 回复: 张三");
    EXPECT_EQ(controller->tishiLabel->frame().size.height, 20);
    EXPECT_FALSE(controller->tishiLabel->hidden());
}

TEST_F(CommentBarTest, SendingHandsTheTextOverOnceAndTheAnswerResetsBarAndPanel) {
    plainBar();
    tapBar();
    pf::ui::tap(*controller->sendBtn);  // nothing typed: nothing is sent
    EXPECT_TRUE(owner->sent.empty());
    typeInto(*controller->replyTextView, repeat("好", 300));
    // The first tap switches the send button off until the request is answered, so the second one
    // cannot send the same text again.
    pf::ui::tap(*controller->sendBtn);
    pf::ui::tap(*controller->sendBtn);
    ASSERT_EQ(owner->sent.size(), 1u);
    EXPECT_FALSE(controller->sendBtn->userInteractionEnabled);
    // A failure closes the panel but loses nothing: the text stays in the panel and shows in the
    // bar, and the send button works again, so the learner can reopen and retry.
    controller->requestApiFail();
    settle();
    EXPECT_TRUE(controller->sendBtn->userInteractionEnabled);
    EXPECT_EQ(controller->replyTextView->text(), repeat("好", 300));
    EXPECT_EQ(controller->replyView_replyTextField->text(), "    " + repeat("好", 300));
    tapBar();
    pf::ui::tap(*controller->sendBtn);
    EXPECT_EQ(owner->sent.size(), 2u);
    // Success empties both fields and puts the counter and the hint back, so the next opening
    // starts afresh.
    controller->requestApiSuc();
    settle();
    EXPECT_EQ(controller->replyTextView->text(), "");
    EXPECT_EQ(controller->replyView_replyTextField->text(), "");
    EXPECT_EQ(controller->labelAllowed->text(), "300");
    EXPECT_TRUE(controller->myReplyTextView->hidden());
    EXPECT_FALSE(controller->tishiLabel->hidden());
}

TEST_F(CommentBarTest, OverThreeHundredAlertsAndEachControllerKeepsItsFocusRule) {
    // Both controllers go through the same steps. At 301 characters nothing may reach the owner,
    // and the one difference is the focus: the plain controller keeps it in the text, the theory
    // one gives it up.
    for (bool theory : {false, true}) {
        if (theory) theoryBar();
        else plainBar();
        tapBar();
        typeInto(*controller->replyTextView, repeat("多", 301));
        pf::ui::tap(*controller->sendBtn);
        settle();
        EXPECT_TRUE(owner->sent.empty());
        auto alert = pf::ui::AlertCenter::shared().top();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->alertTitle().value_or(""), "回答文字数量超过限制");
        EXPECT_EQ(alert->alertMessage().value_or(""), "回答不能超过300个字");
        EXPECT_EQ(controller->replyTextView->isFirstResponder(), !theory) << theory;
        // The alert is cleared so that the second round cannot pass on the first round's alert,
        // and the focus is given up so that the keyboard is down before the next bar is built.
        pf::ui::AlertCenter::shared().resetForTests();
        controller->replyTextView->resignFirstResponder();
        settle();
    }
}

TEST_F(CommentBarTest, CountsOfBothBarsAndThePraiseLook) {
    // This controller is kept in a local variable and gets neither an owner nor a panel: setting a
    // count needs just the bar.
    auto party = std::make_shared<MyRelyConfiger>();
    party->setMSuperView(screen.get());
    party->addRurIviduReplyView();
    party->setCommentCount(12);
    EXPECT_EQ(std::static_pointer_cast<RurIviduReplyView>(party->replyView)->replyBtn->currentTitle(), "12评论");
    auto theory = theoryBar();
    auto& bar = static_cast<ArticleReplyView&>(*theory->replyView);
    // From 10000 on the count is given in units of ten thousand with one decimal: 12345 / 10000 =
    // 1.2345 shows as 1.2万, and 10000 keeps its zero as 1.0万. 9999 is the last count written out
    // in full. The leading spaces make room for the icon.
    const std::pair<std::int64_t, const char*> counts[] = {{9999, "    9999"}, {10000, "    1.0万"}, {12345, "    1.2万"}};
    for (const auto& [count, title] : counts) {
        theory->setCommentCount(count);
        EXPECT_EQ(bar.replyBtn->currentTitle(), title);
    }
    theory->setPraiseCount(3, true);
    EXPECT_EQ(bar.praiseBtn->currentTitle(), "    3");
    EXPECT_EQ(bar.praiseBtn->currentTitleColor(), ColorScheme::sharedInstance().TabWordColor);
    EXPECT_EQ(bar.praiseIcon->image(), pf::ui::Image::named("theory_article_praise"));
    // The count is the same as before, so it is the flag alone that changes the colour back to
    // grey.
    theory->setPraiseCount(3, false);
    EXPECT_EQ(bar.praiseBtn->currentTitleColor(), Color::rgb255(199, 199, 199));
    // After a reset the titles may have another width, so the buttons must again end at the right
    // margin, 320 - 15 = 305.
    theory->reset();
    EXPECT_EQ(bar.replyBtn->frame().maxX(), 305);
}

TEST_F(CommentBarTest, AButtonWhoseOptionalOperationIsMissingDoesNothing) {
    // The controller has wired the buttons, but the owner overrides neither the praise nor the
    // comment-button operation. The taps must then end quietly, with nothing sent and no alert.
    auto theory = theoryBar();
    auto& bar = static_cast<ArticleReplyView&>(*theory->replyView);
    pf::ui::tap(*bar.praiseBtn);
    pf::ui::tap(*bar.replyBtn);
    EXPECT_TRUE(owner->sent.empty());
    EXPECT_FALSE(pf::ui::AlertCenter::shared().top());
}

}  // namespace
