#pragma once
// A frame held as whole numbers: the share panel records its grid slots so.
#include <cstdint>

#include "platform/ui/Geometry.h"

struct TmpRect {
    std::int64_t top = 0;
    std::int64_t left = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;

    static TmpRect initWithFram(const pf::ui::Rect& frame) {
        return {static_cast<std::int64_t>(frame.origin.y), static_cast<std::int64_t>(frame.origin.x),
                static_cast<std::int64_t>(frame.size.width), static_cast<std::int64_t>(frame.size.height)};
    }
    pf::ui::Rect rect() const {
        return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(width), static_cast<double>(height)};
    }
};
