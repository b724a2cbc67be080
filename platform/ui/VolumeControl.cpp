/*
 * Passes the volume through to the device for a slider, and keeps one process-wide count of the
 * volume views lying in windows, which decides whether the system overlay shows.
 */
#include "platform/ui/VolumeControl.h"

#include <algorithm>

#include "platform/foundation/Device.h"

namespace pf::ui {

namespace {
int& viewsInWindows() {
    static int count = 0;
    return count;
}
}  // namespace

double VolumeControl::volume() const { return pf::Device::current().volume(); }

void VolumeControl::setVolume(double volume) {
    const double clamped = std::clamp(volume, 0.0, 1.0);
    pf::Device::current().setVolume(clamped);
    setValue(clamped);
}

SystemVolumeView::~SystemVolumeView() {
    if (counted_) --viewsInWindows();
}

bool SystemVolumeView::systemOverlayShown() { return viewsInWindows() == 0; }

void SystemVolumeView::didMoveToWindow() {
    const bool inWindow = window() != nullptr;
    // counted_ tells whether this view is in the total, so moving straight from one window to
    // another leaves the count unchanged.
    if (inWindow == counted_) return;
    counted_ = inWindow;
    viewsInWindows() += inWindow ? 1 : -1;
}

}  // namespace pf::ui
