#pragma once
// The player's button: an extra highlight image over the button, shown only while it is pressed.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

class VMButton : public pf::ui::Button {
public:
    static std::shared_ptr<VMButton> initWithFrame_hightlightImage(pf::ui::Rect frame, std::shared_ptr<pf::ui::Image> image);
    static std::shared_ptr<VMButton> initWithFrame(pf::ui::Rect frame);
    explicit VMButton(pf::ui::Rect frame);
    std::string className() const override { return "VMButton"; }

    std::shared_ptr<pf::ui::ImageView> hightlightImageView;  // absent without a highlight image

    void setHighlighted(bool highlighted) override;
};
