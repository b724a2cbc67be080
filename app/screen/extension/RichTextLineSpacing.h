#pragma once
// The line spacing of this system's rich-text rows: the label keeps its spacing of 3, except from
// system version 9.0 on (compared as numbers, so "10.0" counts as later) on a 414-point-wide
// screen, where it takes the given value less 8. The label redraws either way.
namespace pf::ui {
class RichTextLabel;
}

namespace RichTextLineSpacing {

void setLineSpacing(pf::ui::RichTextLabel& label, double spacing);

}  // namespace RichTextLineSpacing
