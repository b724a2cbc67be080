#pragma once
// An on/off switch drawn from two images that slide inside a capsule-shaped window. A tap flips
// it; a drag moves the images and settles on release. Every status change goes through setStatus
// and is told to the delegate. The switch is set up at its first drawing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"

namespace pf::ui {
class Button;
class Image;
class PanGestureRecognizer;
}  // namespace pf::ui

// Both operations are optional; the switch sends only QLUISwitchSetStatus.
class QLUISwitchDelegate {
public:
    virtual ~QLUISwitchDelegate() = default;
    virtual void QLUISwitchSetStatus(std::uint64_t /*status*/) {}
    virtual void setStatus(std::uint64_t /*status*/) {}
};

class QLUISwitch : public pf::ui::Control {
public:
    static constexpr double kMoveDuration = 0.5;

    // Without names the images are "switchOne_on" and "switchOne_off"; a zero width or height
    // takes the on image's.
    static std::shared_ptr<QLUISwitch> initWithFrame(pf::ui::Rect frame, const std::optional<std::string>& onImageName,
                                                     const std::optional<std::string>& offImageName);
    explicit QLUISwitch(pf::ui::Rect frame = {}) : pf::ui::Control(frame) {}
    std::string className() const override { return "QLUISwitch"; }

    void setStatus(std::uint64_t status);
    std::uint64_t status() const { return status_; }
    void switchBtnClicked();
    void switchBtnDragged(pf::ui::PanGestureRecognizer& pan);
    // Both images to the horizontal translation, in 0.5 s.
    void moveButtonTranslation(double translation);
    void drawRect(const pf::ui::Rect& rect) override;

    const std::shared_ptr<QLUISwitchDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<QLUISwitchDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<pf::ui::View>& qluiSwitch() const { return qluiSwitch_; }
    void setQluiSwitch(std::shared_ptr<pf::ui::View> view) { qluiSwitch_ = std::move(view); }
    const std::shared_ptr<pf::ui::Button>& onButton() const { return onButton_; }
    void setOnButton(std::shared_ptr<pf::ui::Button> button) { onButton_ = std::move(button); }
    const std::shared_ptr<pf::ui::Button>& offButton() const { return offButton_; }
    void setOffButton(std::shared_ptr<pf::ui::Button> button) { offButton_ = std::move(button); }

    std::shared_ptr<pf::ui::Image> onImage;
    std::shared_ptr<pf::ui::Image> offImage;
    double minusTranslate = 0;
    pf::ui::Rect leftRect;
    pf::ui::Rect middleRect;
    bool first = false;
    double currentTranslationX = 0;

private:
    void build();
    void swapImages();
    // Where the images rest for a status: 0 when on, the travel when off.
    double restingTranslation(std::uint64_t status) const { return status == 1 ? 0 : minusTranslate; }
    void dragMoved(double dx);
    void dragEnded(double dx);

    std::shared_ptr<QLUISwitchDelegate> delegate_;
    std::shared_ptr<pf::ui::View> qluiSwitch_;
    std::shared_ptr<pf::ui::Button> onButton_;
    std::shared_ptr<pf::ui::Button> offButton_;
    std::uint64_t status_ = 0;
};
