/*
 * Tours the question-and-answer screens: the discussion list with a question's answers, the
 * learner's own questions, a note and a single answer. Screens are pushed on the caller's
 * navigation stack, awaited, drawn and popped again. The discussion step also keeps an answer and
 * its course label, from which the last step fills its page without a request of its own. The
 * learner's list is a plain view, so a small host screen carries it and pushes the details it asks
 * for.
 */
#include "app/client/community/QAScreenTour.h"

#include "app/client/ShotSteps.h"

#include <functional>
#include <memory>

#include "app/qa/model/NoteModels.h"
#include "app/qa/view/myqa/MyQAQuestionView.h"
#include "app/qa/view/note/NoteDetailView.h"
#include "app/qa/view/question/AnswerDetailView.h"
#include "app/qa/view/question/DiscussViewController.h"
#include "app/qa/util/QARelativeTime.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

namespace {

// The host of the learner's question list: the list under its bar, its details pushed.
class MyQuestionsHost : public BaseViewController, public MyQAQuestionViewDelegate {
public:
    std::string className() const override { return "MyQuestionsHost"; }
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        navigationView()->setTitle(std::string("我的讨论"), std::nullopt);
        navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
        const pf::ui::Rect bounds = view()->bounds();
        // The list begins below the 64 high bar and is shortened by the same amount: a view 800
        // high leaves it 736.
        list = MyQAQuestionView::initWithFrame({0, 64, bounds.size.width, bounds.size.height - 64}, 1);
        // Shares the host's ownership count while pointing at its delegate interface. A separate
        // shared pointer made from this would have its own count and delete the host a second
        // time.
        list->delegate = std::shared_ptr<MyQAQuestionViewDelegate>(shared_from_this(), static_cast<MyQAQuestionViewDelegate*>(this));
        view()->addSubview(list);
    }
    // Does nothing while the host is not in a navigation controller.
    void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) override {
        if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
    }
    // Null until CreateViews has been handled, so myQuestions() tests it before reading rows.
    std::shared_ptr<MyQAQuestionView> list;
};

class QAScreenTourGuide : public ShotSteps {
public:
    QAScreenTourGuide(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : ShotSteps(window, std::move(shots), "qa", limit), navigation_(navigation) {}

    // discussion() has to precede answerPage(), which uses the answer it stored.
    QAScreenTourResult run() {
        if (discussion() && myQuestions() && notePage()) answerPage();
        return {shots, failure};
    }

private:
    void push(const std::shared_ptr<pf::ui::ViewController>& screen) {
        navigation_.pushViewController(screen, true);
        settle();
    }
    // Pops without animation until the given screen is on top. The size check stops at the root if
    // that screen is not on the stack.
    void popTo(pf::ui::ViewController* screen) {
        while (navigation_.topViewController().get() != screen && navigation_.viewControllers().size() > 1)
            navigation_.popViewControllerAnimated(false);
        settle();
    }

    bool discussion() {
        auto* base = navigation_.topViewController().get();
        auto screen = pf::fw::makeBoard<DiscussViewController>();
        push(screen);
        if (!waitFor("the discussion list", [&] { return !screen->questionView->model1->contentArray.empty(); })) return false;
        shot("discussion");
        // Calls the table's selection method directly for the first row. The detail view is read
        // once right after it, so the selection must have created it by then; a null pointer would
        // keep the wait from succeeding.
        screen->questionView->tableView_didSelectRowAtIndexPath(screen->questionView->tableView.get(), {0, 0});
        auto detail = screen->questionView->myQADetailView;
        if (!waitFor("a question's answers", [&] { return detail && detail->model1 && detail->model1->dataLevel2; })) return false;
        shot("course-question-detail");
        // Kept through a shared pointer, so the answer outlives the page popped below. A question
        // without answers leaves it null, and the tour goes on.
        if (!detail->model1->contentAnswer.empty()) firstAnswer_ = detail->model1->contentAnswer.front();
        answerCourse_ = detail->courseLabelText;
        popTo(base);
        return true;
    }

    // Opens the first question by tapping its cell, which leads through the host's showQAdetail()
    // to the pushed detail.
    bool myQuestions() {
        auto* base = navigation_.topViewController().get();
        auto host = pf::fw::makeBoard<MyQuestionsHost>();
        push(host);
        if (!waitFor("the learner's questions", [&] { return host->list && !host->list->arryOfMonths.empty(); })) return false;
        shot("my-questions");
        pf::ui::tap(*host->list->tableView->cellForRowAtIndexPath({0, 0}));
        auto detail = host->list->myQADetailView;
        if (!waitFor("the learner's question", [&] { return detail && detail->model1 && detail->model1->dataLevel2; })) return false;
        settle();
        // The course label is tapped only if the page has a shade layer; the picture is taken in
        // both cases.
        if (detail->shadeLayer) pf::ui::tap(*detail->courseLabel);
        shot("my-question-detail-menu");
        popTo(base);
        return true;
    }

    // Loads the notes through the model alone, with no list screen. The observer is a bare
    // responder, so arrival is seen by polling dataLevel2 instead of by a message.
    bool notePage() {
        auto observer = std::make_shared<pf::fw::Responder>();
        auto notes = pf::fw::Model::modelWithObserver<NoteListModel>(observer);
        notes->getNoteList(std::nullopt, 10, std::nullopt);
        if (!waitFor("the learner's notes", [&] { return notes->dataLevel2 != nullptr; })) return false;
        // A learner without notes is not a failure: the page is left out and the answer page still
        // gets its turn.
        if (notes->contentArray.empty()) return true;
        // Refers into the model's array, so notes must stay alive while the page is filled.
        const auto& note = *notes->contentArray.front();
        auto* base = navigation_.topViewController().get();
        auto page = pf::fw::makeBoard<NoteDetailView>();
        page->courseLabelText = note.CourseTitle;
        page->titleLabelText = note.CatalogName;
        page->timeLableText = qa::relativeTime(note.PubTime);
        page->contentLabelText = note.Content;
        page->noteId = note.Id;
        // The page takes the id as text: 42 becomes "42", and a note without a course passes no
        // value instead of a zero.
        page->courseId = note.CourseId ? std::optional<std::string>(std::to_string(*note.CourseId)) : std::nullopt;
        push(page);
        shot("note-page");
        popTo(base);
        return true;
    }

    // Skipped without a failure text if no answer was stored. An answer without a user gives the
    // page neither name nor logo.
    void answerPage() {
        if (!firstAnswer_) return;
        auto* base = navigation_.topViewController().get();
        auto page = pf::fw::makeBoard<AnswerDetailView>();
        page->courseLabelText = answerCourse_;
        page->myLabelNameText = firstAnswer_->User ? firstAnswer_->User->UserName : std::nullopt;
        page->myLogo = firstAnswer_->User ? firstAnswer_->User->UserLogo : std::nullopt;
        page->myTimeLabelText = qa::relativeTime(firstAnswer_->CreateTime);
        page->myTextViewText = firstAnswer_->Content;
        page->ReplyType = 2;
        push(page);
        shot("answer-page");
        popTo(base);
    }

    pf::ui::NavigationController& navigation_;
    // Set by discussion() and read by answerPage(); null means there was no answer to show.
    std::shared_ptr<EntityQAConteList3> firstAnswer_;
    std::optional<std::string> answerCourse_;
};

}  // namespace

QAScreenTourResult tourQAScreens(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                 const std::filesystem::path& shots, double limitSeconds) {
    return QAScreenTourGuide(window, navigation, shots, limitSeconds).run();
}
