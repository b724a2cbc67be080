#pragma once
// The reward animation over the sign-in calendar on a day whose sign-in is new: a yellow disc
// pops up with a tick and turns like a coin to "+10"; on the days that earn the month's bonus a
// second turn shows the red coin with +300, +200 or +100. The coin then fades away.
#include <functional>
#include <memory>
#include <string>

#include "app/signin/model/MyDate.h"
#include "app/signin/view/reward/CoinView.h"
#include "app/signin/view/reward/SignInRewardViews.h"

class SignInCoinAnimation : public SignInRewardViews {
public:
    SignInCoinAnimation();

    std::shared_ptr<CoinView> dayView;
    std::shared_ptr<CoinView> monthView;
    MyDate myDate;

    void daySignInAnimation();
    void monthSignInAnimation();
    // The pop-up and the day coin's turn; `finished` when the turn has finished.
    void signInAnimation(std::function<void()> finished);

    // The year and month of the last save, per account.
    std::string getCacheKey() const;
    void saveCache();
    void loadCache();

protected:
    void dayRun() override { daySignInAnimation(); }
    void monthRun() override { monthSignInAnimation(); }

private:
    std::shared_ptr<pf::ui::ImageView> face(const char* image) const;
    // The day coin gives way to the month coin, which turns to the red bonus face.
    void turnToBonus();
    void fadeOut(std::shared_ptr<CoinView>& coin);
};
