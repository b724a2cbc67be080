/*
 * Takes the lesson player through its states on the course page and draws them: loading, playing
 * in the panel, settings, an alert, full screen and closed. The steps share the page and the
 * player and rely on their order, since the player is fetched once the lesson plays and is used by
 * the steps after that. What a step opens over the player it takes away again, so that the next
 * pictures start clear of it.
 */
#include "app/client/VideoPlayerWalk.h"

#include <memory>

#include "app/client/CoursePageSteps.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kLesson = 5003;

class Walk : public CoursePageSteps {
public:
    Walk(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : CoursePageSteps(window, navigation, std::move(shots), "player", limit) {}

    VideoPlayerWalkResult run() {
        // leave() runs whether or not a step failed; close() runs only when the player is back in
        // the panel.
        if (open() && playing() && settings() && portraitAlert() && fullScreen()) close();
        leave();
        return {shots, failure};
    }

private:
    bool open() {
        if (!openCoursePage()) return false;
        chooseVideo(kLesson, 14);
        // Drawn after 0.3 seconds, half the usual wait, to catch the page before the lesson plays.
        shot("loading", 0.3);
        return true;
    }

    bool playing() {
        // The playing state alone is not enough: the movie view's layer must have contents as
        // well, or the picture could show an empty panel.
        if (!waitFor("the lesson playing in the panel", [&] {
                auto player = page_->myCtrl;
                return player && player->playerState() == pf::media::PlayerState::Playing &&
                       player->movieView->layer().contents != nullptr;
            }))
            return false;
        // The later steps use `player_` without a null test, so this step must succeed before
        // them.
        player_ = page_->myCtrl;
        settle(1.0);
        player_->setControlsHidden(false, false);
        shot("panel", 0.2);
        return true;
    }

    bool settings() {
        player_->receiveMsc(*player_->settingBtn);
        if (!waitFor("the settings panel", [&] { return player_->settingView != nullptr; })) return false;
        shot("settings");
        player_->settingView->removeFromSuperview();
        player_->settingView.reset();
        return true;
    }

    // The alert is called up directly, without its usual cause, so there is nothing to wait for
    // and the step answers true.
    bool portraitAlert() {
        player_->showWatchSeekAlertViewP();
        shot("portrait-alert");
        if (player_->portraitAlertView) player_->portraitAlertView->setHidden(true);
        return true;
    }

    // The same command is sent twice, to full screen and back. The second alert is drawn in
    // between, and the step succeeds only once portrait mode has returned.
    bool fullScreen() {
        command(VLCMovieViewCtrl::kSwitchOrientation);
        if (!waitFor("full screen", [&] { return !player_->isPortraitDisplayMode_; })) return false;
        player_->setControlsHidden(false, false);
        shot("fullscreen");
        player_->showNetworkConnetTimeoutAlertView();
        shot("landscape-alert");
        if (auto alert = player_->bufferTimeoutAlertView_) alert->removeFromSuperview();
        command(VLCMovieViewCtrl::kSwitchOrientation);
        return waitFor("the panel again", [&] { return player_->isPortraitDisplayMode_; });
    }

    void close() {
        page_->closeBtnPress();
        // A wait that runs out sets the failure, yet the last picture is still drawn.
        waitFor("the panel closed", [&] { return !page_->getCurrentMovieViewCtrl(); });
        shot("closed");
    }

};

}  // namespace

VideoPlayerWalkResult walkVideoPlayer(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return Walk(window, navigation, shots, limitSeconds).run();
}
