#include "app/screen/extension/LabelAutoHeightAndWidth.h"

#include <algorithm>
#include <limits>

#include "app/screen/extension/ViewFrameUtil.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

namespace LabelAutoHeightAndWidth {

namespace {

using pf::ui::Label;
using pf::ui::LineBreakMode;
using pf::ui::Size;

constexpr double kLarge = std::numeric_limits<float>::max();
constexpr double kTallestBox = 2000;

// The measurer reads a side of 0 as unbounded; a large side means the same.
double side(double value) { return value >= kLarge ? 0 : value; }

Size measure(const Label& label, double width, double height, LineBreakMode mode) {
    return pf::ui::TextMetrics::sizeOf(label.text(), label.font(), Size{side(width), side(height)}, mode);
}

bool hasText(const Label* label) { return label && !label->text().empty(); }

}  // namespace

void autoHeightAndWidth(Label* label) {
    if (!label) return;
    label->numberOfLines = 0;
    Size fitted = measure(*label, pf::ui::mainScreenBounds().width(), kTallestBox, LineBreakMode::WordWrap);
    ViewFrameUtil::setSize(label, fitted);
}

void autoHeight(Label* label) {
    if (!label) return;
    label->numberOfLines = 0;
    ViewFrameUtil::setHeight(label, measure(*label, ViewFrameUtil::width(label), kLarge, LineBreakMode::WordWrap).height);
}

void getAutoHeight(Label* label) {
    if (!label) return;
    label->numberOfLines = 0;
    Size box = ViewFrameUtil::size(label);
    ViewFrameUtil::setHeight(label, measure(*label, box.width, box.height, LineBreakMode::TailTruncation).height);
}

void autoWidth(Label* label) {
    if (!hasText(label)) return;
    double current = ViewFrameUtil::width(label);
    // As autoSizeWidth: a label lower than its font's line still measures that line.
    double measured = measure(*label, kLarge, kLarge, LineBreakMode::TailTruncation).width;
    ViewFrameUtil::setWidth(label, std::min(measured, current));
}

double getAutoSizeHeight(const Label* label) {
    if (!hasText(label)) return 0;
    return measure(*label, ViewFrameUtil::width(label), kLarge, LineBreakMode::WordWrap).height;
}

void autoSizeHeight(Label* label) {
    if (!hasText(label)) return;
    ViewFrameUtil::setHeight(label, getAutoSizeHeight(label));
}

void autoSizeWidth(Label* label) {
    if (!hasText(label)) return;
    // Its text's width whatever its height: measured in a label lower than the font's line, the
    // line would not fit and the label would shrink to nothing.
    ViewFrameUtil::setWidth(label, measure(*label, kLarge, kLarge, LineBreakMode::WordWrap).width);
}

}  // namespace LabelAutoHeightAndWidth
