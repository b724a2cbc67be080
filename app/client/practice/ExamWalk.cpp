/*
 * Drives a live window through the exam screens by pushing, tapping and presenting real
 * controllers, then drawing what they show. Control is a chain of steps in run(): each returns
 * false when something it waits for does not come, and the remaining steps are then skipped. The
 * steps share info_, which enter() taps to get exam_, and exam_, which the answering, card and
 * hand-in steps all act on, so their order is fixed. The score looks at the end need no exam data,
 * since their values are set by hand.
 */
#include "app/client/practice/ExamWalk.h"

#include "app/client/ShotSteps.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/exam/view/card/ExamQuestionCardCtrl.h"
#include "app/exam/view/entry/SubjectiveQuestionAnswerCtrl.h"
#include "app/exam/view/score/ExamScoreStatisticsCtrl.h"
#include "app/exam/view/screen/ExamViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kOpenExam = 8001;
// Zero-based position of the question, so 6 is the seventh one; it must be a question whose first
// cell opens the typed entry, or subjective() stops the walk.
constexpr std::int64_t kShortAnswerIndex = 6;

class ExamWalker : public ShotSteps {
public:
    ExamWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots, double limit)
        : ShotSteps(window, shots, "exam", limit), navigation_(navigation) {
        std::filesystem::create_directories(shots);
    }

    ExamWalkResult run() {
        // The && chain keeps the order and stops at the first false; the shots drawn up to then
        // are still returned together with the failure.
        if (informations() && enter() && answer() && card() && subjective() && handIn()) scoreLooks();
        return {shots, failure};
    }

