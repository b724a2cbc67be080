/*
 * Takes each exercise's status from the shared data centre and copies its counts into a
 * preparation screen, then uses that screen's own buttons to leave or to practise again. A
 * listener turns the centre's callbacks into one signed number, which prepare() resets and waits
 * on. The latest preparation screen stays in screen_, so back() and practise() act on whatever
 * prepare() pushed last. The first exercise has to be left before the second is prepared, and a
 * failing step ends the walk.
 */
#include "app/client/practice/ExercisePrepWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {


// What differs between the exercises: the unit to ask for, the title to show, and the name of the
// shot.
struct SampleExercise {
    std::int64_t unit;
    const char* title;
    const char* picture;
};

// Keeps the last answer as its type when it succeeded and as the negative when it failed; 0 stands
// for no answer yet.
class StatusListener : public QuestionDataCenterManagerDelegate {
public:
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult&) override { last = type; }
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult&) override { last = -type; }
    std::int64_t last = 0;
};

class ExercisePrepWalker : public ShotSteps {
public:
    ExercisePrepWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, const std::filesystem::path& shots, double limit)
        : ShotSteps(window, shots, "exercise-prep", limit), navigation_(navigation) {
        std::filesystem::create_directories(shots);
    }

    ExercisePrepWalkResult run() {
        // The second exercise is left open on purpose, because practise() taps the button on its
        // preparation screen.
        if (prepare({5101, "用电安全练习", "not-started"}) && back() && prepare({5103, "岗位规范练习", "finished"})) practise();
        return {shots, failure};
    }

private:
    // As the offline cache does for a tapped exercise: its status through the data centre, then
    // the preparation screen with the status's counts.
    bool prepare(const SampleExercise& sample) {
        auto centre = QuestionDataCenterManager::sharedInstance();
        // Cleared before each request. Without this the answer for the first exercise would end
        // the wait for the second at once.
        listener_->last = 0;
        centre->setDelegate(listener_);
        auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        status->courseId = kSampleCourse;
        status->unitResourceId = sample.unit;
        status->exerciseType = 3;
        status->isDownloadTaskRequest = true;
        centre->requestExerciseDataType_withModel(QuestionDataCenterManager::Status, status);
        if (!waitFor("the status of exercise " + std::to_string(sample.unit), [&] { return listener_->last != 0; })) return false;
        auto record = centre->statusData();
        // A failure arrives as the negative type and so differs from Status; the record is checked
        // too, since its fields are read below.
        if (listener_->last != QuestionDataCenterManager::Status || !record) {
            failure = "the status of exercise " + std::to_string(sample.unit) + " did not come";
            return false;
        }
        screen_ = AnswerPrepareViewController::create();
        screen_->catalogTitle = "第一章 安全用电";
        screen_->answerTitle = sample.title;
        screen_->courseId = kSampleCourse;
        screen_->unitResourceId = sample.unit;
        screen_->exerciseType = 3;
        screen_->exerciseStatus = record->Status;
        // The counts are optional in the record and a missing one is shown as 0, as may happen for
        // an exercise that has not been started.
        screen_->rigntCount = record->CorrectCount.value_or(0);
        screen_->doneCount = record->DoneCount.value_or(0);
        screen_->totoalCount = record->TotalCount.value_or(0);
        navigation_.pushViewController(screen_, true);
        // The label reads "--" until a result has been put in, so a change of text is the sign
        // that the screen is ready to draw.
        if (!waitFor("the best result", [&] { return screen_->rightCountLabel->text() != "--"; })) return false;
        // The ring fills over 1.5 s.
        if (record->Status == 2) settle(1.6);
        shot(sample.picture);
        return true;
    }

    bool back() {
        pf::ui::tap(*screen_->navigationView()->m_leftBtn());
        // The tap starts the way back, and the step is done when another controller is on top.
        return waitFor("the way back", [&] { return navigation_.topViewController() != screen_; });
    }

    void practise() {
        auto redo = pf::ui::findViewsByText(window_, "重新练习");
        if (redo.empty()) {
            failure = "the finished exercise offers no 重新练习";
            return;
        }
        // The last match is tapped, as the text may occur in more than one view.
        pf::ui::tap(*redo.back());
        std::shared_ptr<AnswerViewController> answer;
        // Another screen may still be on top during the push, so the cast is tried on each poll
        // until the answering screen is there.
        if (!waitFor("the answering screen", [&] {
                answer = std::dynamic_pointer_cast<AnswerViewController>(navigation_.topViewController());
                return answer != nullptr;
            }))
            return;
        settle(1);
        shot("answering");
        // The first use of the answering screen lays its swipe guide over it.
        if (auto guide = pf::ui::findViewsByText(window_, "我知道了"); !guide.empty()) {
            // The guide has to go first, since it covers the screen whose left button is tapped
            // next.
            pf::ui::tap(*guide.front());
            settle();
        }
        pf::ui::tap(*answer->navigationView()->m_leftBtn());
        // Leaving must close the answering screen and the preparation screen beneath it. Checking
        // for answer alone would be satisfied with screen_ on top, so both are ruled out before
        // "left" is drawn.
        if (waitFor("both screens closing", [&] { return navigation_.topViewController() != answer &&
                                                         navigation_.topViewController() != screen_; }))
            shot("left");
    }

    pf::ui::NavigationController& navigation_;
    std::shared_ptr<StatusListener> listener_ = std::make_shared<StatusListener>();
    std::shared_ptr<AnswerPrepareViewController> screen_;
};

}  // namespace

ExercisePrepWalkResult walkExercisePreparation(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                               const std::filesystem::path& shots, double limitSeconds) {
    return ExercisePrepWalker(window, navigation, shots, limitSeconds).run();
}
