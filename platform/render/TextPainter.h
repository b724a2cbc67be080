#pragma once
// Draws text with Pango exactly as TextMetrics laid it out: the lines, their positions and their
// truncation come from TextMetrics::layout, and each line is drawn in the family TextMetrics
// resolved, with hinting off and unrounded glyph positions, so what is measured is what is drawn.
#include <cairo.h>

#include <string_view>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"

namespace pf::render {

// Draws `layout` (made by TextMetrics) with its top left at `origin`. Ranges of an
// attributed text without a colour take `color`.
void drawTextLayout(cairo_t* cr, const ui::TextLayout& layout, const ui::Font& font, const ui::Color& color,
                    const ui::TextLayoutOptions& options, ui::Point origin);
void drawTextLayout(cairo_t* cr, const ui::TextLayout& layout, const ui::AttributedString& text,
                    const ui::Color& color, const ui::TextLayoutOptions& options, ui::Point origin);

// Lays out and draws a plain text in one call; answers the layout drawn.
ui::TextLayout drawText(cairo_t* cr, std::string_view text, const ui::Font& font, const ui::Color& color,
                        const ui::TextLayoutOptions& options, ui::Point origin);

}  // namespace pf::render
