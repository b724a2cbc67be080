/*
 * Shows the practice panel in a bare host screen, then starts the exercise through the shared data
 * centre and answers, submits and reviews it on the real answering screen. The data centre reports
 * to a listener that reduces its answer to one signed number, which the start step waits on. When
 * that is a success, the start data feeds the answering screen kept in screen_, and the later
 * steps all work on it. Steps run in order, and the first that fails ends the walk with the shots
 * drawn so far.
 */
#include "app/client/practice/ExerciseAnsweringWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"

#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/card/QuestionCardViewController.h"
#include "app/question/answer/result/CoursePracticeMiniView.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

// Used for both the panel and the real start, so the two show the same exercise.
constexpr std::int64_t kAnsweredExercise = 5105;

// The course page's place for the panel: a plain screen under the bar.
class PanelHost : public BaseViewController {
public:
    // Supplies the name that the base class asks for; the rest of the screen is the base's own.
    std::string className() const override { return "PanelHost"; }
};

// Folds both callbacks into one number: the type for a success, its negative for a failure. A
// start of type 3 thus gives 3 when it worked and -3 when it did not, and -100 means that no
// answer has come yet.
class AnsweringStartListener : public QuestionDataCenterManagerDelegate {
public:
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult&) override { last = type; }
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult&) override { last = -type; }
    std::int64_t last = -100;
};

class ExerciseAnsweringWalker : public ShotSteps {
public:
    ExerciseAnsweringWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots, double limit)
        : ShotSteps(window, shots, "exercise", limit), navigation_(navigation) {
        std::filesystem::create_directories(shots);
    }

    ExerciseAnsweringWalkResult run() {
        // review() comes last and returns nothing; it writes its own failure when the explanations
        // cannot be opened.
        if (panels() && answering() && submission()) review();
        return {shots, failure};
    }

