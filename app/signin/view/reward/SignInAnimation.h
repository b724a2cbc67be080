#pragma once
// The cube form of the sign-in reward: the same pop-up, then the disc turns as a cube instead of
// a coin (its content changes when the turn stops), and on a bonus day turns again to the red
// disc. Kept beside the coin form, which the sign-in screen plays.
#include <memory>

#include "app/signin/view/reward/SignInRewardViews.h"

class SignInAnimation : public SignInRewardViews {
public:
    bool showRed = false;

    void signInAnimation();
    void monthSignInAnimation();
    // A 1 s cube turn from the left on the view's layer, removed when it ends.
    void addTransition(pf::ui::View& view);
    // The end of each turn, finished or not.
    void animationDidStop_finished(bool finished);

protected:
    void dayRun() override { signInAnimation(); }
    void monthRun() override { monthSignInAnimation(); }

private:
    void fadeAndDrop(std::shared_ptr<pf::ui::ImageView> disc);
};
