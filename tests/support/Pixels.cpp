/*
 * Scans an image pixel by pixel and returns, in points, the smallest box around those the
 * predicate accepts. Points become pixels through the image's scale, and pixels become points
 * again at the end.
 */
#include "tests/support/Pixels.h"

#include <algorithm>
#include <cmath>

namespace tc::test {

using namespace pf::ui;

Rect inkBox(const Image& image, const std::function<bool(Rgba)>& counts, const Rect& region) {
    const double s = image.scale();
    int fromX = 0, fromY = 0, toX = image.pixelWidth(), toY = image.pixelHeight();
    if (!region.isEmpty()) {
        // Rounded outwards and clamped to the image, so a pixel only partly inside the region is
        // scanned too.
        fromX = std::max(0, static_cast<int>(std::floor(region.minX() * s)));
        fromY = std::max(0, static_cast<int>(std::floor(region.minY() * s)));
        toX = std::min(toX, static_cast<int>(std::ceil(region.maxX() * s)));
        toY = std::min(toY, static_cast<int>(std::ceil(region.maxY() * s)));
    }
    int minX = toX, minY = toY, maxX = -1, maxY = -1;
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x)
            if (counts(*image.pixelAtIndex(x, y))) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {};
    // The last pixel is included, hence the 1: at scale 2, columns 3 to 5 give x 1.5 and width
    // 1.5.
    return Rect(minX / s, minY / s, (maxX + 1 - minX) / s, (maxY + 1 - minY) / s);
}

}  // namespace tc::test
