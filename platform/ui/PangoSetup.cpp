/*
 * Creates the font map and context for text layout, and turns fonts, colours and attributed spans
 * into Pango objects. spanAttributes builds on describeFont and pangoChannel; its list, like the
 * map and context, is a raw pointer that the caller must release.
 */
#include "platform/ui/PangoSetup.h"

#include <algorithm>

#include "platform/foundation/Utf8.h"

namespace pf::ui {

PangoSetup makePangoSetup() {
    PangoSetup setup;
    setup.map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(setup.map), 72);
    setup.context = pango_font_map_create_context(setup.map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(setup.context, options);
    // The context keeps its own copy of the options, so they can go now.
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(setup.context, 72);
    pango_context_set_round_glyph_positions(setup.context, FALSE);
    pango_context_set_language(setup.context, pango_language_from_string("zh-cn"));
    return setup;
}

FontDescription describeFont(const Font& font) {
    FontDescription d(pango_font_description_new());
    pango_font_description_set_family(d.get(), kFontFamily);
    pango_font_description_set_weight(d.get(), font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is not scaled by the resolution: 17 points become 17 * 1024 = 17408 Pango
    // units.
    pango_font_description_set_absolute_size(d.get(), font.pointSize() * PANGO_SCALE);
    return d;
}

// Adding 0.5 makes the cast round to nearest; the clamp keeps 1.0 at 65535 instead of wrapping.
guint16 pangoChannel(double value) { return static_cast<guint16>(std::clamp(value, 0.0, 1.0) * 65535 + 0.5); }

namespace {

// The range is in bytes with its end excluded, and the list takes ownership of the attribute.
void insert(PangoAttrList* list, PangoAttribute* a, std::size_t start, std::size_t end) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, a);
}

}  // namespace

PangoAttrList* spanAttributes(std::string_view text, const std::vector<AttributedString::Span>& spans,
                              std::size_t from, std::size_t to) {
    PangoAttrList* list = pango_attr_list_new();
    for (const auto& s : spans) {
        // Clips the span to the window: location 3, length 5 against [5, 20) leaves 5 to 8, which
        // is 0 to 3 within `text`.
        const std::size_t spanFrom = std::max(s.location, from), spanTo = std::min(s.location + s.length, to);
        if (spanFrom >= spanTo) continue;
        const std::size_t start = utf16ToByteOffset(text, spanFrom - from), end = utf16ToByteOffset(text, spanTo - from);
        const auto& a = s.attributes;
        if (a.font) insert(list, pango_attr_font_desc_new(describeFont(*a.font).get()), start, end);
        if (a.color) {
            const Color& c = *a.color;
            insert(list, pango_attr_foreground_new(pangoChannel(c.r), pangoChannel(c.g), pangoChannel(c.b)), start, end);
            insert(list, pango_attr_foreground_alpha_new(pangoChannel(c.a)), start, end);
        }
        // An underline set to false still adds an explicit "none"; an unset one adds nothing.
        if (a.underline)
            insert(list, pango_attr_underline_new(*a.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE), start,
                   end);
    }
    return list;
}

}  // namespace pf::ui
