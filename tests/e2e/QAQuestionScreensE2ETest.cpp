// End to end: the discussion screen, the question details, the learner's question list and the
// note page against the devserver's questions-and-notes area, signed in as the sample learners
// through the account service and opened as a host would open them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/account/ZAVIRO.h"
#include "app/qa/model/NoteModels.h"
#include "app/qa/view/editor/NoteEditView.h"
#include "app/qa/view/note/NoteDetailView.h"
#include "app/qa/view/question/DiscussViewController.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/app/qa/QuestionScreensSupport.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Walks from the discussion list into a question, through answering, editing and deleting, and
// also covers the learner's own list and the page of a single note. The fixture's show puts a
// screen in a navigation controller kept in nav, and the other helpers read that member to find
// the pushed detail or the presented editor, so show must run first. Helpers wait for a screen to
// be ready and mostly return null when it never is, which the tests assert before going on. Text
// is checked in the models, and cells are looked up only when a button in them has to be tapped.
constexpr auto kQAQuestionScreensShownOnly = pf::ui::Visibility::VisibleOnly;

class QAQuestionScreensE2E : public tc::test::QAWindowWorld {
protected:
    void show(const std::shared_ptr<pf::ui::ViewController>& root) {
        nav = pf::ui::make<pf::ui::NavigationController>(root);
        window->setRootViewController(nav);
    }
    // The screen is returned even if no question arrives in time; the lack of rows then shows up
    // in openQuestion, which finds nothing to tap.
    std::shared_ptr<DiscussViewController> openDiscussion() {
        auto screen = pf::fw::makeBoard<DiscussViewController>();
        show(screen);
        waitFor([&] { return screen->questionView && !screen->questionView->model1->contentArray.empty(); });
        return screen;
    }
    // Taps the row of the question with that text and answers the detail it pushed.
    std::shared_ptr<CourseQuestionDetailViewController> openQuestion(DiscussViewController& screen, const std::string& text) {
        auto& table = *screen.questionView->tableView;
        // Cells must exist before they can be searched. Only visible ones are considered, so the
        // wanted question has to be on the part of the list that is shown.
        table.layoutIfNeeded();
        for (auto* view : pf::ui::findViewsByClass(table, "CourseQuestionTableViewCell", kQAQuestionScreensShownOnly))
            if (static_cast<CourseQuestionTableViewCell*>(view)->contentWebview->plainText() == text) pf::ui::tap(*view);
        // Starts as null and is cast again on each check, since the list stays on top until the
        // push has happened. It is still null at the end if no detail screen came up.
        std::shared_ptr<CourseQuestionDetailViewController> detail;
        waitFor([&] {
            detail = std::dynamic_pointer_cast<CourseQuestionDetailViewController>(nav->topViewController());
            return detail && detail->answersLabelNumText && detail->tableview;
        });
        // The screen can be up before its answers are, so a second wait holds until the model has
        // its data. Callers may then read the button states straight away.
        waitFor([&] { return detail && detail->model1 && detail->model1->dataLevel2 != nullptr; });
        return detail;
    }
    // A presented editor may hang on the top screen or on the navigation controller itself, so
    // both are tried in turn.
    std::shared_ptr<MyQACreateCtrl> editorShown() {
        std::shared_ptr<MyQACreateCtrl> editor;
        waitFor([&] {
            auto* top = nav->topViewController().get();
            editor = std::dynamic_pointer_cast<MyQACreateCtrl>(top ? top->presentedViewController() : nullptr);
            if (!editor) editor = std::dynamic_pointer_cast<MyQACreateCtrl>(nav->presentedViewController());
            return editor && editor->textViewComment;
        });
        return editor;
    }
    // The text is added to what the editor already holds, which lets the same helper serve new
    // answers and edits.
    void submit(MyQACreateCtrl& editor, const std::string& text) {
        pf::ui::typeText(*editor.textViewComment, text);
        pf::ui::tap(*editor.navigationView()->m_rightBtn());
        // Both possible presenters have to be free again, mirroring the two places where
        // editorShown looks.
        waitFor([&] { return !nav->presentedViewController() && !nav->topViewController()->presentedViewController(); });
        // The editor's closing animation ends and its success toast leaves the window.
        waitFor([&] { return window->subviews().size() == 1; });
    }
    // Reads the model's answers, so it can turn true before the table has a cell for the new row;
    // the tests wait for rowOf separately.
    static bool holds(const CourseQuestionDetailViewController& detail, const std::string& text) {
        const auto& rows = detail.model1->contentAnswer;
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row->Content == text; });
    }
    // The result is borrowed from the table and may not survive a reload, so it is fetched again
    // after each change. Null means that no visible row has the text.
    CourseQADetailTableCell* rowOf(CourseQuestionDetailViewController& detail, const std::string& text) {
        detail.tableview->layoutIfNeeded();
        for (auto* view : pf::ui::findViewsByClass(*detail.tableview, "CourseQADetailTableCell", kQAQuestionScreensShownOnly))
            if (static_cast<CourseQADetailTableCell*>(view)->QAContent->text() == text) return static_cast<CourseQADetailTableCell*>(view);
        return nullptr;
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(QAQuestionScreensE2E, TheLearnerAnswersEditsAndDeletesAnAnswerThenDeletesTheOwnQuestion) {
    signInAs("learner", "pw");
    auto screen = openDiscussion();
    auto detail = openQuestion(*screen, "巡检记录表需要每天交吗？");
    ASSERT_TRUE(detail);
    // The learner asked this question and it has no answer yet, so both changing and deleting it
    // are offered.
    EXPECT_FALSE(detail->editButton->hidden());
    EXPECT_FALSE(detail->delButton->hidden());

    pf::ui::tap(*detail->replyButton);
    auto editor = editorShown();
    ASSERT_TRUE(editor);
    submit(*editor, "端到端的回答");
    ASSERT_TRUE(waitFor([&] { return holds(*detail, "端到端的回答"); }));
    // The first answer takes the question's delete button away, even for its owner. It returns
    // further down, once the answer is deleted.
    EXPECT_TRUE(waitFor([&] { return detail->delButton->hidden(); }));

    waitFor([&] { return rowOf(*detail, "端到端的回答") != nullptr; });
    auto* mine = rowOf(*detail, "端到端的回答");
    ASSERT_TRUE(mine);
    pf::ui::tap(*mine->btnEdit);
    editor = editorShown();
    ASSERT_TRUE(editor);
    // Type 4 is the editor for an existing answer, in contrast to type 1 for a new question.
    EXPECT_EQ(editor->type, 4);
    // The old text stays in the editor, so "端到端的回答" becomes "端到端的回答（改）".
    submit(*editor, "（改）");
    ASSERT_TRUE(waitFor([&] { return holds(*detail, "端到端的回答（改）"); }));

    waitFor([&] { return rowOf(*detail, "端到端的回答（改）") != nullptr; });
    mine = rowOf(*detail, "端到端的回答（改）");
    ASSERT_TRUE(mine);
    pf::ui::tap(*mine->btnDelete);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("删除"));
    // This was the only answer, so the count text has to fall to "0" along with the row leaving
    // the model.
    ASSERT_TRUE(waitFor([&] { return !holds(*detail, "端到端的回答（改）") && detail->answersLabelNumText == "0"; }));

    // With no answers left the delete button comes back, and the tap has to wait for that.
    waitFor([&] { return !detail->delButton->hidden(); });
    pf::ui::tap(*detail->delButton);
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("删除"));
    // Compares pointers: deleting must lead back to the very list the question was opened from,
    // not to a new one.
    ASSERT_TRUE(waitFor([&] { return nav->topViewController() == screen; }));
    // The list is still holding its old rows when it reappears, or may be, so the removal is
    // waited for and not read at once.
    ASSERT_TRUE(waitFor([&] {
        const auto& rows = screen->questionView->model1->contentArray;
        return std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row->Content == "巡检记录表需要每天交吗？"; });
    }));
}

