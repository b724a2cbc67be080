/*
 * Builds a tip view sized to its measured text, adds it to the key window and starts its fade in
 * the same call. The window holds the view until the animation's end removes it; the returned
 * pointer is for callers that want to reach it sooner.
 */
#include "app/settings/share/CommenMessage.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

std::shared_ptr<pf::ui::View> CommenMessage::showTipMessage(const std::string& message) {
    auto* window = pf::ui::Window::keyWindow();
    if (!window) return nullptr;
    const auto screen = pf::ui::mainScreenBounds().size;
    const auto size = pf::ui::TextMetrics::sizeOf(message, pf::ui::Font::systemFont(14), {290, 9000});
    // The box is 20 wider and 10 higher than the text, and centred: text 100 wide on a 320 screen
    // gives a box 120 wide at x = 100.
    auto tip = pf::ui::make<pf::ui::View>(
        pf::ui::Rect((screen.width - size.width - 20) / 2, screen.height - 100, size.width + 20, size.height + 10));
    tip->setBackgroundColor(pf::ui::Color::gray());
    tip->setAlpha(1);
    tip->layer().cornerRadius = 5;
    tip->setClipsToBounds(true);
    auto label = pf::ui::make<pf::ui::Label>(pf::ui::Rect(10, 5, size.width, size.height));
    label->setText(message);
    label->textColor = pf::ui::Color::whiteColor();
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setFont(pf::ui::Font::boldSystemFont(12));
    tip->addSubview(label);
    window->addSubview(tip);
    // The animation blocks hold the tip weakly, so they do not keep it alive if it is removed
    // early.
    std::weak_ptr<pf::ui::View> weak = tip;
    pf::ui::animate(
        kFadeSeconds, [weak] { if (auto view = weak.lock()) view->setAlpha(0); },
        [weak](bool) {
            if (auto view = weak.lock()) view->removeFromSuperview();
        },
        tip.get());
    return tip;
}
