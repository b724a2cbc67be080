/*
 * Loads an exercise's paper through its model, hands the summary to the instructions screen, draws
 * that and taps it shut. One function does it all in order, with a listener turning the model's
 * messages into a flag that the run loop is polled for. Each early return names what went wrong
 * and leaves shown false.
 */
#include "app/client/practice/ExerciseInstructionsWalk.h"

#include "app/client/SampleRecords.h"
#include "app/client/ShotSteps.h"
#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/view/ExerciseInstructionViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kInstructionsExercise = 5101;

// Hears the start answer of the walk's model.
class InstructionsStartListener : public pf::fw::Responder {
public:
    InstructionsStartListener() {
        // Messages in other states set the flag to false, so it turns true when the request has
        // finished and not when it has merely begun.
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = m.isFinished(); });
    }
    bool finished = false;
};


}  // namespace

ExerciseInstructionsWalkResult walkToExerciseInstructions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                          const std::filesystem::path& shots, double limitSeconds) {
    ExerciseInstructionsWalkResult result;
    // The instructions are presented from the top screen, and the end of the walk is judged by
    // this same screen presenting nothing.
    auto host = navigation.topViewController();
    if (!host) {
        result.failure = "no screen to present the instructions over";
        return result;
    }
    auto listener = std::make_shared<InstructionsStartListener>();
    auto start = pf::fw::Model::modelWithObserver<ExerciseStartModel>(listener);
    start->courseId = kSampleCourse;
    start->unitResourceId = kInstructionsExercise;
    start->exerciseType = 3;
    start->isStart = 0;
    start->firstPage();
    // Two cases fail here: the time running out, and a request that finished without data. The
    // limit applies to this wait and again to the closing one, so with the default of 20 the two
    // can take up to 40 seconds together.
    if (!pf::RunLoop::main().runUntil([&] { return listener->finished; }, limitSeconds) || !start->exerciseStartData) {
        result.failure = "the sample exercise's paper did not come";
        return result;
    }
    auto screen = ExerciseInstructionViewController::create(start->exerciseStartData->Summary, false);
    host->presentViewController(screen, true);
    // Lets the animated presentation come to rest before the window is drawn.
    ShotSteps::settle(0.6);
    const std::string file = "exercise-instructions.png";
    std::filesystem::create_directories(shots);
    // An empty return is taken as success. When drawing fails the file is left out of the list,
    // but the walk goes on.
    if (pf::render::Renderer::renderToPng(window, shots / file).empty()) result.shots.push_back(file);
    auto close = pf::ui::findViewsByText(window, "关闭");
    if (close.empty()) {
        result.failure = "the instructions show no 关闭";
        return result;
    }
    pf::ui::tap(*close.front());
    // The dismissal may be animated, so the host is polled until it presents nothing.
    if (!pf::RunLoop::main().runUntil([&] { return !host->presentedViewController(); }, limitSeconds)) {
        result.failure = "关闭 did not close the instructions";
        return result;
    }
    // Reached after both the drawing step and the closing, which is why a picture may be listed
    // while shown is still false.
    result.shown = true;
    return result;
}
