/*
 * Builds the whole row once, from the constructor, with sizes taken from the cell, its content
 * view and the screen at that moment. The icon is placed first, and the title, dot and arrow take
 * their vertical centre from it. The dot and the bottom line start hidden, for the row's user to
 * show.
 */
#include "app/settings/cell/MyTableViewCell.h"

#include "app/shell/CommonData.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Image> styled(const std::string& name) {
    return pf::ui::Image::named(CommonData::chgResourceName(name));
}

std::shared_ptr<pf::ui::ImageView> line(Rect frame) {
    auto view = pf::ui::make<pf::ui::ImageView>(frame);
    view->setImage(styled("separator.png"));
    view->contentMode = pf::ui::ContentMode::ScaleToFill;
    return view;
}

// An image view of the image's own size at a point.
std::shared_ptr<pf::ui::ImageView> sized(const std::string& name, double x, double y) {
    auto image = styled(name);
    // A missing image gives a view of the default size instead of a null dereference.
    const auto size = image ? image->size() : pf::ui::Size{};
    auto view = pf::ui::make<pf::ui::ImageView>(Rect(x, y, size.width, size.height));
    view->setImage(image);
    return view;
}

}  // namespace

MyTableViewCell::MyTableViewCell(pf::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    loadUI();
}

// Each call adds a new set of views without removing the old one, so it should run once per cell.
void MyTableViewCell::loadUI() {
    const double width = frame().size.width;
    const double screenWidth = pf::ui::mainScreenBounds().size.width;
    separatorViewTop = line(Rect(0, 0, width, 1));
    addSubview(separatorViewTop);
    // Fixed at y 49 to 50 whatever the cell's height, and as wide as the screen, not the cell.
    separatorViewBottom = line(Rect(0, 49, screenWidth, 1));
    separatorViewBottom->setHidden(true);
    addSubview(separatorViewBottom);

    discribeImage = sized("my-download", 15, 8);
    discribeImage->setCenter({discribeImage->center().x, contentView()->frame().size.height / 2});
    // setCenter replaces the y given at creation, so the 8 and 15 in the frames of these four
    // views do not decide their final height.
    const double middle = discribeImage->center().y;
    // Leaves 15 points on each side of the icon: one 24 wide spans 15 to 39 and the title starts
    // at 54. A later icon of another width does not move the title.
    titleLabel = pf::ui::make<pf::ui::Label>(Rect(discribeImage->frame().size.width + 30, 15, 150, 17));
    titleLabel->setCenter({titleLabel->center().x, middle});
    titleLabel->textColor = pf::ui::Color::hex(0x333333);
    titleLabel->setFont(pf::ui::Font::systemFont(17));
    titleLabel->setBackgroundColor(pf::ui::Color::clear());
    titleLabel->setText("同步学时记录");
    tishiImage = sized("common_remind_red", screenWidth - 44, 15);
    tishiImage->setCenter({tishiImage->center().x, middle});
    tishiImage->setHidden(true);
    directImage = pf::ui::make<pf::ui::ImageView>(Rect(contentView()->frame().size.width - 25, 15, 8, 14));
    directImage->setImage(styled("set-rightDirect.png"));
    directImage->setCenter({directImage->center().x, middle});
    // The casts give the braced list a single element type, which the loop needs.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(discribeImage), std::static_pointer_cast<pf::ui::View>(titleLabel),
                             std::static_pointer_cast<pf::ui::View>(tishiImage), std::static_pointer_cast<pf::ui::View>(directImage)})
        contentView()->addSubview(view);

    // Inset on the left only: in a 320 by 44 cell it runs from x 15 to 320 at y 43.5.
    mySeparatorView = line(Rect(15, frame().size.height - 0.5, width - 15, 0.5));
    addSubview(mySeparatorView);
}
