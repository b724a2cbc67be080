#pragma once
// The bubble that points at a place on the progress slider: a title (and an image) in a button on
// the stretched "video_study_tip", standing above its point. Near the left edge it grows to the
// right of the point. The player removes one before it makes the next.
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VMPopoverView;

class VMPopoverViewDelegate {
public:
    virtual ~VMPopoverViewDelegate() = default;
    virtual bool answersBtnPress() const { return false; }
    virtual void VMPopoverView_btnPress(VMPopoverView&, pf::ui::Button&) {}
};

class VMPopoverView : public pf::ui::View {
public:
    static constexpr double kHeight = 39;

    static std::shared_ptr<VMPopoverView> initWithPoint_title_btnImage(pf::ui::Point point, const std::string& title,
                                                                       std::shared_ptr<pf::ui::Image> btnImage);
    explicit VMPopoverView(pf::ui::Rect frame);
    std::string className() const override { return "VMPopoverView"; }

    pf::ui::Point point;
    std::string title;
    std::shared_ptr<pf::ui::Image> btnImage;
    std::shared_ptr<pf::ui::ImageView> bubbleView;
    std::shared_ptr<pf::ui::Button> tipButton;
    std::shared_ptr<pf::ui::Label> tipLbael;  // always hidden
    std::shared_ptr<pf::Timer> idleTimer;     // absent when none is running
    std::weak_ptr<VMPopoverViewDelegate> delegate;

    // Starts the dismissal, or moves a running one later (never earlier).
    void startDismissTimer(double seconds);
    // Fades out over 0.3 s; ends hidden at full alpha.
    void dismissTips();

private:
    void build();
};
