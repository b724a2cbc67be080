#pragma once
// The player's images: every name passes through the project style's mapping first.
#include <memory>
#include <string>

#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"

namespace player {

inline std::shared_ptr<pf::ui::Image> image(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

// Stretchable from the image's centre.
inline std::shared_ptr<pf::ui::Image> stretchedImage(const std::string& name) {
    return ImageZTImage::stretchAtCenter(image(name));
}

}  // namespace player
