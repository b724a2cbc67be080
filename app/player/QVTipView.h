#pragma once
// The small dark bubble of the in-video question view: an image and a short text, shown in the
// view's centre and faded out once its timer runs out.
#include <memory>
#include <string>

#include "app/player/view/FadeOut.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class QVTipView : public pf::ui::View {
public:
    static constexpr double kFadeDuration = player::kFadeDuration;

    // The bubble is 140 by 54 points, centred in the frame.
    static std::shared_ptr<QVTipView> initWithFrame(pf::ui::Rect frame);
    explicit QVTipView(pf::ui::Rect frame);
    std::string className() const override { return "QVTipView"; }

    std::shared_ptr<pf::ui::ImageView> bubbleView;
    std::shared_ptr<pf::ui::ImageView> tipImageView;
    std::shared_ptr<pf::ui::Label> tipLbael;
    std::shared_ptr<pf::Timer> idleTimer;  // absent when none is running

    // Shows the image at its size beside the text, the bubble widened and heightened to fit both.
    void setTipImage_title(std::shared_ptr<pf::ui::Image> image, const std::string& title);
    // Starts the hiding timer, or moves a running one later (never earlier).
    void startDismissTimer(double seconds);
    void idleTimerExceeded();
    // Fades out while growing; ends hidden at full alpha and normal scale.
    void dismissTips();

private:
    void build();
};
