#pragma once
// The player's square tip for the volume, brightness and seeking gestures: an icon over a label
// on a dark 100-point square. The owner sets the icon and the text and unhides it.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VMTipsView : public pf::ui::View {
public:
    static std::shared_ptr<VMTipsView> initWithFrame(pf::ui::Rect frame);
    explicit VMTipsView(pf::ui::Rect frame);
    std::string className() const override { return "VMTipsView"; }

    std::shared_ptr<pf::ui::View> bubbleView;
    std::shared_ptr<pf::ui::ImageView> tipImageView;
    std::shared_ptr<pf::ui::Label> tipLbael;

    // Fades out while growing by 1.2 over 0.3 s; ends hidden at full alpha and normal size.
    void dismissTips();

private:
    void build();
};
