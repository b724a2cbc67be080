#pragma once
// The device volume as a control: its value, 0 to 1, is the device profile's volume, read and set
// through it. The system's volume overlay stays away while a SystemVolumeView lies in a window
// (off screen, as players keep it), so a volume gesture shows only the player's own tip.
#include <string>

#include "platform/ui/Slider.h"
#include "platform/ui/View.h"

namespace pf::ui {

class VolumeControl : public Slider {
public:
    using Slider::Slider;
    std::string className() const override { return "VolumeControl"; }

    double volume() const;
    // Clamped to 0-1; the slider's value follows.
    void setVolume(double volume);
};

class SystemVolumeView : public View {
public:
    using View::View;
    ~SystemVolumeView() override;
    std::string className() const override { return "SystemVolumeView"; }

    // Whether the system would show its own volume overlay now: no stand-in lies in a window.
    static bool systemOverlayShown();

    void didMoveToWindow() override;

private:
    bool counted_ = false;
};

}  // namespace pf::ui
