#pragma once
// An on/off switch of a fixed 61 x 29 size; a tap flips it and fires value changed.
#include "platform/ui/Control.h"

namespace pf::ui {

class Switch : public Control {
public:
    static constexpr Size kSize{61, 29};
    explicit Switch(Rect frame = {});
    std::string className() const override { return "Switch"; }

    bool isOn() const { return on_; }
    // Set by code: no value changed.
    void setOn(bool on, bool animated = false);
    Color onTintColor = Color::hex(0x4CD964);
    Color thumbTintColor = Color::whiteColor();

    void endTrackingWithTouch(const Touch* touch, const Event& event) override;
    Size sizeThatFits(Size) const override { return kSize; }
    pf::Value inspect() const override;

private:
    bool on_ = false;
};

}  // namespace pf::ui
