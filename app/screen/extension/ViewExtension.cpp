/*
 * Works out the main screen's size from how the device is held, and passes size changes on to
 * ViewFrameUtil.
 */
#include "app/screen/extension/ViewExtension.h"

#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"

namespace ViewExtension {

namespace {

bool heldInLandscape() {
    switch (pf::Device::current().orientation()) {
        case pf::DeviceOrientation::LandscapeLeft:
        case pf::DeviceOrientation::LandscapeRight: return true;
        case pf::DeviceOrientation::Portrait:
        case pf::DeviceOrientation::PortraitUpsideDown: return false;
        // Orientations that don't tell upright from sideways, such as face up, fall back to the
        // status bar.
        default: return pf::ui::isLandscape(pf::ui::Application::shared().statusBar().orientation);
    }
}

}  // namespace

pf::ui::Size screenSize(const pf::ui::View*) {
    pf::ui::Rect bounds = pf::ui::mainScreenBounds();
    double w = std::trunc(bounds.width()), h = std::trunc(bounds.height());
    // Bounds of 375.5 by 667 give 375 by 667 when upright and 667 by 375 in landscape; the
    // fraction is cut off, not rounded.
    return heldInLandscape() ? pf::ui::Size{h, w} : pf::ui::Size{w, h};
}

void setScreenSize(pf::ui::View* view, pf::ui::Size size) { ViewFrameUtil::setSize(view, size); }

}  // namespace ViewExtension
