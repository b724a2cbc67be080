/*
 * Draws a modal text panel and passes its confirmation on. The constructor sizes the view to the
 * screen and build() fills the panel with title, text and button; show() then puts it on the key
 * window. A press of the button goes to the weakly held delegate, which is expected to call
 * dismiss().
 */
#include "app/account/view/UserProtocolView.h"

#include "platform/ui/MainScreen.h"
#include "platform/ui/Window.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

const Color kRed = Color::rgb255(226, 62, 43);

}  // namespace

UserProtocolView::UserProtocolView(Rect panelFrame, const std::string& title, const std::string& content,
                                   std::weak_ptr<UserProtocolDelegate> delegate)
    : View(Rect({0, 0}, pf::ui::mainScreenBounds().size)), delegate(std::move(delegate)),
      panel_(pf::ui::make<View>(panelFrame)) {
    // Runs after the initialisers because build() takes its measurements from panel_.
    build(title, content);
}

void UserProtocolView::build(const std::string& title, const std::string& content) {
    // The transparency sits in the background colour, not in the view's own alpha, so the panel on
    // top stays opaque.
    setBackgroundColor(Color::black().withAlpha(0.4));
    const double w = panel_->frame().size.width, h = panel_->frame().size.height;
    panel_->setBackgroundColor(Color::whiteColor());
    panel_->layer().cornerRadius = 5;
    // Without clipping, the square corners of the title bar would stick out over the rounded
    // panel.
    panel_->setClipsToBounds(true);
    addSubview(panel_);

    titleLabel_ = pf::ui::make<pf::ui::Label>(Rect(0, 0, w, 44));
    titleLabel_->setBackgroundColor(kRed);
    titleLabel_->textColor = Color::whiteColor();
    titleLabel_->textAlignment = pf::ui::TextAlignment::Center;
    titleLabel_->setFont(pf::ui::Font::systemFont(18));
    titleLabel_->setText(title);
    panel_->addSubview(titleLabel_);

    // The parts stack with gaps of 15: in a panel 400 high the title ends at 44, the text runs
    // from 59 to 341, and the button from 341 to 385.
    textView_ = pf::ui::make<pf::ui::TextView>(Rect(15, 59, w - 30, h - 118));
    textView_->editable = false;
    textView_->setFont(pf::ui::Font::systemFont(12));
    textView_->textColor = Color::white(0.6);
    textView_->setText(content);
    panel_->addSubview(textView_);

    commitButton_ = pf::ui::make<pf::ui::Button>(Rect(15, h - 59, w - 30, 44), pf::ui::ButtonType::System);
    commitButton_->setBackgroundColor(kRed);
    commitButton_->layer().cornerRadius = 5;
    commitButton_->setTitle(std::string("确定"));
    commitButton_->setTitleColor(Color::whiteColor());
    commitButton_->setTitleColor(Color::whiteColor(), pf::ui::ControlStateHighlighted);
    commitButton_->titleLabel().setFont(pf::ui::Font::systemFont(17));
    commitButton_->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { onCommitButtonPress(); },
                             pf::ui::ControlEventTouchUpInside);
    panel_->addSubview(commitButton_);
}

void UserProtocolView::show() {
    // With no key window nothing is shown.
    if (auto* window = pf::ui::Window::keyWindow()) window->addSubview(shared());
}

void UserProtocolView::dismiss() { removeFromSuperview(); }

void UserProtocolView::onCommitButtonPress() {
    // If the delegate is gone the press does nothing and the panel stays up, as the view does not
    // dismiss itself here.
    if (auto target = delegate.lock()) target->onCommitButtonPress();
}
