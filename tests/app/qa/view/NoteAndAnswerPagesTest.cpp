// The note page and the answer page as a host pushes them: the note's body, an edit shown at once,
// the delete road with its delay, tip and pop, the offline tip, the height cap and the length-only
// debug line; the answer page's teacher tag, placeholder head image and height after loading.
#include <gtest/gtest.h>

#include "app/qa/view/editor/NoteEditView.h"
#include "app/qa/view/note/NoteDetailView.h"
#include "app/qa/view/question/AnswerDetailView.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QuestionScreensSupport.h"
#include "tests/support/Shots.h"

using namespace qa_test;

namespace {

// A plain page at the bottom of the stack, so that a pop has somewhere to land. The deletion test
// recognises it by its class name.
class NoteAndAnswerPagesBeneath : public BaseViewController {
public:
    std::string className() const override { return "Beneath"; }
};

// Both pages are pushed above a plain one, as a host would do it. Their texts and ids are filled
// in before the push, because the views are built from them.
class NoteAndAnswerPagesTest : public QuestionScreensFixture {
protected:
    std::shared_ptr<NoteDetailView> openNote(const std::string& text) {
        showInStack(pf::fw::makeBoard<NoteAndAnswerPagesBeneath>());
        note = pf::fw::makeBoard<NoteDetailView>();
        note->courseLabelText = "沟通课";
        note->titleLabelText = "电话沟通";
        note->timeLableText = "昨天 10:00";
        note->contentLabelText = text;
        note->noteId = 42;
        note->courseId = "102";
        push(note);
        return note;
    }
    // Both optionals have a meaning when empty: no replyType gives an answer without the teacher
    // tag, and no logo gives the placeholder image.
    std::shared_ptr<AnswerDetailView> openAnswer(std::optional<std::int64_t> replyType, const std::string& text,
                                                 const std::optional<std::string>& logo = std::nullopt) {
        showInStack(pf::fw::makeBoard<NoteAndAnswerPagesBeneath>());
        answerPage = pf::fw::makeBoard<AnswerDetailView>();
        answerPage->courseLabelText = "安全课";
        answerPage->myLabelNameText = "王老师";
        answerPage->myTimeLabelText = "5分钟前";
        answerPage->ReplyType = replyType;
        answerPage->myTextViewText = text;
        answerPage->myLogo = logo;
        push(answerPage);
        return answerPage;
    }
    std::shared_ptr<NoteDetailView> note;
    std::shared_ptr<AnswerDetailView> answerPage;
};

TEST_F(NoteAndAnswerPagesTest, TheBodyShowsEachLineAndNoScript) {
    openNote("第一行\n第二行<script>alert(1)</script>");
    const std::string& html = note->bodyWebView->loadedHTML();
    // A line break in the note becomes <br/>, since HTML would otherwise draw both lines as one.
    // The script element must not reach the page.
    EXPECT_NE(html.find("第一行<br/>第二行"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_TRUE(shows("电话沟通"));
    EXPECT_TRUE(shows("昨天 10:00"));
    // The page shows the note only: an attempt to navigate away leaves the requested address
    // empty.
    note->bodyWebView->simulateNavigation("http://elsewhere");
    EXPECT_TRUE(note->bodyWebView->requestedURL().empty());
    tc::test::shot(*window, "qa_note_page");
}

TEST_F(NoteAndAnswerPagesTest, AVeryLongNoteIsCappedAtTheContentLess110) {
    std::string text;
    // Eight characters 200 times make 1600, far more than the screen holds, so the cap of the
    // content's height less 110 decides and not the text.
    for (int i = 0; i < 200; ++i) text += "很长的笔记内容，";
    openNote(text);
    settle();
    EXPECT_DOUBLE_EQ(note->bodyWebView->frame().size.height, note->contentView->frame().size.height - 110);
    EXPECT_DOUBLE_EQ(note->editButton->center().x, 320.0 / 4);
    EXPECT_DOUBLE_EQ(note->deleteButton->center().x, 320.0 * 3 / 4);
}

TEST_F(NoteAndAnswerPagesTest, TheDebugLineTellsTheLengthNotTheText) {
    ::testing::internal::CaptureStderr();
    // The page writes its debug line while it opens, so the capture has to start before this call.
    // The five characters take more bytes than that in UTF-8, so the 5 below shows that characters
    // are counted.
    openNote("秘密的笔记");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("秘密的笔记"), std::string::npos);
    EXPECT_NE(log.find("note body: 5 characters"), std::string::npos);
}

TEST_F(NoteAndAnswerPagesTest, AnEditShowsAtOnceWithAMinuteAgo) {
    openNote("旧的笔记");
    pf::ui::tap(*note->editButton);
    settle(0.5);
    auto edit = std::dynamic_pointer_cast<NoteEditView>(presented());
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->noteId, 42);
    EXPECT_EQ(edit->courseId, "102");
    EXPECT_EQ(edit->contentText, "旧的笔记");
    // Unlike the deletion, the edit goes to an address that contains the course, 102. The rule
    // must stand before the submit button is tapped.
    stub->on("POST", "/v1/37/102/note/edit", written());
    pf::ui::typeText(*edit->textViewComment, "，新的");
    pf::ui::tap(*edit->navigationView()->m_rightBtn());
    settle(0.5);
    EXPECT_EQ(note->contentLabelText, "旧的笔记，新的");
    EXPECT_NE(note->bodyWebView->loadedHTML().find("旧的笔记，新的"), std::string::npos);
    // The note was opened with 昨天 10:00. The edit replaces that label too, and the page updates
    // itself without being opened again.
    EXPECT_EQ(note->timeLabel->text(), "1分钟前");
}

TEST_F(NoteAndAnswerPagesTest, DeletingWaitsHalfASecondThenTellsTheListsAndPops) {
    stub->on("POST", path("note/delete"), written());
    openNote("要删的笔记");
    pf::ui::tap(*note->deleteButton);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "确定删除这条笔记吗");
    pf::ui::AlertCenter::shared().pressButton("删除");
    // Timed from the confirmation: at 0.3 seconds nothing has been sent, at 0.8 the request, the
    // notice and the tip are there, and at 1.3 the page is gone.
    settle(0.3);
    EXPECT_TRUE(stub->requestsTo(path("note/delete")).empty());
    settle(0.5);
    EXPECT_EQ(stub->last(path("note/delete")).formValue("noteId"), "42");
    EXPECT_EQ(posted({"notelistNeedToUpdate"}).size(), 1u);
    EXPECT_TRUE(shows("删除成功"));
    settle(0.5);
    EXPECT_EQ(nav->topViewController()->className(), "Beneath");
}

