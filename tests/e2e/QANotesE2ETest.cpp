// End to end: notes and questions against the devserver's questions-and-notes area, signed in as
// the sample learners through the account service. The note list is hosted as the course page's
// notes tab hosts it, the my-notes page as the course centre hosts it, and the question editor is
// presented as the course page presents it over the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/account/ZAVIRO.h"
#include "app/qa/model/ModelQAList.h"
#include "app/qa/view/note/MyNoteViewController.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/service/offline/OfflineDataManage.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"
#include "tests/app/qa/NotesTabHost.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Plays a learner's work with notes and questions by simulated taps and typing, then checks the
// outcome in the models, in the offline queue or in the forms the server received. Each test signs
// in first, hosts a screen in the window and waits on a condition before every step that depends
// on an answer, since the lists and editors fill in later. Text goes in through the editor's text
// view and leaves through the right-hand navigation button. The last test stops the server and
// restarts it to follow two entries through the shared offline queue.
constexpr auto kShownOnly = pf::ui::Visibility::VisibleOnly;

using qa_test::NotesTabHost;

class QANotesE2E : public tc::test::QAWindowWorld {
protected:
    // The tab is returned before its list has loaded, and its list pointer may still be null, so
    // callers wait on both.
    std::shared_ptr<NotesTabHost> openTab(const std::string& course) {
        auto tab = pf::fw::makeBoard<NotesTabHost>(course);
        window->setRootViewController(tab);
        return tab;
    }
    // Looks in the model's rows and not in the cells, so a note counts as held even when its cell
    // is scrolled out of view. A row without content matches no text.
    static bool holdsNote(const CourseNoteView& list, const std::string& text) {
        const auto& rows = list.noteList->contentArray;
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row->Content == text; });
    }
    static void pressSubmit(QAEditorScreen& screen) { pf::ui::tap(*screen.navigationView()->m_rightBtn()); }
    // Runs the main loop for a fixed time with no condition to end it early, so the result is true
    // whatever happened meanwhile.
    static bool wait(double seconds) {
        pf::RunLoop::main().runFor(seconds);
        return true;
    }
};

TEST_F(QANotesE2E, TheLearnerAddsSeesChangesAndDeletesANoteInTheNotesTab) {
    signInAs("learner", "pw");
    auto tab = openTab("101");
    // Ten rows are the first page of the 23 notes counted by the server. The null check comes
    // first because the list is created later than the tab.
    ASSERT_TRUE(waitFor([&] { return tab->list && tab->list->noteList->contentArray.size() == 10; }));
    EXPECT_EQ(tab->list->noteList->dataLevel2->TotalCount, 23);

    pf::ui::tap(*tab->list->recordButton);
    // The cast runs once, right after the tap, and gives null if anything other than the add
    // editor is presented. The wait below then times out instead of dereferencing it.
    auto editor = std::dynamic_pointer_cast<AddNoteView>(tab->presentedViewController());
    ASSERT_TRUE(waitFor([&] { return editor && editor->textViewComment; }));
    pf::ui::typeText(*editor->textViewComment, "端到端的笔记 e2e");
    pressSubmit(*editor);
    ASSERT_TRUE(waitFor([&] { return holdsNote(*tab->list, "端到端的笔记 e2e"); }));
    // The add editor has to be gone before the edit editor is looked up, as both are read from the
    // same presentedViewController.
    ASSERT_TRUE(waitFor([&] { return !tab->presentedViewController(); }));

    // The model already has the note here; the pause gives the table time to build a cell for it.
    wait(0.2);
    // The cell belongs to the table and is only borrowed. It stays null when no visible cell
    // carries the text, which the assertion below catches before the tap.
    CourseNoteTableViewCell* mine = nullptr;
    for (auto* view : pf::ui::findViewsByClass(*tab->list->tableView, "CourseNoteTableViewCell", kShownOnly))
        if (static_cast<CourseNoteTableViewCell*>(view)->note == "端到端的笔记 e2e")
            mine = static_cast<CourseNoteTableViewCell*>(view);
    ASSERT_TRUE(mine);
    pf::ui::tap(*mine->editButton);
    auto edit = std::dynamic_pointer_cast<NoteEditView>(tab->presentedViewController());
    ASSERT_TRUE(waitFor([&] { return edit && edit->textViewComment; }));
    // Typing adds to the text already in the editor, so the saved note reads "端到端的笔记 e2e" followed
    // by "（已改）".
    pf::ui::typeText(*edit->textViewComment, "（已改）");
    pressSubmit(*edit);
    ASSERT_TRUE(waitFor([&] { return holdsNote(*tab->list, "端到端的笔记 e2e（已改）"); }));

    ASSERT_TRUE(waitFor([&] { return !tab->presentedViewController(); }));
    // The edit's "提交成功" toast lies over the list until it has faded.
    ASSERT_TRUE(waitFor([&] { return pf::ui::findViewsByText(*window, "提交成功").empty(); }));
    // Brings the cells up to date with the changed row. The earlier cell pointer is dropped and
    // searched for anew, since a table may rebuild or reuse its cells after a change.
    tab->list->tableView->layoutIfNeeded();
    mine = nullptr;
    for (auto* view : pf::ui::findViewsByClass(*tab->list->tableView, "CourseNoteTableViewCell", kShownOnly))
        if (static_cast<CourseNoteTableViewCell*>(view)->note == "端到端的笔记 e2e（已改）")
            mine = static_cast<CourseNoteTableViewCell*>(view);
    ASSERT_TRUE(mine);
    pf::ui::tap(*mine->delButton);
    // Tapping the delete button only raises a confirmation; the note goes once its "删除" button is
    // pressed.
    ASSERT_TRUE(pf::ui::AlertCenter::shared().pressButton("删除"));
    // The total must be back at the 23 seen at the start, one note added and one removed, so both
    // the rows and the count are checked.
    ASSERT_TRUE(waitFor([&] { return !holdsNote(*tab->list, "端到端的笔记 e2e（已改）") &&
                                     tab->list->noteList->dataLevel2->TotalCount == 23; }));
}

