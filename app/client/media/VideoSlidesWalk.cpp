/*
 * Takes a video with slides through its question point in portrait, the split layout, the slides,
 * the page picker and the question point again in landscape. Each step leaves the player in the
 * state the next one expects, and a false return skips the rest. The question alerts are answered
 * by calling the player's delegate methods directly, so this code also dismisses the alerts
 * itself. The last question panel is left open on purpose, for run() to close before it leaves the
 * page.
 */
#include "app/client/media/VideoSlidesWalk.h"

#include <memory>

#include "app/client/course/CoursePageSteps.h"
#include "platform/ui/Window.h"

namespace {

constexpr std::int64_t kVideo = 5006;

class VideoSlidesWalker : public CoursePageSteps {
public:
    VideoSlidesWalker(pf::ui::Window& window, pf::ui::NavigationController& navigation, std::filesystem::path shots, double limit)
        : CoursePageSteps(window, navigation, std::move(shots), "slides", limit) {}

    VideoSlidesWalkResult run() {
        if (open() && stopped() && portraitQuestions() && split() && slides() && picker()) landscapeQuestions();
        // Closes the panel left by landscapeQuestions() or by a step that stopped halfway. The
        // player is still null if the course page never opened.
        if (player_) player_->closeQuestionView();
        leave();
        return {shots, failure};
    }

private:
    bool open() {
        if (!openCoursePage()) return false;
        chooseVideo(kVideo, 11);
        return waitFor("the video with its slides in the panel", [&] {
            // Assigned on each poll, so the player is kept even when its slides never arrive and
            // the wait fails.
            player_ = page_->myCtrl;
            return player_ && !player_->imgFileDir.empty();
        });
    }

    // The first point is not answered: the video stops there under the subtitle line.
    bool stopped() {
        if (!waitFor("the stop at the first question point", [&] { return player_->portraitAlertView != nullptr; }))
            return false;
        player_->setControlsHidden(false, false);
        shot("question-point-subtitle", 0.3);
        return true;
    }

    bool portraitQuestions() {
        // A pointer of its own keeps the alert alive until it is dismissed, even if the player
        // drops its pointer while handling the button.
        auto alert = player_->portraitAlertView;
        player_->VMPortraitAlertView_clickedButtonAtIndex(*alert, 1);  // "进入答题"
        alert->dismissAnimated(false);
        // The panel exists before its question has loaded, so there are two waits. The second may
        // use quizView only because the first has succeeded.
        if (!waitFor("the question panel over the full-screen player", [&] { return player_->quizView != nullptr; }) ||
            !waitFor("its first question", [&] { return !player_->quizView->questionDic.empty(); }))
            return false;
        shot("question-portrait", 1.0);
        player_->closeQuestionView();
        // Answering took the player to full screen. It must be back in portrait here, because
        // split() begins by switching the orientation.
        player_->settingPortrait();
        return waitFor("the panel again", [&] { return player_->isPortraitDisplayMode_; });
    }

    bool split() {
        command(VLCMovieViewCtrl::kSwitchOrientation);
        // Turning is not enough: the slide's picture must also be there, or the split layout would
        // be drawn with an empty page.
        if (!waitFor("the split layout with the page of the second", [&] {
                return !player_->isPortraitDisplayMode_ && player_->lectureView->image();
            }))
            return false;
        player_->setControlsHidden(false, false);
        // The seek-limit notice the resume may have raised stands in front of what is drawn here.
        for (const auto& child : player_->view()->subviews())
            if (child->className() == "VMAlertView") child->removeFromSuperview();
        shot("split");
        return true;
    }

    bool slides() {
        player_->receiveMsc(*player_->documentBtn);
        shot("slides-full");
        player_->receiveMsc(*player_->mutilScreenBtn);
        return true;
    }

    bool picker() {
        player_->lectureIndexView->btnSelect.lock()->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
        if (!waitFor("the page picker", [&] { return !player_->lectureIndexSelectView->hidden(); })) return false;
        shot("picker");
        // Hidden again so that the picker does not cover the landscape question pictures.
        player_->setLectureIndexSelectViewHide(true, false);
        return true;
    }

    void landscapeQuestions() {
        // As when the learner drags onto the first mark.
        player_->checkVideoSecondIsAnswerAtSecond(1);
        // Looked up at once by its tag, with no wait, so the check above must have raised the
        // alert by the time it returns. The cast also gives null when no view has the tag, and
        // that ends the step with a failure.
        auto alert = std::dynamic_pointer_cast<VMAlertView>(player_->view()->viewWithTag(VLCMovieViewCtrl::kAnswerUndoTag));
        if (!alert) {
            failure = "the landscape answer-first alert";
            return;
        }
        shot("question-alert-landscape", 0.3);
        player_->VMAlertView_clickedButtonAtIndex(*alert, 1);  // "进入答题"
        alert->dismissAnimated(false);
        if (!waitFor("the question panel over the video", [&] { return player_->quizView != nullptr; }) ||
            !waitFor("its first question", [&] { return !player_->quizView->questionDic.empty(); }))
            return;
        shot("question-landscape", 1.0);
    }
};

}  // namespace

VideoSlidesWalkResult walkVideoSlides(pf::ui::Window& window, pf::ui::NavigationController& navigation,
                                      const std::filesystem::path& shots, double limitSeconds) {
    return VideoSlidesWalker(window, navigation, shots, limitSeconds).run();
}
