#pragma once
// Reading rendered images in pixel tests.
#include <functional>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace tc::test {

inline bool hasInk(pf::ui::Rgba p) { return p.a > 0; }

// The box (in points) of every pixel that counts, within `region` (points) when one is given;
// empty when none counts.
pf::ui::Rect inkBox(const pf::ui::Image& image, const std::function<bool(pf::ui::Rgba)>& counts = hasInk,
                    const pf::ui::Rect& region = {});

}  // namespace tc::test
