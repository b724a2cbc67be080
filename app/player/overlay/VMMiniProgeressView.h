#pragma once
// The slim progress strip under the small video beside the slides: a play-state icon, the time
// text and a touchless slider. Made from its layout "VMMiniProgeressView"; the owner sets the text
// and the slider's value.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/Slider.h"

class VMMiniProgeressView : public pf::ui::View {
public:
    static constexpr const char* kLayout = "VMMiniProgeressView";

    static std::shared_ptr<VMMiniProgeressView> loadFromLayout();
    explicit VMMiniProgeressView(pf::ui::Rect frame) : View(frame) {}
    std::string className() const override { return "VMMiniProgeressView"; }

    pf::ui::Outlet<pf::ui::Label> labelProgress;
    pf::ui::Outlet<pf::ui::ImageView> imageViewStatus;
    pf::ui::Outlet<pf::ui::Slider> sliderProgress;

    void awakeFromNib() override;
    // 0 playing, 1 paused, 2 stopped; other values change nothing.
    void setPlayStatus(std::int64_t status);
};
