/*
 * Makes labels and buttons from a text, a frame and an optional parent. Labels are delegated to
 * LabelZtLabel, while buttons are assembled here; both methods are static and need no instance.
 */
#include "app/screen/widget/QLUIViewSRV.h"


#include "app/screen/extension/LabelZtLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/foundation/Singleton.h"

QLUIViewSRV& QLUIViewSRV::shareInstance() {
    // The constructor is private, so the shared object is created by a lambda inside this member,
    // which has access to it.
    return *pf::sharedSingleton<QLUIViewSRV>([] { return new QLUIViewSRV(); });
}

std::shared_ptr<pf::ui::Label> QLUIViewSRV::GetLabelByText(const std::string& text, pf::ui::View* parentView,
                                                           const pf::ui::Rect& borderFrame,
                                                           const pf::ui::Color& textColor,
                                                           pf::ui::TextAlignment aligment, double font_size) {
    return LabelZtLabel::makeLabel(text, borderFrame, font_size, textColor, aligment, parentView);
}

std::shared_ptr<pf::ui::Button> QLUIViewSRV::GetButton_title(const std::string& title, pf::ui::View* parentView,
                                                             const std::optional<std::string>& /*borderImageName*/,
                                                             const pf::ui::Rect& borderFrame, const void* target,
                                                             pf::ui::Control::Action action,
                                                             unsigned forControlEvents) {
    auto button = std::make_shared<pf::ui::Button>(borderFrame, pf::ui::ButtonType::Custom);
    button->setTitle(title, pf::ui::ControlStateNormal);
    // An empty action leaves the button without a handler. The target is passed on as a plain
    // pointer.
    if (action) button->addTarget(target, std::move(action), forControlEvents);
    // Without a parent, the returned pointer is what the caller must keep to hold on to the
    // button.
    if (parentView) parentView->addSubview(button);
    return button;
}
