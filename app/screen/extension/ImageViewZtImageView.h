#pragma once
// Image views made in one call: one loading a web image, one showing a bundle image stretched
// from its centre. Each is added to the parent when one is given.
#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace pf::ui {
class ImageView;
class View;
}  // namespace pf::ui

namespace ImageViewZtImageView {

// The address is percent-escaped (UTF-8) first; the placeholder, when given, shows until the
// picture arrives. A failed load leaves the placeholder.
std::shared_ptr<pf::ui::ImageView> getImageViewWithURL(const std::string& url,
                                                       const std::shared_ptr<pf::ui::Image>& placeholderImage,
                                                       const pf::ui::Rect& borderFrame, pf::ui::View* parentView);
// ".png" is added to a name without a "."; the image's caps are half its width and half its height.
std::shared_ptr<pf::ui::ImageView> getImageViewWithImagename(const std::string& imageName,
                                                             const pf::ui::Rect& borderFrame,
                                                             pf::ui::View* parentView);

// The address as the platform escapes one: bytes outside the characters an address may hold
// become %XX; "%" and the reserved characters stay.
std::string escapedAddress(const std::string& url);

}  // namespace ImageViewZtImageView
