#pragma once
// The one Pango set-up that measuring and drawing share, so what is measured is what is drawn:
// 72 dpi (1 pt = 1 unit), no hinting, unrounded glyph positions, Chinese as the language.
#include <pango/pangocairo.h>

namespace pf::ui {

struct PangoSetup {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
};

PangoSetup makePangoSetup();

}  // namespace pf::ui
