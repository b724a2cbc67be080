/*
 * Builds the alert's views from the texts and delegate handed over at creation, and takes the
 * alert down again on a press. Creation shows nothing: show() computes the frames from the current
 * bounds, so the alert needs its final size first, and putting it into a view hierarchy is left to
 * the caller. Each button's closure carries its index to pressed(), which tells the weakly held
 * delegate and then removes the alert. Index 0 is the cancel button; the others count up from 1 in
 * the order of their titles.
 */
#include "app/player/VMPortraitAlertView.h"

#include <algorithm>

#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/CommonData.h"
#include "platform/ui/ImageView.h"

namespace {

std::shared_ptr<pf::ui::Image> stretched(const char* name) {
    return ImageZTImage::stretchAtCenter(pf::ui::Image::named(CommonData::chgResourceName(name)));
}

}  // namespace

std::shared_ptr<VMPortraitAlertView> VMPortraitAlertView::initWithTitle(
    std::optional<std::string> title, std::optional<std::string> titleImgName, std::optional<std::string> message,
    std::weak_ptr<VMPortraitAlertViewDelegate> delegate, std::string cancelButtonTitle,
    std::vector<std::string> otherBthTitles) {
    return make<VMPortraitAlertView>(std::move(title), std::move(titleImgName), std::move(message), std::move(delegate),
                                     std::move(cancelButtonTitle), std::move(otherBthTitles));
}

void VMPortraitAlertView::show() {
    const pf::ui::Size size = bounds().size;
    setBackgroundColor(pf::ui::Color::hex(0x111111, 0.8));
    double margin = 0;
    if (message) {
        auto band = std::make_shared<pf::ui::ImageView>(pf::ui::Rect{0, 0, size.width, 60});
        band->setImage(stretched("video_portrait_tip_bg"));
        addSubview(band);
        mesLabel = std::make_shared<pf::ui::Label>(pf::ui::Rect{30, 30, size.width - 60, 40});
        mesLabel->setText(*message);
        mesLabel->textColor = pf::ui::Color::white(1);
        mesLabel->textAlignment = pf::ui::TextAlignment::Center;
        mesLabel->setBackgroundColor(pf::ui::Color::clear());
        mesLabel->setFont(pf::ui::Font::systemFont(13));
        mesLabel->numberOfLines = 0;
        addSubview(mesLabel);
        margin = 40;
    }
    // Titles after the second get no button. With an empty list rows is 1 and the cancel button
    // stands alone.
    const std::size_t others = std::min<std::size_t>(otherBthTitles.size(), 2);
    const double rows = static_cast<double>(others + 1);
    const double column = kButtonHeight * rows + kButtonGap * (rows - 1);
    // Centres the column in the height below the margin. For a height of 300, a message and two
    // others, the column is 36 * 3 + 12 * 2 = 132 and top is 40 + (300 - 40 - 132) / 2 = 104, so
    // the buttons start at 104, 152 and 200.
    double top = margin + (size.height - margin - column) / 2;
    for (std::size_t i = 0; i < others; ++i, top += kButtonHeight + kButtonGap) {
        auto other = button(static_cast<std::int64_t>(i + 1), otherBthTitles[i], top);
        other->setBackgroundImage(stretched("btn_orange"));
        other->setBackgroundImage(stretched("btn_orange_hover"), pf::ui::ControlStateHighlighted);
        other->setTitleColor(pf::ui::Color::hex(0x111111));
    }
    auto cancel = button(0, cancelButtonTitle, top);
    cancel->setBackgroundColor(pf::ui::Color::clear());
    cancel->setTitleColor(pf::ui::Color::hex(0xFF8D14));
    cancel->setBackgroundImage(stretched("btn_border_orgen_normal"));
    cancel->setBackgroundImage(stretched("btn_border_orgen_click"), pf::ui::ControlStateHighlighted);
}

std::shared_ptr<pf::ui::Button> VMPortraitAlertView::button(std::int64_t index, const std::string& text, double top) {
    auto made = std::make_shared<pf::ui::Button>(
        pf::ui::Rect{(bounds().width() - kButtonWidth) / 2, top, kButtonWidth, kButtonHeight});
    made->setTitle(text);
    made->titleLabel().setFont(pf::ui::Font::systemFont(17));
    made->tag = static_cast<int>(index);
    // The alert owns the button and the button owns this closure, so a strong pointer here would
    // keep the alert alive for good.
    std::weak_ptr<View> weak = weak_from_this();
    made->addTarget(this, [weak, index](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = std::static_pointer_cast<VMPortraitAlertView>(weak.lock())) self->pressed(index);
    }, pf::ui::ControlEventTouchUpInside);
    addSubview(made);
    return made;
}

void VMPortraitAlertView::pressed(std::int64_t index) {
    // The delegate or the removal may drop the last outside reference; this one keeps the alert
    // alive to the end of the method.
    auto keep = std::static_pointer_cast<VMPortraitAlertView>(shared_from_this());
    // A cancelled alert is out of sight before the delegate runs, while for the other buttons it
    // stays visible until the delegate returns.
    if (index == 0) setHidden(true);
    if (auto d = delegate.lock()) d->VMPortraitAlertView_clickedButtonAtIndex(*this, index);
    removeFromSuperview();
}

// Closes without telling the delegate; the flag makes no difference.
void VMPortraitAlertView::dismissAnimated(bool) { removeFromSuperview(); }

