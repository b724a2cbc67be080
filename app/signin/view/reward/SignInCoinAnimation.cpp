/*
 * Plays the reward with two coins and remembers the year and month of a showing per account.
 * signInAnimation runs the pop-up, then puts the day coin in the disc's place and turns it from
 * tick to points; its callback decides what follows. A plain day fades the coin, while a bonus day
 * swaps in the month coin, which turns from the points to the red disc and then fades. Each step
 * is started by the end of the one before and holds the object weakly, so the chain stops when the
 * object goes.
 */
#include "app/signin/view/reward/SignInCoinAnimation.h"

#include "app/screen/extension/ViewFrameUtil.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"

SignInCoinAnimation::SignInCoinAnimation() {
    dayView = pf::ui::make<CoinView>(discFrame());
    monthView = pf::ui::make<CoinView>(discFrame());
}

// The frame taken here is provisional, as the coin resizes each face to its own size.
std::shared_ptr<pf::ui::ImageView> SignInCoinAnimation::face(const char* image) const {
    auto view = pf::ui::make<pf::ui::ImageView>(yellowImgView->frame());
    view->setImage(pf::ui::Image::named(image));
    return view;
}

void SignInCoinAnimation::signInAnimation(std::function<void()> finished) {
    auto weak = weakSelf<SignInCoinAnimation>();
    addMyAnimation([weak, finished = std::move(finished)] {
        auto self = weak.lock();
        // Without the containing view nothing turns and `finished` is not called, so no later step
        // starts either.
        if (!self || !self->mView) return;
        self->yellowImgView->removeFromSuperview();
        ViewFrameUtil::setOrigin(self->yellowImgView.get(), {0, 0});
        auto tickFace = self->face("signIn_yellowBg.png");
        tickFace->addSubview(self->rightImgView);
        auto pointsFace = self->face("signIn_yellowBg.png");
        pointsFace->addSubview(self->dayLabel);
        self->mView->addSubview(self->dayView);
        self->dayView->setPrimaryView(tickFace);
        self->dayView->setSecondaryView(pointsFace);
        self->dayView->setSpinTime(1.0);
        self->dayView->transitionWithFinish(finished);
    });
}

// Fades the coin out over a second, then takes it out and drops it.
void SignInCoinAnimation::fadeOut(std::shared_ptr<CoinView>& coin) {
    if (!coin) return;
    auto weak = weakSelf<SignInCoinAnimation>();
    auto shown = coin;
    // Points at the member itself, so that it can be emptied after the fade. The caller must pass
    // a member of this object, not a local; the write below happens only while the object is
    // alive, as the address is valid only then.
    auto* slot = &coin;
    pf::ui::animate(
        1.0, [shown] { shown->setAlpha(0); },
        [weak, shown, slot](bool) {
            shown->removeFromSuperview();
            if (auto self = weak.lock()) *slot = nullptr;
        },
        shown.get());
}

// After the pop-up: 1 s wait, 1 s turn, 1 s to read the points, 1 s fade, so 4 s in all.
void SignInCoinAnimation::daySignInAnimation() {
    auto weak = weakSelf<SignInCoinAnimation>();
    signInAnimation([weak] {
        if (auto self = weak.lock())
            self->laterAs<SignInCoinAnimation>(1.0, [](SignInCoinAnimation& me) { me.fadeOut(me.dayView); });
    });
}

void SignInCoinAnimation::monthSignInAnimation() {
    auto weak = weakSelf<SignInCoinAnimation>();
    signInAnimation([weak] {
        // The pause is short because the month coin waits a full second of its own before it
        // turns.
        if (auto self = weak.lock()) self->laterAs<SignInCoinAnimation>(0.1, [](SignInCoinAnimation& me) { me.turnToBonus(); });
    });
}

void SignInCoinAnimation::turnToBonus() {
    if (!mView) return;
    dayView->removeFromSuperview();
    auto dayFace = face("signIn_yellowBg.png");
    // The new coin starts with the same yellow disc and points the day coin ended on, so the
    // change of coins does not show.
    dayFace->addSubview(dayLabel);
    auto bonusFace = face("signIn_redBg.png");
    bonusFace->addSubview(monthLabel);
    mView->addSubview(monthView);
    monthView->setPrimaryView(dayFace);
    monthView->setSecondaryView(bonusFace);
    monthView->setSpinTime(1.0);
    auto weak = weakSelf<SignInCoinAnimation>();
    monthView->transitionWithFinish([weak] {
        if (auto self = weak.lock())
            self->laterAs<SignInCoinAnimation>(1.0, [](SignInCoinAnimation& me) { me.fadeOut(me.monthView); });
    });
}

std::string SignInCoinAnimation::getCacheKey() const {
    // For an account "anna" the hashed text is "SignInCoinAnimation&anna", so accounts on one
    // device keep separate entries.
    return pf::md5Upper(pf::format("%@&%@", std::string("SignInCoinAnimation"), lastLoginAccountText()));
}

void SignInCoinAnimation::saveCache() {
    myDate = MyDate::initWithDate(pf::Date{pf::WallClock::now()});
    // Only the year and month are stored; the day is not kept.
    pf::UserDefaults::standard().set(getCacheKey(), pf::Value::object({{"year", std::int64_t{myDate.year}},
                                                                       {"month", std::int64_t{myDate.month}}}));
}

void SignInCoinAnimation::loadCache() {
    // Starts from a fresh MyDate, so with nothing stored, or one part missing, the default stays
    // instead of an earlier account's value.
    myDate = MyDate();
    const auto stored = pf::UserDefaults::standard().object(getCacheKey());
    if (!stored || !stored->objectValue()) return;
    if (const auto* month = stored->get("month")) myDate.month = static_cast<int>(month->toInt());
    if (const auto* year = stored->get("year")) myDate.year = static_cast<int>(year->toInt());
}
