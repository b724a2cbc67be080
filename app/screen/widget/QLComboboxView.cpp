/*
 * Builds a row from left to right, icon, title and text field, with each part placed after the
 * width of the one before. The row is the field's delegate, where it limits the length, and also
 * the target of its editing events, which swap the background image and close the keyboard.
 * Creation goes through initWithFrame, because build needs a row already owned by a shared
 * pointer.
 */
#include "app/screen/widget/QLComboboxView.h"

#include "app/shell/CommonData.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace {

constexpr double kFieldHeight = 40;

}  // namespace

std::shared_ptr<QLComboboxView> QLComboboxView::initWithFrame(pf::ui::Rect frame, const std::string& image,
                                                              const std::optional<std::string>& title,
                                                              const std::string& placeholder, bool isSecure,
                                                              std::int64_t maxLength) {
    auto row = std::make_shared<QLComboboxView>(frame);
    // Set before build makes the row the field's delegate, since the length check reads it.
    row->inputMaxLen = maxLength;
    row->build(image, title, placeholder, isSecure);
    return row;
}

void QLComboboxView::build(const std::string& image, const std::optional<std::string>& title,
                           const std::string& placeholder, bool isSecure) {
    const double w = bounds().size.width, h = bounds().size.height;
    auto icon = pf::ui::Image::named(CommonData::chgResourceName(image));
    // An image that can't be found counts as zero wide, so the title and field move left into its
    // place.
    const pf::ui::Size iconSize = icon ? icon->size() : pf::ui::Size{};
    iconView_ = std::make_shared<pf::ui::ImageView>(
        pf::ui::Rect{10, (h - iconSize.height) / 2, iconSize.width, iconSize.height});
    iconView_->setImage(icon);
    addSubview(iconView_);

    double titleWidth = 0;
    if (title && !title->empty()) {
        const pf::ui::Font font = pf::ui::Font::systemFont(16);
        // The large bounds let the title be measured at its natural size rather than wrapped to
        // the row.
        const pf::ui::Size size = pf::ui::TextMetrics::sizeOf(*title, font, {1000, 1000});
        titleWidth = size.width;
        titleLab_ = std::make_shared<pf::ui::Label>(
            pf::ui::Rect{iconSize.width + 15, (h - size.height) / 2, size.width, size.height});
        titleLab_->setBackgroundColor(pf::ui::Color::clear());
        titleLab_->setFont(font);
        titleLab_->textColor = pf::ui::Color::rgb255(78, 101, 145);
        titleLab_->setText(*title);
        addSubview(titleLab_);
    }

    // The field takes the width that is left, with 10 points free at the right. In a row 300 wide
    // with a 20-point icon and a 60-point title, the title starts at 35 and the field at 100, 190
    // wide, ending at 290. Without a title, titleWidth stays 0 and the field starts at 40.
    textFld_ = std::make_shared<pf::ui::TextField>(pf::ui::Rect{
        iconSize.width + titleWidth + 20, (h - kFieldHeight) / 2, w - iconSize.width - titleWidth - 30, kFieldHeight});
    textFld_->setDelegate(std::static_pointer_cast<QLComboboxView>(shared_from_this()));
    textFld_->borderStyle = pf::ui::TextBorderStyle::None;
    textFld_->clearButtonMode = pf::ui::TextFieldViewMode::WhileEditing;
    textFld_->returnKeyType = pf::ui::ReturnKeyType::Done;
    textFld_->keyboardAppearance = pf::ui::KeyboardAppearance::Dark;
    textFld_->autocapitalizationType = pf::ui::TextAutocapitalizationType::None;
    textFld_->autocorrectionType = pf::ui::TextAutocorrectionType::No;
    textFld_->contentVerticalAlignment = pf::ui::ContentVerticalAlignment::Center;
    textFld_->font = pf::ui::Font::systemFont(20);
    textFld_->setSecureTextEntry(isSecure);
    textFld_->placeholder = placeholder;
    // The row owns the field and the field keeps these handlers, so they hold the row weakly; a
    // strong capture would form a cycle.
    std::weak_ptr<QLComboboxView> weak = std::static_pointer_cast<QLComboboxView>(shared_from_this());
    auto forward = [weak](void (QLComboboxView::*handler)(pf::ui::TextField*)) {
        return [weak, handler](pf::ui::Control& sender, pf::ui::ControlEvent) {
            // The cast holds because the handlers are registered on the text field alone. Once the
            // row is gone, the event is dropped.
            if (auto row = weak.lock()) (row.get()->*handler)(static_cast<pf::ui::TextField*>(&sender));
        };
    };
    textFld_->addTarget(this, forward(&QLComboboxView::onTextBeginEdit), pf::ui::ControlEventEditingDidBegin);
    textFld_->addTarget(this, forward(&QLComboboxView::onTextEndEdit), pf::ui::ControlEventEditingDidEnd);
    textFld_->addTarget(this, forward(&QLComboboxView::onReturnkeyPress), pf::ui::ControlEventEditingDidEndOnExit);
    addSubview(textFld_);
}

// Measures the text as it would be after the edit, so replacing or deleting characters frees room.
// With a limit of 6, changing the last character of "12345" to "67" leaves 6 units and is allowed;
// one more is refused. A character outside the basic plane, such as most emoji, counts as 2.
bool QLComboboxView::textField(pf::ui::TextField* field, pf::ui::TextRange range, const std::string& replacement) {
    if (!field) return true;
    const std::string after = pf::utf16Replace(field->text(), range.location, range.length, replacement);
    return static_cast<std::int64_t>(pf::utf16Length(after)) <= inputMaxLen;
}

// build makes no background view, so this does nothing until setImgBg has supplied one. An image
// that isn't found clears the background.
void QLComboboxView::showBackground(const char* imageName) {
    if (!imgBg_) return;
    auto image = pf::ui::Image::named(CommonData::chgResourceName(imageName));
    imgBg_->setImage(image ? image->stretchable(15, 15) : nullptr);
}

void QLComboboxView::onTextBeginEdit(pf::ui::TextField*) { showBackground("sr_press.png"); }

void QLComboboxView::onTextEndEdit(pf::ui::TextField*) { showBackground("sr.png"); }

void QLComboboxView::onReturnkeyPress(pf::ui::TextField* field) {
    // Giving up first responder is what closes the keyboard.
    if (field) field->resignFirstResponder();
}
