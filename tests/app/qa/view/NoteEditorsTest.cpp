// The note editor and the note edit screen driven as a learner does: typing and the limit, the
// create and edit requests, what follows success and failure on line and off line, the keyboard
// layout and the status bar.
#include <gtest/gtest.h>

#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QATestSupport.h"
#include "tests/support/Shots.h"

using namespace qa_test;
using pf::ui::Color;

namespace {

// posted() takes this list and gives back the names in the order they were posted. Creating a note
// should yield just the first, editing one both, list before detail.
const std::vector<std::string> kNoteNames = {"notelistNeedToUpdate", "noteDetailNeedToUpdate"};

// Both openers fill in the inputs before presenting, so the screen has its ids, mode and text when
// it comes up. closed() relies on host being the presenter.
class NoteEditorsTest : public QAFixture {
protected:
    // The course id ends up in the request path (12/note/create) and the catalog id in the form as
    // "5". A non-zero isVLC selects the layout used over the player.
    std::shared_ptr<AddNoteView> openEditor(int isVLC = 0) {
        auto editor = pf::fw::makeBoard<AddNoteView>();
        editor->courseId = "12";
        editor->catalogId = 5;
        editor->isVLC = isVLC;
        present(editor);
        return editor;
    }
    // The note id goes out in the form as "4", and the text is what the field shows at the start,
    // without any typing.
    std::shared_ptr<NoteEditView> openEdit(const std::string& text) {
        auto edit = pf::fw::makeBoard<NoteEditView>();
        edit->courseId = "12";
        edit->noteId = 4;
        edit->contentText = text;
        present(edit);
        return edit;
    }
    static void submit(QAEditorScreen& screen) { pf::ui::tap(*screen.navigationView()->m_rightBtn()); }
    // No alert and an alert without a message both give "", so comparing with a non-empty text
    // also proves that an alert is up.
    static std::string alertMessage() {
        auto top = pf::ui::AlertCenter::shared().top();
        return top && top->alertMessage() ? *top->alertMessage() : "";
    }
    bool closed() const { return host->presentedViewController() == nullptr; }
    // Called before the screen opens in the tests below. Status 0 stands for no connection, while
    // the stub still answers as it was told to.
    static void offline() { pf::net::Reachability::shared().setStatusForTests(0); }
};

TEST_F(NoteEditorsTest, TheEditorCountsToTwoThousandAndAlertsBeyond) {
    // The fallback answers whatever is sent; this test counts requests and does not look at the
    // result.
    stub->setFallback(written().after(5));
    auto editor = openEditor();
    tc::test::shot(*window, "qa_note_editor_empty");
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "记笔记");
    // An empty note cannot be submitted, and its count is red just as it is over the limit.
    EXPECT_FALSE(editor->navigationView()->m_rightBtn()->userInteractionEnabled);
    EXPECT_EQ(editor->labelCount->textColor, Color::hex(0xD62626));
    // Above the keyboard the editor brought up: the content's height less the keyboard's, less 35.
    EXPECT_EQ(editor->labelCount->frame(), pf::ui::Rect(320 - 110, 568 - 44 - pf::ui::Keyboard::defaultPortraitHeight - 35, 48, 16));
    // The limit counts UTF-16 units, not visible characters: 1999 letters plus an emoji that takes
    // two units make 2001, one too many.
    pf::ui::typeText(*editor->textViewComment, std::string(1999, 'a') + "😀");
    EXPECT_EQ(editor->labelCount->text(), "2001");
    EXPECT_EQ(editor->labelCount->textColor, Color::hex(0xD62626));
    // Too long a text leaves the button working, unlike an empty one: the press is answered with
    // the alert and nothing is sent.
    submit(*editor);
    EXPECT_EQ(alertMessage(), "笔记不能超过2000个字");
    EXPECT_TRUE(stub->requests().empty());
    pf::ui::AlertCenter::shared().pressButton("确 定");
    // One backward delete at the emoji is enough to come back within 2000, so the colour turns
    // blue and the same press now sends.
    editor->textViewComment->deleteBackward();
    EXPECT_EQ(editor->labelCount->textColor, Color::hex(0x007AFF));
    submit(*editor);
    settle();
    EXPECT_EQ(stub->requests().size(), 1u);
}

