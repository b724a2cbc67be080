#pragma once
// Start-up routing: the first real screen after the launch screen (or the introduction pages).
namespace pf::ui {
class ViewController;
}

class LoadConfig {
public:
    // A signed-in learner with a cached project list and a token that is not due goes on to the
    // main screen; everyone else to the sign-in entry screen. Pushed on the screen's navigation
    // controller without animation.
    static void loadConfig(pf::ui::ViewController* screen);
    // The signed-in branch alone, for the launch advertisement's place on the road.
    static bool learnerMayGoOn();
};
