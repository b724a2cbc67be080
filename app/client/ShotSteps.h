#pragma once
// What the walks after the main screen share: waits bounded by one deadline, settling the loop,
// and pictures of the window named "<prefix>-<n>-<name>.png" in the shots folder, with the first
// wait that did not come as the failure.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Responder.h"

namespace pf::ui {
class Window;
}  // namespace pf::ui

// The observer of a single-page request a walk sends: it notes when the routine has finished.
class FinishedRoutineListener : public pf::fw::Responder {
public:
    FinishedRoutineListener();
    bool finished = false;
};

class ShotSteps {
public:
    ShotSteps(pf::ui::Window& window, std::filesystem::path shots, std::string prefix, double limitSeconds);

    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;

protected:
    bool waitFor(const std::string& what, const std::function<bool()>& ready);
    static void settle(double seconds = 0.6);
    // Draws after letting the loop run `settleFirst` seconds (0: the state as it stands).
    void shot(const std::string& name, double settleFirst = 0.6);

    pf::ui::Window& window_;

private:
    std::filesystem::path folder_;
    std::string prefix_;
    double deadline_;
};