TEST_F(NoteEditorsTest, ASavedNoteRefreshesTheListsAndClosesAfterOneSecond) {
    stub->on("POST", path("12/note/create"), StubAnswer::envelope(Value(pf::ValueList{})));
    auto editor = openEditor();
    // Blanks count as content and are not trimmed: the form below must carry both spaces.
    pf::ui::typeText(*editor->textViewComment, "  ");
    tc::test::shot(*window, "qa_note_editor_typing");
    // Drops whatever opening and typing posted, so the list checked below holds only what the
    // submit caused.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    submit(*editor);
    // Long enough for the answer and its message, but short of the second the editor waits before
    // closing. The later settle(1) brings the total to 1.2.
    settle(0.2);
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"catalogId", "5"}, {"content", "  "}}));
    EXPECT_EQ(posted(kNoteNames), (std::vector<std::string>{"notelistNeedToUpdate"}));
    EXPECT_TRUE(shows("提交成功"));
    EXPECT_FALSE(closed());
    settle(1);
    EXPECT_TRUE(closed());
}

TEST_F(NoteEditorsTest, AFailureOnLineKeepsTheNoteAndQueuesNothing) {
    stub->on("POST", path("12/note/create"), StubAnswer::failure());
    auto editor = openEditor();
    pf::ui::typeText(*editor->textViewComment, "笔记");
    submit(*editor);
    settle(0.3);
    EXPECT_EQ(editor->navigationView()->m_titleLabel()->text(), "提交笔记");
    EXPECT_TRUE(shows("提交失败"));
    // Well past the one second after which a saved note closes the editor, so a close that was
    // merely delayed would show up here.
    settle(2);
    EXPECT_FALSE(closed());
    EXPECT_EQ(editor->textViewComment->text(), "笔记");
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

TEST_F(NoteEditorsTest, ANoteWrittenOfflineWaitsInTheQueueAndTheListIsNotTold) {
    // The answer is the same failure as in the on-line test; only the network status set next
    // makes the note wait in the queue and the editor close.
    stub->on("POST", path("12/note/create"), StubAnswer::failure());
    offline();
    auto editor = openEditor();
    pf::ui::typeText(*editor->textViewComment, "离线笔记");
    pf::NotificationCenter::defaultCenter().clearRecorded();
    submit(*editor);
    settle(0.2);
    EXPECT_TRUE(shows("笔记将在同步学时记录时提交"));
    settle(1.2);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(posted(kNoteNames).empty());
    auto queue = OfflineDataManage::sharedInstance();
    // An assertion that stops the test, because the next lines read the front of the queue.
    ASSERT_EQ(queue->getOfflineDataCount(), 1);
    EXPECT_EQ(queue->offlineDataArray->front()->kind(), 2);
    // The queued address is relative and already holds the course id, so the record does not need
    // the editor in order to be sent.
    EXPECT_EQ(queue->offlineDataArray->front()->requestUrl, "v1/37/12/note/create");
}

// Distances upwards: shown is from the keyboard's top to the count label's top, hidden is from the
// content's bottom to the footer's top once the keyboard is gone.
struct NoteKeyboardCase {
    int isVLC;
    double shown;
    double hidden;
};

class NoteKeyboardTest : public NoteEditorsTest, public ::testing::WithParamInterface<NoteKeyboardCase> {};

TEST_P(NoteKeyboardTest, TheFooterFollowsTheKeyboard) {
    auto editor = openEditor(GetParam().isVLC);
    const double content = editor->contentView->frame().size.height;
    // The frame runs from 352 to 568, the bottom of the screen. With a content height of 524, the
    // first case puts the count at 524 - 216 - 35 = 273.
    pf::ui::Keyboard::shared().postShow({0, 352, 320, 216}, 0.25);
    EXPECT_EQ(editor->labelCount->frame().origin.y, content - 216 - GetParam().shown);
    // An origin of 568 lies just below the screen. The text area then ends 25 above the footer:
    // 524 - 38 - 25 = 461 in the first case.
    pf::ui::Keyboard::shared().postHide({0, 568, 320, 216}, 0.25);
    EXPECT_EQ(editor->labelAllowed->frame().origin.y, content - GetParam().hidden);
    EXPECT_EQ(editor->textViewComment->frame().size.height, content - GetParam().hidden - 25);
}

INSTANTIATE_TEST_SUITE_P(Players, NoteKeyboardTest,
                         ::testing::Values(NoteKeyboardCase{0, 35, 38}, NoteKeyboardCase{1, 40, 48}));

// The editor brings the status bar back while it is open over the player, and cancelling must hide
// it again for the player underneath.
TEST_F(NoteEditorsTest, CancelOverThePlayerHidesTheStatusBarAgain) {
    auto editor = openEditor(1);
    EXPECT_FALSE(pf::ui::Application::shared().statusBar().hidden);
    pf::ui::tap(*editor->navigationView()->m_leftBtn());
    settle();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(pf::ui::Application::shared().statusBar().hidden);
}

TEST_F(NoteEditorsTest, TheEditScreenStartsUncheckedAndSendsEvenUnchangedText) {
    stub->on("POST", path("12/note/edit"), written());
    // 500 over the limit, yet the count starts blue: the colour is not judged until the text is
    // edited, while the submit check applies from the start.
    auto edit = openEdit(std::string(2500, 'x'));
    tc::test::shot(*window, "qa_note_edit");
    EXPECT_EQ(edit->navigationView()->m_titleLabel()->text(), "我的笔记");
    EXPECT_EQ(edit->labelCount->text(), "2500");
    EXPECT_EQ(edit->labelCount->textColor, Color::hex(0x007AFF));
    EXPECT_TRUE(edit->navigationView()->m_rightBtn()->userInteractionEnabled);
    submit(*edit);
    EXPECT_EQ(alertMessage(), "笔记不能超过2000个字");
    EXPECT_TRUE(stub->requests().empty());
    pf::ui::AlertCenter::shared().pressButton("确 定");

    edit->textViewComment->setText("原样");
    submit(*edit);
    // Cleared after the press but before the loop runs, so what the answer posts is still
    // recorded.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    settle(0.2);
    EXPECT_EQ(stub->last().form, (pf::net::Pairs{{"accessToken", "tok"}, {"noteId", "4"}, {"content", "原样"}}));
    EXPECT_EQ(posted(kNoteNames), (std::vector<std::string>{"notelistNeedToUpdate", "noteDetailNeedToUpdate"}));
    // The names were compared above, so the detail notification is known to be there and the loop
    // cannot pass by finding nothing. It must carry the text that was sent.
    for (const auto& post : pf::NotificationCenter::defaultCenter().recorded()) {
        if (post.name == "noteDetailNeedToUpdate") {
            EXPECT_EQ(post.userInfo.get("noteContent")->toText(), "原样");
        }
    }
    settle(0.5);
    EXPECT_TRUE(closed());
}

TEST_F(NoteEditorsTest, ARefusedOrFailedEditStaysOpenAndIsNeverQueued) {
    // Answers are used in turn: first the server's refusal with code 3, then a failed request.
    // Each pass of the loop meets one of them.
    stub->onSequence("POST", path("12/note/edit"), {written(3, "不能修改别人的笔记"), StubAnswer::failure()});
    // Off line a new note would be queued; an edit must not be, whichever way it fails.
    offline();
    auto edit = openEdit("旧");
    for (int attempt = 0; attempt < 2; ++attempt) {
        submit(*edit);
        settle(0.3);
        EXPECT_EQ(edit->navigationView()->m_titleLabel()->text(), "提交笔记");
        EXPECT_FALSE(closed());
    }
    EXPECT_EQ(edit->textViewComment->text(), "旧");
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

TEST_F(NoteEditorsTest, ClearingTheEditDimsSubmit) {
    auto edit = openEdit("x");
    edit->textViewComment->deleteBackward();
    EXPECT_FALSE(edit->navigationView()->m_rightBtn()->userInteractionEnabled);
    EXPECT_EQ(edit->labelCount->text(), "0");
    EXPECT_EQ(edit->labelCount->textColor, Color::hex(0xD62626));
    pf::ui::Keyboard::shared().postShow({0, 352, 320, 216}, 0.25);
    // The edit screen keeps its count 25 above the keyboard, where the editor uses 35 or 40.
    EXPECT_EQ(edit->labelCount->frame().origin.y, edit->contentView->frame().size.height - 216 - 25);
}

}  // namespace
