/*
 * Registers a layout built in code, loads cells from it, and runs the picture's tap through to the
 * delegate. A tap opens the sheet, the sheet's index becomes a picker, and the finished pick
 * becomes an image; the cell is the delegate of the sheet, the picker and the alerts. It must
 * therefore be owned by a shared pointer, since these steps call shared_from_this.
 */
#include "app/settings/cell/UserInfoCell.h"

#include "app/settings/cell/HeadImageChooser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRegistry.h"

using pf::ui::Rect;

namespace {

constexpr double kWidth = 320;

void buildLayout(pf::ui::LayoutLoad& load) {
    auto cell = load.make<UserInfoCell>();
    cell->setFrame({0, 0, kWidth, UserInfoCell::heightOfCell()});
    auto background = load.make<pf::ui::ImageView>(Rect{0, 0, kWidth, UserInfoCell::heightOfCell()});
    auto infoBackground = load.make<pf::ui::ImageView>(Rect{0, 90, kWidth, 50});
    auto picture = load.make<pf::fw::CachingImageView>(Rect{125, 15, 70, 70});
    auto department = load.make<pf::ui::Label>(Rect{15, 105, kWidth - 30, 20});
    department->textAlignment = pf::ui::TextAlignment::Center;
    // The order of the list is the stacking order, so the backgrounds come first and the picture
    // and label lie over them.
    for (const auto& view : std::initializer_list<std::shared_ptr<pf::ui::View>>{background, infoBackground, picture, department})
        cell->contentView()->addSubview(view);
    // The cell's members are weak; the content view the views were added to is what holds them.
    cell->bgImageView = background;
    cell->userInfoBgView = infoBackground;
    cell->userPicImageView = picture;
    cell->departmentLabel = department;
    load.addTopLevel(cell);
}

PF_REGISTER_LAYOUT(UserInfoCell::kLayout, buildLayout);

std::shared_ptr<pf::ui::Image> centreStretched(const std::string& name) {
    auto image = pf::ui::Image::named(name);
    if (!image) return nullptr;
    // Half the size, cut to an integer, becomes the fixed border, so only the middle stretches: a
    // 41-point width gives a border of 20 and one stretching point.
    return image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height / 2));
}

}  // namespace

std::shared_ptr<UserInfoCell> UserInfoCell::cellWithReuseIdentifier(const std::string&) {
    auto objects = pf::ui::LayoutRegistry::shared().load(kLayout);
    // An empty load or an object of another type gives null, which the caller must test for.
    auto cell = objects.empty() ? nullptr : std::dynamic_pointer_cast<UserInfoCell>(objects.back());
    if (cell) cell->initUI();
    return cell;
}

// Run once per cell, as each call adds another button.
void UserInfoCell::initUI() {
    setBackgroundColor(pf::ui::Color::clear());
    selectionStyle = pf::ui::TableViewCellSelectionStyle::None;
    if (auto view = bgImageView.lock()) view->setImage(centreStretched("nav_bg_blue"));
    if (auto view = userInfoBgView.lock()) view->setImage(centreStretched("my_headNewBg"));
    auto picture = userPicImageView.lock();
    if (!picture) return;
    // Half the width turns the square picture into a circle: 70 gives a radius of 35.
    picture->layer().cornerRadius = picture->frame().size.width / 2;
    picture->layer().masksToBounds = true;
    auto button = pf::ui::make<pf::ui::Button>(picture->frame());
    button->setBackgroundColor(pf::ui::Color::clear());
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    button->addTarget(button.get(), [this, weak](pf::ui::Control&, pf::ui::ControlEvent) {
        // The weak pointer shows whether the cell still exists before the bare this is used; a
        // strong one would form a cycle through the button.
        if (weak.lock()) btnPress();
    }, pf::ui::ControlEventTouchUpInside);
    addSubview(button);
    // This reorders the picture only within its own parent; the button is a child of the cell
    // itself.
    if (auto* parent = picture->superview()) parent->bringSubviewToFront(picture.get());
}

void UserInfoCell::btnPress() {
    // Read at each tap, so the flag may be set after initUI.
    if (isHisPage) return;
    auto self = std::dynamic_pointer_cast<UserInfoCell>(shared_from_this());
    sheet_ = head_image::showSheet(*this, self);
}

void UserInfoCell::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    auto self = std::dynamic_pointer_cast<UserInfoCell>(shared_from_this());
    auto picker = head_image::pickerFor(index, self, self);
    // No picker means that an alert was shown or another button was pressed, so the delegate is
    // not told.
    if (picker && myDelegate) myDelegate->picBtnClick(picker);
}

void UserInfoCell::imagePickerController_didFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                                       const pf::ui::ImagePickerInfo& info) {
    if (myDelegate) myDelegate->upLoadUserImg_userImage(picker, head_image::chosenImage(picker, info));
}
