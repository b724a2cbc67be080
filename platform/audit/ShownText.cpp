#include "platform/audit/ShownText.h"

#include <algorithm>

#include "platform/audit/VisibleViews.h"
#include "platform/ui/Label.h"

namespace pf::audit {

const ui::Label* textLabel(const ui::View& view) {
    const auto* label = dynamic_cast<const ui::Label*>(&view);
    return label && !label->text().empty() ? label : nullptr;
}

namespace {

// The text face's ideographs fill the em square from 0.88 em above the baseline to 0.12 em below
// it; digits and Latin letters stay inside that.
constexpr double emAboveBaseline = 0.88;

// The largest size the label's text is set in: the label's font, or where attributed text gives
// its runs their own fonts, theirs.
double emOf(const ui::Label& label) {
    const auto& attributed = label.attributedText();
    if (!attributed || attributed->spans().empty()) return label.font().pointSize();
    double em = 0;
    for (const auto& span : attributed->spans())
        em = std::max(em, span.attributes.font ? span.attributes.font->pointSize() : label.font().pointSize());
    return em;
}

}  // namespace

std::vector<ui::Rect> inkBoxes(const ui::Label& label, const VisibleView& seen) {
    const ui::Rect bounds = label.bounds();
    const ui::Rect textRect = label.textRectForBounds(bounds, label.numberOfLines);
    const double em = emOf(label);
    std::vector<ui::Rect> boxes;
    for (const ui::TextLine& line : label.textLayout(bounds).lines) {
        const double top = textRect.y() + line.y + line.baseline - emAboveBaseline * em;
        boxes.push_back(ui::Rect(textRect.x() + line.x - bounds.x(), top - bounds.y(), line.width, em)
                            .offsetBy(seen.frame.x(), seen.frame.y()));
    }
    return boxes;
}

std::vector<ui::Rect> shownInkBoxes(const ui::Label& label, const VisibleView& seen) {
    std::vector<ui::Rect> shown;
    for (const ui::Rect& box : inkBoxes(label, seen))
        if (const ui::Rect part = box.intersection(seen.clip); !part.isEmpty()) shown.push_back(part);
    return shown;
}

}  // namespace pf::audit