TEST_F(NoteAndAnswerPagesTest, AFailedDeleteOfflineTellsItAndStays) {
    stub->on("POST", path("note/delete"), StubAnswer::failure());
    openNote("留着的笔记");
    // The connection goes after the page is open, and the failed request then gets the network
    // tip. The page stays on top with its note.
    pf::net::Reachability::shared().setStatusForTests(0);
    pf::ui::tap(*note->deleteButton);
    pf::ui::AlertCenter::shared().pressButton("删除");
    settle(0.8);
    EXPECT_TRUE(shows("网络不给力，请稍后重试"));
    EXPECT_EQ(nav->topViewController(), note);
}

TEST_F(NoteAndAnswerPagesTest, ATeachersAnswerShowsTheTagAndOthersDoNot) {
    // Only type 2 carries the tag. Type 1 and a missing type are both tried, so an empty value
    // cannot pass for a teacher.
    for (const auto& [type, tagged] : {std::pair<std::optional<std::int64_t>, bool>{2, true}, {1, false}, {std::nullopt, false}}) {
        openAnswer(type, "回答");
        EXPECT_EQ(!answerPage->teacherLabel->hidden(), tagged);
        window->setRootViewController(nullptr);
        settle();
    }
}

TEST_F(NoteAndAnswerPagesTest, TheAnswerPageShowsThePlaceholderAndTakesItsContentsHeight) {
    std::string text;
    // Ten characters 60 times make 600, enough for the page to need a tall body.
    for (int i = 0; i < 60; ++i) text += "这是一个很长的回答。";
    openAnswer(2, text);
    settle();
    // openAnswer() was given no logo, so the placeholder is expected. Its name is spelt this way
    // in the code and must match the image.
    EXPECT_EQ(answerPage->LogoImage->image(), pf::ui::Image::named("common_userPic_defult"));
    // The frame follows the height of the loaded content, so the check comes after settle(), once
    // loading is done.
    EXPECT_DOUBLE_EQ(answerPage->myWebView->frame().size.height, answerPage->myWebView->contentHeight());
    EXPECT_GT(answerPage->myWebView->frame().size.height, 258);
    EXPECT_EQ(answerPage->myWebView->loadedHTML().find("<script"), std::string::npos);
    // Once the page shows the answer, the plain copy under it no longer shows through.
    EXPECT_FALSE(pf::ui::isVisible(*answerPage->myTextView));
    tc::test::shot(*window, "qa_answer_page");
}

}  // namespace
