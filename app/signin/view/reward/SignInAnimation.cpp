/*
 * Plays the reward as a chain in which the end of each cube turn starts the next step. The pop-up
 * leads to the first turn, whose end swaps the tick for the day's points; then the disc either
 * fades or, with isMonth set, turns once more. showRed tells animationDidStop_finished which of
 * the two turns has ended.
 */
#include "app/signin/view/reward/SignInAnimation.h"

#include "platform/ui/Animation.h"

void SignInAnimation::signInAnimation() {
    auto weak = weakSelf<SignInAnimation>();
    addMyAnimation([weak] {
        if (auto self = weak.lock())
            self->laterAs<SignInAnimation>(1.0, [](SignInAnimation& me) { me.addTransition(*me.yellowImgView); });
    });
}

void SignInAnimation::monthSignInAnimation() {
    isMonth = true;
    auto weak = weakSelf<SignInAnimation>();
    addMyAnimation([weak] {
        // Turns at once, while the day form waits a second first.
        if (auto self = weak.lock()) self->addTransition(*self->yellowImgView);
    });
}

void SignInAnimation::addTransition(pf::ui::View& view) {
    auto turn = pf::ui::LayerAnimation::transition("cube", "fromLeft");
    turn.duration = 1.0;
    turn.removedOnCompletion = true;
    auto weak = weakSelf<SignInAnimation>();
    turn.didStop = [weak](bool finished) {
        if (auto self = weak.lock()) self->animationDidStop_finished(finished);
    };
    pf::ui::addAnimation(view, std::move(turn), "");
}

void SignInAnimation::fadeAndDrop(std::shared_ptr<pf::ui::ImageView> shown) {
    later(1.0, [shown](SignInRewardViews&) {
        // The disc is captured by value, so it lives until the fade has ended and removed it.
        pf::ui::animate(1.0, [shown] { shown->setAlpha(0); }, [shown](bool) { shown->removeFromSuperview(); },
                        shown.get());
    });
}

void SignInAnimation::animationDidStop_finished(bool) {
    if (showRed) {
        yellowImgView->setAlpha(0);
        yellowImgView->removeFromSuperview();
        redImgView->addSubview(monthLabel);
        if (mView) mView->addSubview(redImgView);
        fadeAndDrop(redImgView);
        return;
    }
    rightImgView->setAlpha(0);
    rightImgView->removeFromSuperview();
    yellowImgView->addSubview(dayLabel);
    if (isMonth) {
        // Must be set before the second turn ends, or its end would be taken for the first one's.
        showRed = true;
        laterAs<SignInAnimation>(1.0, [](SignInAnimation& me) { me.addTransition(*me.yellowImgView); });
    } else {
        fadeAndDrop(yellowImgView);
    }
}