private:
    // Waits for an alert before pressing, because the alert may come up a moment after the action
    // that raises it. The title must be written exactly as on the button, including the space in
    // "确 定".
    bool press(const std::string& title) {
        if (!waitFor("the alert with " + title, [] { return pf::ui::AlertCenter::shared().top() != nullptr; })) return false;
        pf::ui::AlertCenter::shared().pressButton(title);
        settle();
        return true;
    }
    // Plays a touch on option k, counted from 0, of the current page. The scroll view is read on
    // each call, so after a question has moved on the next tap lands on the page then showing.
    void tapOption(int k) {
        auto page = screen_->questionScrollView;
        if (!page || !page->cellAt(k)) return;
        auto web = page->cellAt(k)->textView(0);
        for (const char* url : {"thweb:::touch:::start:::20:::10", "thweb:::touch:::end:::NO"}) {
            web->simulateNavigation(url);
            settle(0.1);
        }
        settle(0.3);
    }

    // The panel as the course page shows it, once per status.
    bool panels() {
        auto host = pf::fw::makeBoard<PanelHost>();
        navigation_.pushViewController(host, false);
        settle(0.2);
        host->navigationView()->setTitle(std::string("课程"), std::nullopt);
        host->view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
        // Status 2 comes last and takes an extra step, the best result, which needs time to load
        // and draw. Each panel is removed after its shot so that the next does not lie on top of
        // it.
        for (std::int64_t status : {0, 1, 3, 2}) {
            // The top edge at 64 keeps the panel clear of the bar; the width follows the host's
            // view.
            auto panel = CoursePracticeMiniView::create(pf::ui::Rect(0, 64, host->view()->frame().size.width, 200));
            panel->courseId = kSampleCourse;
            panel->unitResourceId = kAnsweredExercise;
            panel->exerciseType = 4;
            panel->labelTitle->setText(std::string("安全生产综合练习"));
            panel->labelPraticeCount->setText(std::string("加载中"));
            panel->setResourceType(4);
            // The loading state is gone through first, with its placeholder count, and is ended
            // below once the count and status are set. updateUIStatusBeforeShow() comes after the
            // status because it draws from it.
            panel->startLoading();
            panel->setBlurImageView(std::nullopt);
            host->view()->addSubview(panel);
            panel->labelPraticeCount->setText(std::string("共12题"));
            panel->exerciseStatus = status;
            panel->stopLoading();
            panel->updateUIStatusBeforeShow();
            if (status == 2) {
                panel->loadBestResultData();
                settle(1.0);
            }
            shot("panel-status-" + std::to_string(status));
            panel->removeFromSuperview();
        }
        navigation_.popViewControllerAnimated(false);
        settle(0.2);
        return true;
    }

    // Returns true with screen_ pushed and its questions loaded. The listener is a member, so it
    // lives as long as the walker does while the request is out.
    bool start() {
        auto centre = QuestionDataCenterManager::sharedInstance();
        centre->setDelegate(listener_);
        auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
        model->courseId = kSampleCourse;
        model->unitResourceId = kAnsweredExercise;
        model->exerciseType = 4;
        model->isStart = 1;
        // Set back before the request, so that a value left from an earlier answer cannot end the
        // wait below.
        listener_->last = -100;
        centre->requestExerciseDataType_withModel(QuestionDataCenterManager::Start, model);
        if (!waitFor("the sample exercise's start", [&] { return listener_->last != -100; })) return false;
        // Anything but a successful start counts as failure, and so does a success that left no
        // start data, which the next lines dereference.
        if (listener_->last != 3 || !centre->startData) {
            failure = "the sample exercise did not start";
            return false;
        }
        screen_ = AnswerViewController::create();
        screen_->setEntryParameters(centre->startData->getAnswerInfo());
        navigation_.pushViewController(screen_, true);
        return waitFor("the sample exercise's questions", [&] { return !screen_->questionDic.empty(); });
    }

    // The first-use guide goes away as a person sends it away.
    void closeGuide() {
        auto known = pf::ui::findViewsByText(window_, "我知道了");
        if (!known.empty()) pf::ui::tap(*known.front());
        settle(0.2);
    }

    bool answering() {
        if (!start()) return false;
        settle();
        closeGuide();
        // Two taps give the question card something answered to show in the next shot.
        tapOption(2);
        tapOption(1);
        shot("answering");
        screen_->questionCardPress();
        settle();
        shot("card");
        // A missing card is not treated as a failure here: the shot is drawn either way and the
        // cast guards the dismissal.
        if (auto card = std::dynamic_pointer_cast<QuestionCardViewController>(navigation_.presentedViewController()))
            card->dismissViewControllerAnimated(false);
        settle();
        return true;
    }

    bool submission() {
        // Asks for submission directly, without going through the card. The confirmation has to be
        // pressed before the result screen can appear.
        screen_->questionCardCommitAnswer();
        if (!press("确 定")) return false;
        // Any presented controller ends this wait, which works because the card was dismissed at
        // the end of answering().
        if (!waitFor("the result screen", [&] { return navigation_.presentedViewController() != nullptr; })) return false;
        // Gives the result screen time to finish moving before it is drawn.
        settle(1.6);
        shot("result");
        return true;
    }

    void review() {
        auto explain = pf::ui::findViewsByText(window_, "查看解析");
        if (explain.empty()) {
            failure = "the result screen shows no 查看解析";
            return;
        }
        // Several views may carry this text, so the last match is tapped.
        pf::ui::tap(*explain.back());
        settle(1.0);
        // When the explanations open with a card over them, it is drawn and dismissed, so that
        // "review" shows the screen beneath.
        if (auto card = navigation_.presentedViewController()) {
            shot("review-card");
            card->dismissViewControllerAnimated(false);
            settle();
        }
        shot("review");
        // Set before the card is opened, so that the flag is already in place while the card is
        // built.
        screen_->isFromMiniLookBackScreen = true;
        screen_->openQuestionCardCtrlFromLastReview(true);
        settle(1.8);
        shot("card-look-back");
        // The look-back card may have been pushed over the answering screen; it is popped in that
        // case only, since otherwise the pop would remove screen_ itself before its own
        // popViewCtrl() below.
        if (auto* top = navigation_.topViewController().get(); top != screen_.get()) navigation_.popViewControllerAnimated(false);
        settle();
        screen_->popViewCtrl();
        settle();
    }

    pf::ui::NavigationController& navigation_;
    std::shared_ptr<AnsweringStartListener> listener_ = std::make_shared<AnsweringStartListener>();
    std::shared_ptr<AnswerViewController> screen_;
};

}  // namespace

ExerciseAnsweringWalkResult walkThroughExerciseAnswering(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                         const std::filesystem::path& shots, double limitSeconds) {
    return ExerciseAnsweringWalker(window, navigation, shots, limitSeconds).run();
}
