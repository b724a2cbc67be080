#pragma once
// What the walks after the main screen share: waits bounded by one deadline, settling the loop,
// and pictures of the window named "<prefix>-<n>-<name>.png" in the shots folder, with the first
// wait that did not come as the failure.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Responder.h"

class GetDocumentUrlModel;

namespace pf::ui {
class NavigationController;
class ViewController;
class Window;
}  // namespace pf::ui

// The observer of a single-page request a walk sends: it notes when the routine has finished.
class FinishedRoutineListener : public pf::fw::Responder {
public:
    FinishedRoutineListener();
    bool finished = false;
};

// Sends the request for a course document's addresses, observed by `listener`.
std::shared_ptr<GetDocumentUrlModel> askDocumentAddresses(const std::shared_ptr<FinishedRoutineListener>& listener,
                                                          std::int64_t course, std::int64_t catalog, std::int64_t document);

class ShotSteps {
public:
    ShotSteps(pf::ui::Window& window, std::filesystem::path shots, std::string prefix, double limitSeconds);

    std::vector<std::string> shots;  // file names, in the order drawn
    std::string failure;

    // Lets the run loop go on for that long; walks without steps of their own settle with it too.
    static void settle(double seconds = 0.6);

protected:
    bool waitFor(const std::string& what, const std::function<bool()>& ready);
    // Asks the addresses of the sample course's document and waits for the answer: the model that
    // holds them, or none (the failure set) when the answer did not come.
    std::shared_ptr<GetDocumentUrlModel> askSampleDocumentAddresses();
    // Draws after letting the loop run `settleFirst` seconds (0: the state as it stands).
    void shot(const std::string& name, double settleFirst = 0.6);
    // The same as a person holding the device turned sees it: a screen whose interface is turned
    // to landscape (the status bar's orientation) is drawn upright, wider than high.
    void turnedShot(const std::string& name, double settleFirst = 0.6);

    pf::ui::Window& window_;

private:
    // The next picture's file name, once the loop has run `settleFirst` seconds.
    std::string nextFile(const std::string& name, double settleFirst) const;

    std::filesystem::path folder_;
    std::string prefix_;
    double deadline_;
};

// The steps of a walk that pushes its screens on the application's navigation stack.
class StackSteps : public ShotSteps {
public:
    StackSteps(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots,
               std::string prefix, double limitSeconds)
        : ShotSteps(window, std::move(shots), std::move(prefix), limitSeconds), navigation_(navigation) {}

protected:
    // The screen on top when it is a Screen.
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(topScreen());
    }
    // Pops without animation down to `screen` (the bottom screen at most), then settles.
    void popTo(pf::ui::ViewController* screen);

    pf::ui::NavigationController& navigation_;

private:
    std::shared_ptr<pf::ui::ViewController> topScreen() const;
};
