#include "platform/audit/ShownText.h"

#include "platform/audit/VisibleViews.h"
#include "platform/ui/Label.h"

namespace pf::audit {

const ui::Label* textLabel(const ui::View& view) {
    const auto* label = dynamic_cast<const ui::Label*>(&view);
    return label && !label->text().empty() ? label : nullptr;
}

std::vector<ui::Rect> lineBoxes(const ui::Label& label, const VisibleView& seen) {
    const ui::Rect bounds = label.bounds();
    const ui::Rect textRect = label.textRectForBounds(bounds, label.numberOfLines);
    std::vector<ui::Rect> boxes;
    for (const ui::TextLine& line : label.textLayout(bounds).lines)
        boxes.push_back(ui::Rect(textRect.x() + line.x - bounds.x(), textRect.y() + line.y - bounds.y(), line.width,
                                 line.height)
                            .offsetBy(seen.frame.x(), seen.frame.y()));
    return boxes;
}

std::vector<ui::Rect> shownLineBoxes(const ui::Label& label, const VisibleView& seen) {
    std::vector<ui::Rect> shown;
    for (const ui::Rect& box : lineBoxes(label, seen))
        if (const ui::Rect part = box.intersection(seen.clip); !part.isEmpty()) shown.push_back(part);
    return shown;
}

}  // namespace pf::audit
