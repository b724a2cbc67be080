// The rich-text label draws the lines it reports as drawn, each with its runs' fonts and colours,
// so a row is painted exactly as its height calculator measured it.
#include "platform/render/Painter.h"
#include "platform/render/TextPainter.h"
#include "platform/ui/RichTextLabel.h"

namespace pf::render {

using namespace pf::ui;

void paintRichTextLabel(cairo_t* cr, const RichTextLabel& label) {
    const Rect b = label.bounds();
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    cairo_clip(cr);
    for (const TextLine& line : label.visibleLines()) {
        const AttributedString text = label.attributedLine(line);
        // The line stands alone, already placed: no width, so nothing re-aligns or re-cuts it.
        TextLine drawn = line;
        drawn.text = text.text();
        drawn.utf16Start = 0;
        drawn.utf16Length = text.length();
        drawn.ellipsized = false;
        TextLayout layout;
        layout.lines.push_back(std::move(drawn));
        drawTextLayout(cr, layout, text, label.textColor(), TextLayoutOptions{}, b.origin);
    }
    cairo_restore(cr);
}

}  // namespace pf::render