TEST_F(QANotesE2E, MyNotesListsNotesOfTwoCoursesAndTheSecondAccountSeesNoneOfThem) {
    signInAs("learner", "pw");
    auto nav = pf::ui::make<pf::ui::NavigationController>(pf::ui::make<pf::ui::ViewController>());
    window->setRootViewController(nav);
    auto page = MyNoteViewController::initWithFrame({0, 64, 320, 504});
    // The page's view is added as a subview and the page itself is never pushed, so it is handed
    // the navigation controller explicitly.
    page->navCtrl = nav;
    nav->topViewController()->view()->addSubview(page->view());
    ASSERT_TRUE(waitFor([&] { return page->noteView && !page->noteView->noteList->contentArray.empty(); }));
    std::set<std::int64_t> courses;
    // The set folds repeated ids together: ten notes spread over courses 101 and 102 would leave
    // two entries.
    for (const auto& row : page->noteView->noteList->contentArray) courses.insert(row->CourseId.value_or(0));
    EXPECT_GE(courses.size(), 2u);
    // This list spans courses, so its latest request must carry no CourseId at all; a value here
    // would narrow the answer to one course.
    EXPECT_FALSE(server.receivedAt("/v1/37/note/list").back().formValue("CourseId"));
    page->view()->removeFromSuperview();

    signInAs("张三", "密码 with spaces & symbols=+/");
    auto other = MyNoteViewController::initWithFrame({0, 64, 320, 504});
    nav->topViewController()->view()->addSubview(other->view());
    // Waits for the answer itself and not for rows, because an account may have no notes to show.
    ASSERT_TRUE(waitFor([&] { return other->noteView->noteList->dataLevel2 != nullptr; }));
    for (const auto& row : other->noteView->noteList->contentArray)
        EXPECT_EQ(row->CourseId, 103) << row->Content.value_or("");
    other->view()->removeFromSuperview();
}

TEST_F(QANotesE2E, AQuestionAskedOverThePlayerIsHeldByTheServer) {
    signInAs("learner", "pw");
    auto tab = openTab("101");
    // Type 1 is the editor for a new question. The course and catalogue ids are set before it is
    // presented, so they are in place by the time it submits.
    auto editor = MyQACreateCtrl::initWithType(1);
    editor->courseId = "101";
    editor->catalogId = 11;
    editor->isVLC = 1;
    tab->presentViewController(editor, true);
    ASSERT_TRUE(waitFor([&] { return editor->textViewComment != nullptr; }));
    pf::ui::typeText(*editor->textViewComment, "播放器里提的问题");
    pressSubmit(*editor);
    ASSERT_TRUE(waitFor([&] { return !tab->presentedViewController(); }));

    // The observer is held in a local so that it outlives the request made for the list.
    auto observer = std::make_shared<pf::fw::Responder>();
    auto list = pf::fw::Model::modelWithObserver<ModelQAList>(observer);
    list->getData_Pstart(0, 10, std::string("101"), 1);
    ASSERT_TRUE(waitFor([&] { return list->dataLevel2 != nullptr; }));
    ASSERT_FALSE(list->contentArray.empty());
    // A fresh model reads the list back from the server, so the text at its front shows that the
    // question was stored there and that the newest comes first.
    EXPECT_EQ(list->contentArray.front()->Content, "播放器里提的问题");
    // A question the server accepted directly must leave nothing waiting in the offline queue.
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
}

