#pragma once
// The player's pieces offered from the command line ("--video-questions"): after the walk has
// reached the main screen, the client takes the sample video's record (video 5001 of course 101),
// lays the player's overlays, settings picker and gesture guides over a stand-in for the player
// screen, then opens the in-video question panel at the video's first question point as the
// player does, answers its first question as a learner would, closes it, opens the point again
// in review and closes it; each step is drawn into the shots folder.
#include <filesystem>
#include <string>
#include <vector>

namespace pf::ui {
class NavigationController;
class Window;
}  // namespace pf::ui

struct VideoQuestionsWalkResult {
    std::vector<std::string> shots;  // file names, in the order drawn
    bool answerSaved = false;        // the server confirmed the answer
    std::string failure;             // what did not come, when the walk stopped early
};

VideoQuestionsWalkResult walkVideoQuestions(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                            const std::filesystem::path& shots, double limitSeconds = 60);
