#pragma once
// Plays a tour (a script of the platform's line-script runner, kept in tours/) on the client's
// window as a learner would use it: each `shot NAME` draws the screen as the learner sees it into
// the tour's pictures folder as "NN-NAME.png" and prints one line for it, and checks it as asked
// (the screen audit, the reference picture); the end prints one line saying whether the tour
// passed, or the failing line of the tour and why, or how many checks failed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/client/ShotChecks.h"

namespace pf::ui {
class Window;
}  // namespace pf::ui

struct TourOptions {
    std::filesystem::path script;
    std::filesystem::path shots;  // this tour's own pictures folder
    // Called while the tour waits: a desktop window draws there. Set, the tour also pauses after
    // each line so that a person can follow it.
    std::function<void()> onTurn;
    double pauseSeconds = 0.4;
    // Each picture waits that long first: transitions and their animations end.
    double settleBeforeShot = 0.5;
    ShotCheckOptions checks;
    // Called before each picture once the tour has settled (a test waits for the network here);
    // not before one taken at once.
    std::function<void()> beforePicture;
};

struct TourOutcome {
    bool passed = false;
    int pictures = 0;
    std::string failure;  // "FILE:LINE: COMMAND: why", or the count of failed checks; empty when passed
    std::vector<ShotRecord> screens;  // what the checks found on each picture
};

// The tour's name: its file's name without the ".tour".
std::string tourName(const std::filesystem::path& script);

// The tours a tour comes after (its line "# after A B": A, with what A comes after, then B), in
// the order the client played them, each a start of its own; none for a first start.
std::vector<std::filesystem::path> earlierStarts(const std::filesystem::path& script);

// Starts the client again on the same device and answers its window. Where one is set, a tour
// plays its earlier starts first, drawing nothing, each followed by such a start. scripts/run
// sets none: it starts a process for each earlier start itself.
using LaterStart = std::function<pf::ui::Window&()>;
void setLaterStart(LaterStart start);

TourOutcome playTour(pf::ui::Window& window, const TourOptions& options);