TEST_F(QAQuestionScreensE2E, TheSecondLearnerSeesNoEditOrDeleteOnTheFirstsQuestion) {
    signInAs("张三", "密码 with spaces & symbols=+/");
    auto screen = openDiscussion();
    auto detail = openQuestion(*screen, "巡检记录表需要每天交吗？");
    ASSERT_TRUE(detail);
    // openQuestion has already waited for the model's data, so the hidden buttons are read with
    // the question loaded.
    EXPECT_TRUE(detail->editButton->hidden());
    EXPECT_TRUE(detail->delButton->hidden());
}

TEST_F(QAQuestionScreensE2E, TheLearnersOwnListGroupsTheQuestionsByMonth) {
    signInAs("learner", "pw");
    auto host = pf::fw::makeBoard<qa_test::MyQAHost>(1);
    show(host);
    ASSERT_TRUE(waitFor([&] { return host->list && host->list->arryOfMonths.size() >= 3; }));
    const auto& months = host->list->arryOfMonths;
    // Gives a month's position, or the size of the list when the month is absent. With three
    // months a missing key gives 3, which is why both positions are first checked against the
    // size. Keys carry no leading zero: "2026-1".
    const auto at = [&](const std::string& key) { return std::find(months.begin(), months.end(), key) - months.begin(); };
    ASSERT_LT(at("2026-1"), static_cast<long>(months.size()));
    ASSERT_LT(at("2025-12"), static_cast<long>(months.size()));
    // A smaller position means nearer the top, so the later month has to come first.
    EXPECT_LT(at("2026-1"), at("2025-12"));
    // Every row in every month must be the learner's own; the month key is printed to locate a
    // stray one.
    for (const auto& [key, rows] : host->list->dicNote)
        for (const auto& row : rows) EXPECT_EQ(row->User->UserName, "learner") << key;
}

