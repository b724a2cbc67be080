#pragma once
// Image views of stretchable bundle images (frames and dividers), stretched from the image's
// middle: left cap at half its width, top cap at half its height.
#include <string>

#include "platform/ui/Geometry.h"

namespace pf::ui {
class View;
}

class CommonUI {
public:
    static void newImageBorder(const std::string& imageName, pf::ui::View* addToView, const pf::ui::Rect& borderFrame);
    // `centerX` is the left edge; the divider is centred vertically on `centerY` at the image's height.
    static void newImageDivider(const std::string& imageName, pf::ui::View* addToView, double centerX, double centerY,
                                double centerWidth);
};
