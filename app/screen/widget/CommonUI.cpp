/*
 * Builds image views from named images that stretch from their middle and adds them to a given
 * parent. With no parent the new view is dropped; with no image the border stays empty and the
 * divider gets height 0.
 */
#include "app/screen/widget/CommonUI.h"

#include <memory>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

std::shared_ptr<pf::ui::Image> stretchableFromMiddle(const std::string& name) {
    auto image = pf::ui::Image::named(name);
    if (!image) return nullptr;
    pf::ui::Size size = image->size();
    // Halves are cut to whole numbers: an image 31 wide gets a left cap of 15.
    return image->stretchable(static_cast<int>(size.width / 2), static_cast<int>(size.height / 2));
}

}  // namespace

void CommonUI::newImageBorder(const std::string& imageName, pf::ui::View* addToView, const pf::ui::Rect& borderFrame) {
    auto view = std::make_shared<pf::ui::ImageView>(borderFrame);
    view->setImage(stretchableFromMiddle(imageName));
    if (addToView) addToView->addSubview(view);
}

void CommonUI::newImageDivider(const std::string& imageName, pf::ui::View* addToView, double centerX, double centerY,
                               double centerWidth) {
    auto image = stretchableFromMiddle(imageName);
    double height = image ? image->size().height : 0;
    // At centerY 100, an image 4 high starts at y 98.
    auto view = std::make_shared<pf::ui::ImageView>(pf::ui::Rect{centerX, centerY - height / 2, centerWidth, height});
    view->setImage(image);
    if (addToView) addToView->addSubview(view);
}
