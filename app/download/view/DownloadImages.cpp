/*
 * Looks images up under their mapped names and stretches them; the calls can be chained because
 * stretched() passes a null image through.
 */
#include "app/download/view/DownloadImages.h"

#include "app/shell/CommonData.h"

namespace download_images {

std::shared_ptr<pf::ui::Image> mapped(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

std::shared_ptr<pf::ui::Image> stretched(const std::shared_ptr<pf::ui::Image>& image) {
    if (!image) return nullptr;
    // A 5 by 5 image gets caps of 2 and 2, leaving the middle pixel to stretch.
    return image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height / 2));
}

}  // namespace download_images
