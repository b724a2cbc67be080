#include "app/client/ShotSteps.h"

#include <cstring>

#include "platform/foundation/RunLoop.h"
#include "platform/framework/Message.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

FinishedRoutineListener::FinishedRoutineListener() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { finished = m.isFinished(); });
}

ShotSteps::ShotSteps(pf::ui::Window& window, std::filesystem::path shots, std::string prefix, double limitSeconds)
    : window_(window), folder_(std::move(shots)), prefix_(std::move(prefix)),
      deadline_(pf::RunLoop::main().now() + limitSeconds) {}

bool ShotSteps::waitFor(const std::string& what, const std::function<bool()>& ready) {
    const double left = deadline_ - pf::RunLoop::main().now();
    if (left > 0 && pf::RunLoop::main().runUntil(ready, left)) return true;
    failure = what + " did not come in time";
    return false;
}

void ShotSteps::settle(double seconds) { pf::RunLoop::main().runFor(seconds); }

namespace {

// The picture turned a quarter: counter-clockwise undoes an interface turned to the right
// (its content drawn turned clockwise), clockwise one turned to the left.
std::shared_ptr<pf::ui::Image> quarterTurned(const pf::ui::Image& image, bool counterClockwise) {
    const int w = image.pixelWidth();
    const int h = image.pixelHeight();
    auto turned = std::make_shared<pf::ui::Image>(h, w, image.scale());
    const auto& from = image.pixels();
    auto& to = turned->mutablePixels();
    to.resize(from.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int tx = counterClockwise ? y : h - 1 - y;
            const int ty = counterClockwise ? w - 1 - x : x;
            std::memcpy(&to[(static_cast<std::size_t>(ty) * h + tx) * 4], &from[(static_cast<std::size_t>(y) * w + x) * 4], 4);
        }
    return turned;
}

}  // namespace

std::string ShotSteps::nextFile(const std::string& name, double settleFirst) const {
    if (settleFirst > 0) settle(settleFirst);
    return prefix_ + "-" + std::to_string(shots.size() + 1) + "-" + name + ".png";
}

void ShotSteps::shot(const std::string& name, double settleFirst) {
    const std::string file = nextFile(name, settleFirst);
    if (pf::render::Renderer::renderToPng(window_, folder_ / file).empty()) shots.push_back(file);
}

void ShotSteps::turnedShot(const std::string& name, double settleFirst) {
    const auto orientation = pf::ui::Application::shared().statusBar().orientation;
    if (!pf::ui::isLandscape(orientation)) return shot(name, settleFirst);
    const std::string file = nextFile(name, settleFirst);
    auto screen = pf::render::Renderer::renderScreen(window_);
    auto turned = quarterTurned(*screen, orientation == pf::ui::InterfaceOrientation::LandscapeRight);
    if (pf::render::Renderer::writePng(*turned, folder_ / file).empty()) shots.push_back(file);
}

std::shared_ptr<pf::ui::ViewController> StackSteps::topScreen() const { return navigation_.topViewController(); }

void StackSteps::popTo(pf::ui::ViewController* screen) {
    while (navigation_.topViewController().get() != screen && navigation_.viewControllers().size() > 1)
        navigation_.popViewControllerAnimated(false);
    settle();
}
