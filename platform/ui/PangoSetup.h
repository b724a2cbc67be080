#pragma once
// The one Pango set-up that measuring and drawing share, so what is measured is what is drawn:
// 72 dpi (1 pt = 1 unit), no hinting, unrounded glyph positions, Chinese as the language; one
// font family chosen here for every font; and one way to turn spans into Pango attributes.
#include <pango/pangocairo.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"

namespace pf::ui {

struct PangoSetup {
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
};

PangoSetup makePangoSetup();

// Every font is set in this family whatever its name: it covers Latin and Chinese alike, and a
// single choice keeps the face that is measured the face that is drawn.
inline constexpr const char* kFontFamily = "Noto Sans CJK SC";
// The family's own line (ascent plus descent, 1.448 em) is far taller than the phone's system
// font's, which the screens' frames are drawn for (two lines of 17 pt in 40 points): every line
// is set 1.17 em high instead, the trimmed space taken evenly from above and below, which keeps
// the glyphs themselves inside it.
inline constexpr double kLineHeightEm = 1.17;

struct FontDescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;

// The font's weight and point size in the shared family.
FontDescription describeFont(const Font& font);
// A colour channel in 0..1 as Pango's 16 bits.
guint16 pangoChannel(double value);
// The attributes (font, colour with its alpha, underline) of the spans that overlap the UTF-16
// window [from, to) of a text, placed over `text`, the window's own UTF-8 bytes.
PangoAttrList* spanAttributes(std::string_view text, const std::vector<AttributedString::Span>& spans,
                              std::size_t from, std::size_t to);

}  // namespace pf::ui
