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

// Where the letters of each drawn line of the label are, in the audited root: the line's width and
// its em square on the baseline. A line box is a little taller than the letters (the font's
// spacing above and below them), and a label may let that spacing stand out of its frame.
std::vector<ui::Rect> inkBoxes(const ui::Label& label, const VisibleView& seen);
// The same cut to what its clipping ancestors leave, the lines they hide left out.
std::vector<ui::Rect> shownInkBoxes(const ui::Label& label, const VisibleView& seen);

}  // namespace pf::audit