TEST_F(QAQuestionScreensE2E, ALearnersNoteOpensOnTheNotePageAndIsChangedFromThere) {
    signInAs("learner", "pw");
    auto observer = std::make_shared<pf::fw::Responder>();
    auto notes = pf::fw::Model::modelWithObserver<NoteListModel>(observer);
    notes->getNoteList(std::nullopt, 10, std::string("102"));
    ASSERT_TRUE(waitFor([&] { return !notes->contentArray.empty(); }));
    // Copies the pointer, so the row stays alive when the second request refills the model's
    // array.
    const auto first = notes->contentArray.front();
    auto page = pf::fw::makeBoard<NoteDetailView>();
    // The page does not load the note by id here; its texts and ids are filled in from the list
    // row before it is shown, as its opener has to do.
    page->courseLabelText = first->CourseTitle;
    page->titleLabelText = first->CatalogName;
    page->timeLableText = "刚刚";
    page->contentLabelText = first->Content;
    page->noteId = first->Id;
    page->courseId = "102";
    show(page);
    ASSERT_TRUE(waitFor([&] { return page->editButton != nullptr; }));
    pf::ui::tap(*page->editButton);
    std::shared_ptr<NoteEditView> edit;
    // The edit view may be presented by the navigation controller or by the page, and the first of
    // them that presents something is used.
    ASSERT_TRUE(waitFor([&] {
        edit = std::dynamic_pointer_cast<NoteEditView>(nav->presentedViewController() ? nav->presentedViewController()
                                                                                        : page->presentedViewController());
        return edit && edit->textViewComment;
    }));
    pf::ui::typeText(*edit->textViewComment, "（从笔记页改）");
    pf::ui::tap(*edit->navigationView()->m_rightBtn());
    // The expected text is the old content with the typed part at its end; a note without content
    // would give just the typed part.
    const std::string changed = first->Content.value_or("") + "（从笔记页改）";
    ASSERT_TRUE(waitFor([&] { return page->contentLabelText == changed; }));
    // The page was opened with "刚刚", so this different text shows that the edit rewrote the time
    // as well as the content.
    EXPECT_EQ(page->timeLabel->text(), "1分钟前");
    notes->getNoteList(std::nullopt, 10, std::string("102"));
    // The array may still hold the first answer's rows, so the wait looks for the changed text and
    // not merely for a filled list.
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(notes->contentArray.begin(), notes->contentArray.end(),
                           [&](const auto& row) { return row->Content == changed; });
    }));
}

}  // namespace
