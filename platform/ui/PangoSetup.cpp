#include "platform/ui/PangoSetup.h"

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
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(setup.context, 72);
    pango_context_set_round_glyph_positions(setup.context, FALSE);
    pango_context_set_language(setup.context, pango_language_from_string("zh-cn"));
    return setup;
}

}  // namespace pf::ui
