#pragma once
// Interface orientations (what a screen is laid out for) and their masks. The numbers are the
// platform's: code compares them as integers.
#include "platform/foundation/Device.h"

namespace pf::ui {

enum class InterfaceOrientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

// One bit per orientation: 1 << value.
enum OrientationMask : unsigned {
    MaskPortrait = 1u << 1,
    MaskPortraitUpsideDown = 1u << 2,
    MaskLandscapeRight = 1u << 3,
    MaskLandscapeLeft = 1u << 4,
    MaskLandscape = MaskLandscapeLeft | MaskLandscapeRight,             // 24
    MaskAll = MaskPortrait | MaskPortraitUpsideDown | MaskLandscape,    // 30
    MaskAllButUpsideDown = MaskPortrait | MaskLandscape,                // 26
};

// How the device is held: the device profile's values (LandscapeLeft, the home button on the
// right, turns the interface to landscape right).
using DeviceOrientation = pf::DeviceOrientation;

inline unsigned maskOf(InterfaceOrientation o) { return 1u << static_cast<int>(o); }
inline bool isLandscape(InterfaceOrientation o) {
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}
// The interface orientation a device orientation asks for; Unknown for flat or unknown ones.
inline InterfaceOrientation interfaceOrientationFor(DeviceOrientation d) {
    switch (d) {
        case DeviceOrientation::Portrait: return InterfaceOrientation::Portrait;
        case DeviceOrientation::PortraitUpsideDown: return InterfaceOrientation::PortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft: return InterfaceOrientation::LandscapeRight;
        case DeviceOrientation::LandscapeRight: return InterfaceOrientation::LandscapeLeft;
        default: return InterfaceOrientation::Unknown;
    }
}

}  // namespace pf::ui
