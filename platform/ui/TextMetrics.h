#pragma once
// Text measuring with Pango over "Noto Sans CJK SC" at 72 dpi (1 pt = 1 unit), hinting off and
// glyph positions unrounded, so advances are exact: a CJK character is one em wide.
// Labels, buttons, fields, the web view and the renderer all measure through here.
//
// Fixed rules: sizes are rounded up to whole points; a height limit keeps whole lines only;
// empty text measures 0 x 0; negative line spacing is accepted.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace pf::ui {

struct TextLayoutOptions {
    double width = 0;      // 0 or less: no width limit (one line per paragraph)
    double maxHeight = 0;  // 0 or less: no height limit
    int numberOfLines = 0;  // 0: any
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    TextAlignment alignment = TextAlignment::Left;
    double lineSpacing = 0;
    double paragraphSpacing = 0;
};

struct TextLine {
    std::string text;         // the source text the line shows
    std::size_t utf16Start = 0;
    std::size_t utf16Length = 0;
    double x = 0;             // after alignment within the layout width
    double y = 0;             // top of the line
    double width = 0;         // exact, not rounded
    double height = 0;        // ascent + descent of the line
    double baseline = 0;      // from the top of the line
    bool ellipsized = false;  // a truncation mark replaced part of it
};

struct TextLayout {
    Size size;  // rounded up to whole points
    std::vector<TextLine> lines;  // the lines kept under the limits
    std::size_t totalLines = 0;   // before the limits
    bool truncated() const { return lines.size() < totalLines; }
};

class TextMetrics {
public:
    static double widthOf(std::string_view text, const Font& font);  // one line, rounded up
    // sizeWithFont:constrainedToSize:lineBreakMode: a zero width or height means no limit.
    static Size sizeOf(std::string_view text, const Font& font, Size constraint,
                       LineBreakMode mode = LineBreakMode::WordWrap);
    static Size sizeOf(const AttributedString& text, Size constraint);
    // boundingRectWithSize: origin zero, size as sizeOf with the paragraph style's spacing.
    static Rect boundingRect(std::string_view text, Size constraint, const Font& font,
                             const ParagraphStyle& style = {});

    static TextLayout layout(std::string_view text, const Font& font, const TextLayoutOptions& options);
    static TextLayout layout(const AttributedString& text, const TextLayoutOptions& options);

    static FontMetrics metrics(const Font& font);
    // The family every font resolves to, as fontconfig found it (for diagnostics and tests).
    static std::string resolvedFamily(const Font& font);

    static void clearCache();
};

}  // namespace pf::ui
