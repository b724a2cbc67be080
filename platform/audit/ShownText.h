#pragma once
// A label's text as the screen shows it: the boxes of its drawn lines in the window.
#include <vector>

#include "platform/ui/Geometry.h"

namespace pf::ui {
class Label;
class View;
}  // namespace pf::ui

namespace pf::audit {

struct VisibleView;

// The label with text that the view is, else null.
const ui::Label* textLabel(const ui::View& view);

// The line boxes of the label's drawn text in the window, as laid out.
std::vector<ui::Rect> lineBoxes(const ui::Label& label, const VisibleView& seen);
// The same cut to what its clipping ancestors leave, the lines they hide left out.
std::vector<ui::Rect> shownLineBoxes(const ui::Label& label, const VisibleView& seen);

}  // namespace pf::audit
