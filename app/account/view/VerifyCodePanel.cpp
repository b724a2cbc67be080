/*
 * Builds the fixed 270 by 170 body of a picture-code dialog and hands its live parts back in one
 * struct. The owner keeps that struct, puts pictures into the image view, reads the field and
 * calls spin around a load. The spinner starts hidden, so nothing turns until spin is called.
 */
#include "app/account/view/VerifyCodePanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using pf::ui::Rect;

VerifyCodePanel VerifyCodePanel::build(const pf::ui::Color& boxBorder, std::function<void()> refresh,
                                       const std::weak_ptr<pf::ui::TextFieldDelegate>& delegate) {
    VerifyCodePanel parts;
    parts.panel = pf::ui::make<pf::ui::View>(Rect(0, 0, 270, 170));
    parts.panel->setBackgroundColor(pf::ui::Color::whiteColor());
    parts.panel->layer().cornerRadius = 7;
    auto caption = pf::ui::make<pf::ui::Label>(Rect(0, 21, 270, 21));
    caption->setText("请输入验证码");
    caption->textAlignment = pf::ui::TextAlignment::Center;
    parts.panel->addSubview(caption);
    parts.imageView = pf::ui::make<pf::ui::ImageView>(Rect(69, 54, 132, 55));
    parts.panel->addSubview(parts.imageView);
    // Shares the picture's frame and is added after it, so a tap anywhere on the picture lands on
    // the button.
    auto again = pf::ui::make<pf::ui::Button>(Rect(69, 54, 132, 55));
    again->addTarget(again.get(), [refresh = std::move(refresh)](pf::ui::Control&, pf::ui::ControlEvent) {
        if (refresh) refresh();
    }, pf::ui::ControlEventTouchUpInside);
    parts.panel->addSubview(again);
    parts.indicator = pf::ui::make<pf::ui::ActivityIndicator>(pf::ui::ActivityIndicatorStyle::Gray);
    // Picture and spinner are both children of the panel, so the centre needs no conversion: 69 +
    // 132 / 2 = 135 across, 54 + 55 / 2 = 81.5 down.
    parts.indicator->setCenter(parts.imageView->center());
    parts.indicator->setHidden(true);
    parts.panel->addSubview(parts.indicator);
    auto box = pf::ui::make<pf::ui::View>(Rect(15, 124, 240, 34));
    box->setBackgroundColor(pf::ui::Color::whiteColor());
    box->layer().cornerRadius = 7;
    box->layer().borderWidth = 1;
    box->layer().borderColor = boxBorder;
    parts.field = pf::ui::make<pf::ui::TextField>(Rect(15, 0, 220, 34));
    parts.field->placeholder = "验证码";
    parts.field->setBackgroundColor(pf::ui::Color::clear());
    parts.field->setDelegate(delegate);
    box->addSubview(parts.field);
    parts.panel->addSubview(box);
    return parts;
}

void VerifyCodePanel::spin(bool running) const {
    // A default-constructed struct has no spinner, so calling this before build does nothing.
    if (!indicator) return;
    indicator->setHidden(!running);
    if (running) indicator->startAnimating();
    else indicator->stopAnimating();
}
