#pragma once
// Sizing a label to its text in its font, each operation with its own box and line breaking.
// "Large" is the largest single-precision value, the platform's unbounded side. The label keeps no
// absent text, so an empty text stands for it where an operation skips a missing text.
namespace pf::ui {
class Label;
}

namespace LabelAutoHeightAndWidth {

// Any number of lines; box: the main screen's width x 2000, word wrapping; frame size := measured.
void autoHeightAndWidth(pf::ui::Label* label);
// Any number of lines; box: current width x large, word wrapping; height := measured.
void autoHeight(pf::ui::Label* label);
// Any number of lines; box: the current size, tail truncation; height := measured, so it can only
// shrink to whole lines that fit.
void getAutoHeight(pf::ui::Label* label);
// Box: large x current height, tail truncation; width := the smaller of measured and current.
void autoWidth(pf::ui::Label* label);
// The measured height in current width x large, word wrapping; 0 without text. Changes nothing.
double getAutoSizeHeight(const pf::ui::Label* label);
// height := getAutoSizeHeight.
void autoSizeHeight(pf::ui::Label* label);
// Box: large x current height, word wrapping; width := measured, wider than now if need be.
void autoSizeWidth(pf::ui::Label* label);

}  // namespace LabelAutoHeightAndWidth