private:
    // Leaves the new screen pushed and held in info_, so the caller decides whether to pop it.
    // Each call replaces the previous info_.
    bool openInfo(std::int64_t examId) {
        info_ = ExamOnlineInfoViewController::create();
        info_->setExamId(examId);
        navigation_.pushViewController(info_, false);
        // The model, its entity and a title on the button must all be there: the title is what
        // tells that the screen has been filled from the record.
        return waitFor("the information of exam " + std::to_string(examId),
                       [&] { return info_->examInfoModel && info_->examInfoModel->entity && !info_->examBtn->currentTitle().empty(); });
    }

    bool informations() {
        // These three are popped again after their shot, while the open exam below stays on the
        // stack because enter() taps its button.
        for (auto [id, name] : {std::pair<std::int64_t, const char*>{8002, "info-not-yet"}, {8003, "info-ended"}, {8004, "info-hours-missing"}}) {
            if (!openInfo(id)) return false;
            settle(1.6);
            shot(name);
            navigation_.popViewControllerAnimated(false);
            settle(0.2);
        }
        if (!openInfo(kOpenExam)) return false;
        settle(1.6);
        shot("info-open");
        return true;
    }

    // Does nothing but settle when no controller is presented, so it can be called without
    // checking first.
    void closePresented() {
        if (auto presented = navigation_.presentedViewController()) presented->dismissViewControllerAnimated(false);
        settle();
    }

    bool enter() {
        // The tap leads to the exam screen after a delay, so the condition looks at the top
        // controller afresh on each poll. While another screen is on top the cast gives null and
        // exam_ stays empty; the questions must also have arrived, since later steps index into
        // them.
        pf::ui::tap(*info_->examBtn);
        if (!waitFor("the exam screen's questions", [&] {
                exam_ = std::dynamic_pointer_cast<ExamViewController>(navigation_.topViewController());
                return exam_ && !exam_->questionDic.empty();
            }))
            return false;
        settle();
        shot("instructions");
        // The instructions lie over the exam and the guide is looked for after them, so they are
        // dismissed first and "exam" shows the bare screen.
        closePresented();
        closeGuide();
        shot("exam");
        return true;
    }

    // The first-use guide goes away as a person sends it away.
    void closeGuide() {
        auto known = pf::ui::findViewsByText(window_, "我知道了");
        if (!known.empty()) pf::ui::tap(*known.front());
        settle(0.2);
    }

    // Chooses option k, counted from 0, on the page now showing. The option's text is a web view
    // that reports touches as navigations to thweb addresses, so a start and an end are played in
    // that order. A missing page or cell returns quietly, and the caller's own wait then reveals
    // it.
    void tapOption(int k) {
        auto page = exam_->questionScrollView;
        if (!page || !page->cellAt(k)) return;
        auto web = page->cellAt(k)->textView(0);
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            settle(0.1);
        }
        settle(0.4);
    }

    bool answer() {
        tapOption(2);
        // Choosing an answer to the first question, a single choice, moves the exam on by itself
        // from index 0 to 1. The mark tapped next therefore goes on the second question.
        if (!waitFor("the single choice to move on", [&] { return exam_->showQuestionIndex == 1; })) return false;
        if (auto area = exam_->markTapArea) pf::ui::tap(*area);
        settle();
        shot("answered-and-marked");
        return true;
    }

    bool card() {
        exam_->questionCardPress();
        settle();
        auto sheet = std::dynamic_pointer_cast<ExamQuestionCardCtrl>(navigation_.presentedViewController());
        if (!sheet) {
            failure = "the answer card did not open";
            return false;
        }
        // The segments are chosen by item number, and the shot's name takes the number less 200:
        // 201 gives "card-1" and 204 gives "card-4".
        for (std::int64_t item : {201, 202, 203, 204}) {
            sheet->segmentView->setBtnSelect(item);
            settle();
            shot("card-" + std::to_string(item - 200));
        }
        closePresented();
        return true;
    }

    bool subjective() {
        // Jumps straight to the question instead of swiping through those between; its page is
        // read again afterwards because the scroll view may have changed.
        exam_->showQuestionAtIndex(static_cast<int>(kShortAnswerIndex));
        settle();
        auto page = exam_->questionScrollView;
        if (!page || !page->cellAt(0)) {
            failure = "the short answer's page did not fill";
            return false;
        }
        // Cell 0 is the one whose press presents the typed entry, which the cast below checks.
        exam_->answerBtnSingleClick(*page->cellAt(0));
        settle();
        auto entry = std::dynamic_pointer_cast<SubjectiveQuestionAnswerCtrl>(navigation_.presentedViewController());
        if (!entry) {
            failure = "the subjective entry did not open";
            return false;
        }
        entry->textViewComment->insertText("人走断电，不私拉电线，不超负荷使用插座。");
        settle();
        shot("subjective-collapsed");
        entry->toggleShowAll();
        settle();
        shot("subjective-expanded");
        entry->submitTap();
        settle(1.2);
        // Submission is over when the exam clears isCommitSubjective. The hand-in follows only
        // after that, so the typed answer is not still on its way.
        return waitFor("the typed answer's upload", [&] { return !exam_->isCommitSubjective; });
    }

    bool handIn() {
        // The card was closed at the end of card(), so it is opened anew to reach its hand-in
        // button.
        exam_->questionCardPress();
        settle();
        auto sheet = std::dynamic_pointer_cast<ExamQuestionCardCtrl>(navigation_.presentedViewController());
        if (!sheet) {
            failure = "the answer card did not open for the hand-in";
            return false;
        }
        sheet->commitBtnPress();
        settle();
        // The button must not be pressed before the alert is up; any alert on top ends this wait,
        // and its button is then found by title.
        if (!waitFor("the hand-in confirmation", [] { return pf::ui::AlertCenter::shared().top() != nullptr; })) return false;
        pf::ui::AlertCenter::shared().pressButton("确 定");
        if (!waitFor("the score screen",
                     [&] { return std::dynamic_pointer_cast<ExamScoreStatisticsCtrl>(navigation_.presentedViewController()) != nullptr; }))
            return false;
        settle(1.0);
        shot("score");
        closePresented();
        return true;
    }

    // Presents the score screen three times with made-up results: passed with 92, not passed with
    // 45.5 and no resits left, and unmarked with 38. The fields are set before presenting, so that
    // the screen comes up with them, and each is dismissed before the next.
    void scoreLooks() {
        struct Look {
            bool marked, passed;
            double score;
            std::int64_t left;
            const char* name;
        };
        for (const Look& look : {Look{true, true, 92, 2, "score-passed"}, Look{true, false, 45.5, 0, "score-not-passed"},
                                 Look{false, false, 38, 1, "score-waiting"}}) {
            auto score = ExamScoreStatisticsCtrl::create();
            score->hasMarked = look.marked;
            score->isPassed = look.passed;
            score->currentScore = look.score;
            score->canResitTimes = look.left;
            navigation_.presentViewController(score, false);
            settle();
            shot(look.name);
            score->dismissViewControllerAnimated(false);
            settle();
        }
    }

    pf::ui::NavigationController& navigation_;
    std::shared_ptr<ExamOnlineInfoViewController> info_;
    std::shared_ptr<ExamViewController> exam_;
};

}  // namespace

ExamWalkResult walkThroughExam(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots,
                               double limitSeconds) {
    return ExamWalker(window, navigation, shots, limitSeconds).run();
}
