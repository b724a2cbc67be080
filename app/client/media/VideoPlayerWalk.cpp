/*
 * Drives the course page's video player through its screens by polling its state between actions.
 * The steps run in a fixed order, each returning false to stop the rest, and playing() must come
 * first because it sets the player that the later steps use. Taps, commands and direct calls
 * change the player, and a wait then confirms the change before the next picture or step. The page
 * is left in the same way whether the steps succeed or not.
 */
#include "app/client/media/VideoPlayerWalk.h"

#include <memory>

#include "app/client/course/CoursePageSteps.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kPlayerLesson = 5003;

class VideoPlayerWalker : public CoursePageSteps {
public:
    VideoPlayerWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : CoursePageSteps(window, navigation, std::move(shots), "player", limit) {}

    VideoPlayerWalkResult run() {
        // close() runs only after all four steps succeed, while leave() runs in every case.
        if (open() && playing() && portraitAlert() && fullScreen()) close();
        leave();
        return {shots, failure};
    }

private:
    bool open() {
        if (!openCoursePage()) return false;
        chooseVideo(kPlayerLesson, 14);
        shot("loading", 0.3);
        return true;
    }

    bool playing() {
        // The page's player is read afresh on each poll, since it may still be null. Playing alone
        // is not enough: the layer must also hold a picture, or the shot could show an empty
        // panel.
        if (!waitFor("the lesson playing in the panel", [&] {
                auto player = page_->myCtrl;
                return player && player->playerState() == pf::media::PlayerState::Playing &&
                       player->movieView->layer().contents != nullptr;
            }))
            return false;
        player_ = page_->myCtrl;
        settle(1.0);
        player_->setControlsHidden(false, false);
        shot("panel", 0.2);
        return true;
    }

    // The settings button is the full screen's.
    bool settings() {
        pf::ui::tap(*player_->settingBtn);
        if (!waitFor("the settings panel", [&] { return player_->settingView != nullptr; })) return false;
        turnedShot("settings");
        // The panel's pointer is the sign both ways: set means open, null means closed. Without
        // the second wait the landscape alert could be drawn over the settings.
        player_->settingView->close();
        return waitFor("the settings panel closed", [&] { return player_->settingView == nullptr; });
    }

    // The seek-limit alert in each orientation, answered as a person answers it.
    bool portraitAlert() {
        player_->showWatchSeekAlertViewP();
        shot("portrait-alert");
        return answer("the portrait alert's answer");
    }

    bool fullScreen() {
        // The same command is used to go in and, below, to come back, so each use waits for the
        // orientation flag to change before going on.
        command(VLCMovieViewCtrl::kSwitchOrientation);
        if (!waitFor("full screen", [&] { return !player_->isPortraitDisplayMode_; })) return false;
        player_->setControlsHidden(false, false);
        turnedShot("fullscreen");
        if (!settings()) return false;
        player_->showWatchSeekAlertView();
        turnedShot("landscape-alert");
        if (!answer("the landscape alert's answer")) return false;
        command(VLCMovieViewCtrl::kSwitchOrientation);
        return waitFor("the panel again", [&] { return player_->isPortraitDisplayMode_; });
    }

    bool answer(const char* what) {
        // Both alerts carry this button text. The search stays inside the player's view and skips
        // hidden views, so text elsewhere on the page cannot be tapped by mistake.
        auto buttons = pf::ui::findViewsByText(*player_->view(), "继续学习", pf::ui::Visibility::VisibleOnly);
        if (buttons.empty()) {
            failure = std::string(what) + " is not on screen";
            return false;
        }
        pf::ui::tap(*buttons.front());
        settle(0.4);
        return true;
    }

    void close() {
        page_->closeBtnPress();
        waitFor("the panel closed", [&] { return !page_->getCurrentMovieViewCtrl(); });
        shot("closed");
    }
};

}  // namespace

VideoPlayerWalkResult walkVideoPlayer(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return VideoPlayerWalker(window, navigation, shots, limitSeconds).run();
}
