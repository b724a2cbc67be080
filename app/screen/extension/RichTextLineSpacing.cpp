/*
 * Chooses a rich-text label's line spacing from the screen width and the system version, both read
 * afresh at each call.
 */
#include "app/screen/extension/RichTextLineSpacing.h"

#include "platform/ui/MainScreen.h"
#include "platform/ui/RichTextLabel.h"

namespace RichTextLineSpacing {

void setLineSpacing(pf::ui::RichTextLabel& label, double spacing) {
    const bool wide = pf::ui::mainScreenBounds().size.width == 414;
    // When both conditions hold, 12 becomes 4; otherwise the argument is ignored.
    label.setLineSpacing(wide && pf::ui::systemVersionAtLeast("9.0") ? spacing - 8
                                                                     : pf::ui::RichTextLabel::kDefaultLineSpacing);
}

}  // namespace RichTextLineSpacing
