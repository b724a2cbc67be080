/*
 * Compares two pictures byte by byte and sums up the result as counts that the caller can hold
 * against a tolerance or print. Pictures of unequal size, or without pixels, are never compared:
 * sameSize stays false and the counts stay zero.
 */
#include "platform/audit/PictureComparison.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/ui/Image.h"

namespace pf::audit {

std::string PictureDifference::describe() const {
    if (!sameSize) return "the picture's size differs from the reference's";
    char text[96];
    // An empty picture has a total of zero, so the share is set to 0 instead of dividing by it.
    std::snprintf(text, sizeof text, "%ld of %ld pixels differ (%.2f %%), by up to %d", differing, total,
                  total ? 100.0 * static_cast<double>(differing) / static_cast<double>(total) : 0.0, largest);
    return text;
}

PictureDifference comparePictures(const ui::Image& reference, const ui::Image& picture,
                                  const PictureTolerance& tolerance) {
    PictureDifference difference;
    difference.sameSize = reference.pixelWidth() == picture.pixelWidth() &&
                          reference.pixelHeight() == picture.pixelHeight() && reference.hasPixels() &&
                          picture.hasPixels();
    if (!difference.sameSize) return difference;
    const auto& a = reference.pixels();
    const auto& b = picture.pixels();
    difference.total = static_cast<long>(a.size() / 4);
    for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
        int most = 0;
        // A pixel is judged by its worst channel, not by the sum: with a tolerance of 8,
        // differences of 8, 8, 8 and 0 pass, while 9, 0, 0 and 0 count as one differing pixel.
        for (std::size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        difference.largest = std::max(difference.largest, most);
        difference.differing += most > tolerance.channel;
    }
    return difference;
}

}  // namespace pf::audit
