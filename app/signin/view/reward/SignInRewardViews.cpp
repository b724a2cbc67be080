/*
 * Builds the views of the sign-in reward and drives the parts common to its runs. The constructor
 * makes the discs, tick and labels without attaching them; animation() then picks the day's or the
 * month's run from CheckInStatus, and the subclass carries it out. A run needs mView set first,
 * since addMyAnimation() hangs the disc there.
 */
#include "app/signin/view/reward/SignInRewardViews.h"

#include "app/screen/extension/ViewCopying.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::AffineTransform;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::ImageView> disc(const char* image) {
    auto view = pf::ui::make<pf::ui::ImageView>(SignInRewardViews::discFrame());
    view->setImage(pf::ui::Image::named(image));
    return view;
}

}  // namespace

// Read when the discs are made: on a screen 375 wide, x is (375 - 123) / 2 = 126.
Rect SignInRewardViews::discFrame() {
    return Rect((pf::ui::mainScreenBounds().size.width - kDisc) / 2, kDiscTop, kDisc, kDisc);
}

SignInRewardViews::SignInRewardViews() {
    yellowImgView = disc("signIn_yellowBg.png");
    redImgView = disc("signIn_redBg.png");
    rightImgView = pf::ui::make<pf::ui::ImageView>(Rect(31, 35, 60, 52));
    rightImgView->setImage(pf::ui::Image::named("signIn_right.png"));
    dayLabel = pf::ui::make<pf::ui::Label>(Rect(0, 0, kDisc, kDisc));
    dayLabel->setText("+10");
    dayLabel->setFont(pf::ui::Font::named("Open Sans", 55));
    dayLabel->textAlignment = pf::ui::TextAlignment::Center;
    dayLabel->textColor = pf::ui::Color::whiteColor();
    dayLabel->setBackgroundColor(pf::ui::Color::clear());
    // Copied last, once the text, font and colours are set; animation() replaces the text before a
    // month's run.
    monthLabel = ViewCopying::copyOf(dayLabel.get());
}

void SignInRewardViews::animation() {
    if (CheckInStatus >= 1 && CheckInStatus <= 4) {
        dayRun();
    } else if (CheckInStatus >= 5 && CheckInStatus <= 7) {
        // Status 5 gives 800 - 500 = 300, 6 gives 200 and 7 gives 100.
        monthLabel->setText(pf::format("+%d", static_cast<int>(800 - 100 * CheckInStatus)));
        monthRun();
    }
}

void SignInRewardViews::later(double seconds, std::function<void(SignInRewardViews&)> step) {
    // The object must be owned by a shared_ptr, or the lock fails and the step is dropped.
    std::weak_ptr<SignInRewardViews> weak = weak_from_this();
    pf::dispatchAfter(seconds, [weak, step = std::move(step)] {
        if (auto self = weak.lock()) step(*self);
    });
}

void SignInRewardViews::addMyAnimation(std::function<void()> finished) {
    // Without a parent view nothing starts and `finished` is not called.
    if (!mView) return;
    mView->addSubview(yellowImgView);
    yellowImgView->addSubview(rightImgView);
    rightImgView->setAlpha(0);
    rightImgView->setTransform(AffineTransform::scale(0, 0));
    yellowImgView->setAlpha(0);
    yellowImgView->setTransform(AffineTransform::scale(0, 0));
    // The blocks hold the views, not the object, so `finished` can still come after the object has
    // gone.
    auto shown = yellowImgView;
    auto tick = rightImgView;
    pf::ui::animate(
        1.0,
        [shown] {
            shown->setAlpha(1);
            shown->setTransform(AffineTransform::scale(1, 1));
        },
        [tick, finished](bool) {
            pf::ui::animate(
                1.0,
                [tick] {
                    tick->setAlpha(1);
                    tick->setTransform(AffineTransform::scale(1.1, 1.1));
                },
                [tick, finished](bool) {
                    pf::ui::animate(0.2, [tick] { tick->setTransform(AffineTransform::scale(1, 1)); },
                                    [finished](bool) { finished(); }, tick.get());
                },
                tick.get());
        },
        shown.get());
}
