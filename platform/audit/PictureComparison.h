#pragma once
// A screen's picture against its reference: how many pixels differ by more than a channel's
// tolerance, so that the small shifts of anti-aliasing pass and a spoilt look does not.
#include <string>

namespace pf::ui {
class Image;
}  // namespace pf::ui

namespace pf::audit {

struct PictureTolerance {
    int channel = 8;             // of 255, in any of red, green, blue, alpha
    double pixelShare = 0.002;   // of the picture's pixels that may differ beyond it
};

struct PictureDifference {
    bool sameSize = false;
    long differing = 0;
    long total = 0;
    int largest = 0;  // the largest channel difference
    bool within(const PictureTolerance& tolerance) const {
        return sameSize && differing <= static_cast<long>(tolerance.pixelShare * static_cast<double>(total));
    }
    // "1234 of 181760 pixels differ (0.68 %), by up to 255".
    std::string describe() const;
};

PictureDifference comparePictures(const ui::Image& reference, const ui::Image& picture,
                                  const PictureTolerance& tolerance = {});

}  // namespace pf::audit
