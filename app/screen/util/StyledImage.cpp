/*
 * Passes a non-empty name through the colour style's renaming, then loads that named image.
 */
#include "app/screen/util/StyledImage.h"

#include "app/shell/CommonData.h"

std::shared_ptr<pf::ui::Image> styledBundleImage(const std::optional<std::string>& name) {
    if (!name || name->empty()) return nullptr;
    return pf::ui::Image::named(CommonData::chgResourceName(*name));
}
