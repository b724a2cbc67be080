#pragma once
// What the screen audit finds: which check, on which view (its text, else its class), and why.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace pf::audit {

enum class Check {
    CutText,         // a text ellipsized, with lines dropped, or taller or wider than its frame
    LowContrast,     // a text under 3:1 against what is drawn under it
    OverlappingText, // two texts whose ink is drawn over each other
    CoveredControl,  // a tap on a control's centre reaches another view
    OffScreen,       // a control or text partly outside the window, where no scrolling brings it in
    SmallTarget,     // a control whose touch area is under 44 x 44 points
};

// The check's name in reports and allowances ("cut-text", "contrast", ...).
std::string_view checkName(Check check);
std::optional<Check> checkNamed(std::string_view name);

struct Finding {
    Check check = Check::CutText;
    std::string subject;    // the view's text, else its accessibility name, else its class
    std::string className;
    ui::Rect frame;         // in the window
    std::string detail;     // why, with the figures measured
};

// "cut-text Label "12.5": taller than its frame (20 > 16 pt)".
std::string describe(const Finding& finding);

}  // namespace pf::audit
