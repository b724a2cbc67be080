#pragma once
// Labels and buttons made ready in one call, added to a parent when one is given.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Geometry.h"

namespace pf::ui {
class Button;
class Label;
class View;
}  // namespace pf::ui

class QLUIViewSRV {
public:
    static QLUIViewSRV& shareInstance();

    // Clear background and the system font of the size.
    static std::shared_ptr<pf::ui::Label> GetLabelByText(const std::string& text, pf::ui::View* parentView,
                                                         const pf::ui::Rect& borderFrame,
                                                         const pf::ui::Color& textColor,
                                                         pf::ui::TextAlignment aligment, double font_size);
    // A plain button titled for the normal state; the image name is accepted and not used.
    static std::shared_ptr<pf::ui::Button> GetButton_title(const std::string& title, pf::ui::View* parentView,
                                                           const std::optional<std::string>& borderImageName,
                                                           const pf::ui::Rect& borderFrame, const void* target,
                                                           pf::ui::Control::Action action, unsigned forControlEvents);

    QLUIViewSRV(const QLUIViewSRV&) = delete;
    QLUIViewSRV& operator=(const QLUIViewSRV&) = delete;

private:
    QLUIViewSRV() = default;
};
