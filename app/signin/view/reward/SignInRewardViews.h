#pragma once
// What both forms of the sign-in reward animation share: the yellow and red discs centred across
// the main screen, the tick inside the disc, the "+10" label and its copy for the month's bonus,
// the pop-up that starts every run, the choice by the month's reward status, and delayed steps
// that hold the object weakly, so a screen closed mid-run stops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class SignInRewardViews : public std::enable_shared_from_this<SignInRewardViews> {
public:
    static constexpr double kDisc = 123;
    static constexpr double kDiscTop = 86;

    SignInRewardViews();
    virtual ~SignInRewardViews() = default;

    std::shared_ptr<pf::ui::View> mView;
    std::int64_t CheckInStatus = 0;
    // Set by the screen; the animation does not read it.
    std::optional<std::string> ExtraPoint;
    std::shared_ptr<pf::ui::ImageView> yellowImgView;
    std::shared_ptr<pf::ui::ImageView> redImgView;
    std::shared_ptr<pf::ui::ImageView> rightImgView;
    std::shared_ptr<pf::ui::Label> dayLabel;
    std::shared_ptr<pf::ui::Label> monthLabel;
    bool isMonth = false;

    void setMView(std::shared_ptr<pf::ui::View> view) { mView = std::move(view); }
    void setCheckInStatus(std::int64_t status) { CheckInStatus = status; }
    void setExtraPoint(std::optional<std::string> points) { ExtraPoint = std::move(points); }

    // Statuses 1-4 the day's run, 5-7 the month's with "+300", "+200" or "+100", others nothing.
    void animation();
    // The disc grows in, the tick grows past its size and settles; then `finished`, whether each
    // step ran to its end or was cut short.
    void addMyAnimation(std::function<void()> finished);

    static pf::ui::Rect discFrame();

protected:
    virtual void dayRun() = 0;
    virtual void monthRun() = 0;
    // Runs the step later on the main loop while the object lives.
    void later(double seconds, std::function<void(SignInRewardViews&)> step);
    template <class T>
    void laterAs(double seconds, std::function<void(T&)> step) {
        later(seconds, [step = std::move(step)](SignInRewardViews& self) { step(static_cast<T&>(self)); });
    }
    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
};
