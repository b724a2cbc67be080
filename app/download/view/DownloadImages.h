#pragma once
// The images of the download views: names mapped for the project's style, and images stretched
// from their centre as the rows' bars, lines and the round button's icons are.
#include <memory>
#include <string>

#include "platform/ui/Image.h"

namespace download_images {

// The style's image for a name (CommonData::chgResourceName), or none.
std::shared_ptr<pf::ui::Image> mapped(const std::string& name);
// The image with its centre pixel stretched; none stays none.
std::shared_ptr<pf::ui::Image> stretched(const std::shared_ptr<pf::ui::Image>& image);

}  // namespace download_images
