/*
 * Fetches a sample exercise's start data, presents the instructions built from it over the current
 * top screen, draws them into a PNG and closes them again by tapping 关闭. The order matters: the
 * screen needs the fetched summary, and the picture has to be drawn before the tap. The first step
 * that fails ends the walk with its reason in `failure`; `shown` turns true only after the close
 * has worked.
 */
#include "app/client/ExerciseInstructionsWalk.h"

#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/view/ExerciseInstructionViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kSampleCourse = 101;
constexpr std::int64_t kSampleExercise = 5101;

// Hears the start answer of the walk's model.
class StartListener : public pf::fw::Responder {
public:
    StartListener() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = m.isFinished(); });
    }
    bool finished = false;
};

// Keeps the main loop turning until its clock has moved on by `seconds`. The extra second is only
// a backstop: settle(0.6) ends at 0.6, before the limit of 1.6.
bool settle(double seconds) {
    const double until = pf::RunLoop::main().now() + seconds;
    return pf::RunLoop::main().runUntil([&] { return pf::RunLoop::main().now() >= until; }, seconds + 1);
}

}  // namespace

ExerciseInstructionsWalkResult walkToExerciseInstructions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                                          const std::filesystem::path& shots, double limitSeconds) {
    ExerciseInstructionsWalkResult result;
    auto host = navigation.topViewController();
    if (!host) {
        result.failure = "no screen to present the instructions over";
        return result;
    }
    auto listener = std::make_shared<StartListener>();
    auto start = pf::fw::Model::modelWithObserver<ExerciseStartModel>(listener);
    start->courseId = kSampleCourse;
    start->unitResourceId = kSampleExercise;
    start->exerciseType = 3;
    start->isStart = 0;
    start->firstPage();
    // The answer arrives through the loop, so it has to run here. A finished answer may still
    // carry no start data, which is dereferenced just below.
    if (!pf::RunLoop::main().runUntil([&] { return listener->finished; }, limitSeconds) || !start->exerciseStartData) {
        result.failure = "the sample exercise's paper did not come";
        return result;
    }
    auto screen = ExerciseInstructionViewController::create(start->exerciseStartData->Summary, false);
    host->presentViewController(screen, true);
    settle(0.6);
    const std::string file = "exercise-instructions.png";
    std::filesystem::create_directories(shots);
    if (pf::render::Renderer::renderToPng(window, shots / file).empty()) result.shots.push_back(file);
    auto close = pf::ui::findViewsByText(window, "关闭");
    if (close.empty()) {
        result.failure = "the instructions show no 关闭";
        return result;
    }
    pf::ui::tap(*close.front());
    // This wait gets the full limit again, whatever the first one used.
    if (!pf::RunLoop::main().runUntil([&] { return !host->presentedViewController(); }, limitSeconds)) {
        result.failure = "关闭 did not close the instructions";
        return result;
    }
    result.shown = true;
    return result;
}
