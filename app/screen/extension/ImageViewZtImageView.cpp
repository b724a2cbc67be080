/*
 * Creates image views that are filled either later from a web address or at once from a bundle
 * image. For the web, the address is escaped, a load is requested, and a callback swaps the
 * picture in when it arrives. The bundle path goes through ImageZTImage::stretchAtCenter before
 * the view is shown.
 */
#include "app/screen/extension/ImageViewZtImageView.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/util/QLImgServer.h"
#include "platform/foundation/Text.h"
#include "platform/ui/ImageView.h"

namespace ImageViewZtImageView {

std::string escapedAddress(const std::string& url) {
    // "%" is kept, so an address already holding "%20" is not escaped twice.
    static constexpr const char* kKept = "!#$%&'()*+,-./:;=?@_~[]";
    std::string out;
    for (unsigned char c : url) {
        // isalnum depends on the locale, so the 0x80 limit keeps UTF-8 bytes out of this branch.
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c != 0 && std::strchr(kKept, c)) {
            // strchr also matches the terminating zero, hence the separate test for a zero byte.
            out += static_cast<char>(c);
        } else {
            // Room for "%", two digits and the terminator; a space becomes "%20".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::shared_ptr<pf::ui::ImageView> getImageViewWithURL(const std::string& url,
                                                       const std::shared_ptr<pf::ui::Image>& placeholderImage,
                                                       const pf::ui::Rect& borderFrame, pf::ui::View* parentView) {
    auto imageView = pf::ui::make<pf::ui::ImageView>(borderFrame);
    // Set before the request, so it cannot overwrite a picture that arrives at once.
    if (placeholderImage) imageView->setImage(placeholderImage);
    // The callback must not keep the view alive; if the view is gone, the picture is dropped.
    std::weak_ptr<pf::ui::ImageView> weak = imageView;
    QLImgServer::ImageFromUrl(escapedAddress(url), nullptr, [weak](std::shared_ptr<pf::ui::Image> image) {
        if (auto view = weak.lock(); view && image) view->setImage(std::move(image));
    });
    if (parentView) parentView->addSubview(imageView);
    return imageView;
}

std::shared_ptr<pf::ui::ImageView> getImageViewWithImagename(const std::string& imageName,
                                                             const pf::ui::Rect& borderFrame,
                                                             pf::ui::View* parentView) {
    // Any dot counts, so "v1.icon" gets no ".png".
    std::string name = pf::contains(imageName, ".") ? imageName : imageName + ".png";
    auto imageView = pf::ui::make<pf::ui::ImageView>(borderFrame);
    imageView->setImage(ImageZTImage::stretchAtCenter(pf::ui::Image::named(name)));
    if (parentView) parentView->addSubview(imageView);
    return imageView;
}

}  // namespace ImageViewZtImageView