TEST_F(QANotesE2E, ASensitiveQuestionShowsTheServersMessageAndIsNotQueued) {
    signInAs("learner", "pw");
    auto tab = openTab("101");
    auto editor = MyQACreateCtrl::initWithType(1);
    editor->courseId = "101";
    editor->catalogId = 11;
    tab->presentViewController(editor, true);
    ASSERT_TRUE(waitFor([&] { return editor->textViewComment != nullptr; }));
    pf::ui::typeText(*editor->textViewComment, "这里有敏感词");
    pressSubmit(*editor);
    // There may be no alert yet, so top is tested before its message. The message is optional, and
    // an alert without one does not match.
    ASSERT_TRUE(waitFor([&] {
        auto top = pf::ui::AlertCenter::shared().top();
        return top && top->alertMessage() == std::optional<std::string>("内容包含敏感词，请修改后再提交");
    }));
    // The editor stays up so the learner can change the text. A refusal is an answer from the
    // server and not a lost connection, so nothing may be queued for another attempt.
    EXPECT_TRUE(tab->presentedViewController());
    EXPECT_EQ(OfflineDataManage::sharedInstance()->getOfflineDataCount(), 0);
    // The alert centre is shared by the process, so the alert is closed here and not left to the
    // next test.
    pf::ui::AlertCenter::shared().pressButton("确定");
}

TEST_F(QANotesE2E, WithTheServerGoneANoteAndAQuestionWaitAndArriveWhenItIsBack) {
    signInAs("learner", "pw");
    auto tab = openTab("102");
    // The list's first answer has to be in before the server stops, or the loss of the connection
    // would hit the opening of the tab as well.
    ASSERT_TRUE(waitFor([&] { return tab->list && tab->list->noteList->dataLevel2 != nullptr; }));
    // The port is read while the server still runs, so that the restart can listen where the
    // client already sends its requests.
    const int port = server.port();
    server.stop();
    pf::net::Reachability::shared().setStatusForTests(0);

    pf::ui::tap(*tab->list->recordButton);
    auto note = std::dynamic_pointer_cast<AddNoteView>(tab->presentedViewController());
    ASSERT_TRUE(waitFor([&] { return note && note->textViewComment; }));
    pf::ui::typeText(*note->textViewComment, "离线时写的笔记");
    pressSubmit(*note);
    // The editor closes although no server answered: putting the note in the queue is enough to
    // finish the submission.
    ASSERT_TRUE(waitFor([&] { return !tab->presentedViewController(); }));

    auto question = MyQACreateCtrl::initWithType(1);
    question->courseId = "102";
    question->catalogId = 21;
    tab->presentViewController(question, true);
    ASSERT_TRUE(waitFor([&] { return question->textViewComment != nullptr; }));
    pf::ui::typeText(*question->textViewComment, "离线时提的问题");
    pressSubmit(*question);
    ASSERT_TRUE(waitFor([&] { return !tab->presentedViewController(); }));
    auto queue = OfflineDataManage::sharedInstance();
    // One note and one question make two entries; a count of one would mean that either kind was
    // dropped.
    ASSERT_EQ(queue->getOfflineDataCount(), 2);

    server.start(port);
    pf::net::Reachability::shared().setStatusForTests(2);
    // Sending starts only after the server listens and the reachability status is restored, since
    // entries sent earlier would meet the same dead connection.
    queue->startSynchronousOfflineData();
    ASSERT_TRUE(waitFor([&] {
        return !server.receivedAt("/v1/37/102/note/create").empty() && !server.receivedAt("/v1/37/102/quiz/create").empty();
    }));
    EXPECT_EQ(server.receivedAt("/v1/37/102/note/create").back().formValue("content"), "离线时写的笔记");
    EXPECT_EQ(server.receivedAt("/v1/37/102/quiz/create").back().formValue("content"), "离线时提的问题");
    // The queued question must go out with an access token. A missing token becomes an empty
    // string here and fails just like an empty one.
    EXPECT_FALSE(server.receivedAt("/v1/37/102/quiz/create").back().formValue("accessToken").value_or("").empty());
}

}  // namespace
