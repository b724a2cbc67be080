#include "platform/render/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <charconv>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/foundation/NumberFormat.h"
#include "platform/render/Paint.h"
#include "platform/ui/PangoSetup.h"

namespace pf::render {

using ui::AttributedString;
using ui::Font;
using ui::LineBreakMode;
using ui::TextLayout;
using ui::TextLayoutOptions;
using ui::TextLine;

namespace {

// The drawing twin of the measuring context: same resolution, same font options, same rounding.
class DrawingContext {
public:
    static DrawingContext& shared() {
        static DrawingContext context;
        return context;
    }
    PangoContext* context() const { return context_; }

private:
    DrawingContext() {
        ui::PangoSetup setup = ui::makePangoSetup();
        map_ = setup.map;
        context_ = setup.context;
    }
    PangoFontMap* map_ = nullptr;
    PangoContext* context_ = nullptr;
};

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// The spans of `text` that fall on `line`, as Pango attributes over the line's own bytes.
PangoAttrList* lineAttributes(const AttributedString* text, const TextLine& line) {
    if (!text) return pango_attr_list_new();
    return ui::spanAttributes(line.text, text->spans(), line.utf16Start, line.utf16Start + line.utf16Length);
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode m) {
    switch (m) {
    case LineBreakMode::HeadTruncation: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::MiddleTruncation: return PANGO_ELLIPSIZE_MIDDLE;
    default: return PANGO_ELLIPSIZE_END;
    }
}

bool truncatesAtWidth(const TextLine& line, const TextLayoutOptions& o) { return line.ellipsized && o.width > 0; }
int widthUnits(const TextLayoutOptions& o) { return static_cast<int>(std::lround(o.width * PANGO_SCALE)); }

// One laid-out line as a one-line Pango layout; a truncated line is cut again at the width.
LayoutPtr lineLayout(const TextLine& line, const Font& font, const AttributedString* text, const TextLayoutOptions& o) {
    LayoutPtr layout(pango_layout_new(DrawingContext::shared().context()));
    pango_layout_set_font_description(layout.get(), ui::describeFont(font).get());
    std::string shown = line.text;
    if (line.ellipsized) std::replace(shown.begin(), shown.end(), '\n', ' ');
    pango_layout_set_text(layout.get(), shown.data(), static_cast<int>(shown.size()));
    PangoAttrList* attrs = lineAttributes(text, line);
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);
    if (truncatesAtWidth(line, o)) {
        pango_layout_set_width(layout.get(), widthUnits(o));
        pango_layout_set_ellipsize(layout.get(), ellipsizeMode(o.lineBreakMode));
    }
    return layout;
}

// Shaping is most of what drawing a line costs, and a screen draws the same lines frame after
// frame: the layouts of the lines drawn lately are kept, keyed by all that goes into them (the
// colour of plain text is the cairo source, not part of the layout). Two generations bound the
// memory: when the newer one is full it becomes the older, and what the older held goes.
class LineLayouts {
public:
    static LineLayouts& forThisThread() {
        thread_local LineLayouts layouts;
        return layouts;
    }

    PangoLayout* layoutFor(const TextLine& line, const Font& font, const AttributedString* text,
                           const TextLayoutOptions& o) {
        std::string key = keyOf(line, font, text, o);
        if (auto it = newer_.find(key); it != newer_.end()) return it->second.get();
        LayoutPtr layout;
        if (auto it = older_.find(key); it != older_.end()) {
            layout = std::move(it->second);
            older_.erase(it);
        } else {
            layout = lineLayout(line, font, text, o);
        }
        if (newer_.size() >= kGeneration) older_ = std::exchange(newer_, {});
        return newer_.emplace(std::move(key), std::move(layout)).first->second.get();
    }

private:
    static constexpr std::size_t kGeneration = 256;
    std::unordered_map<std::string, LayoutPtr> newer_, older_;

    // What describeFont reads of the font, the truncation, the Pango attributes the line's spans
    // become (written by Pango itself), the text.
    static std::string keyOf(const TextLine& line, const Font& font, const AttributedString* text,
                             const TextLayoutOptions& o) {
        const bool cut = truncatesAtWidth(line, o);
        std::string key;
        key.reserve(line.text.size() + 40);
        key += font.isBold() ? 'b' : 'r';
        appendFixed(key, font.pointSize(), 4);
        for (int number : {line.ellipsized ? 1 : 0, cut ? widthUnits(o) : -1, cut ? static_cast<int>(o.lineBreakMode) : -1}) {
            char digits[16];
            key += '|';
            key.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        }
        key += '|';
        if (text) {
            PangoAttrList* attrs = lineAttributes(text, line);
            char* written = pango_attr_list_to_string(attrs);
            key += written;
            g_free(written);
            pango_attr_list_unref(attrs);
        }
        key += '|';
        key += line.text;
        return key;
    }
};

// A single line measured without a width (not wrapped, not truncated) is aligned here instead.
double lineX(const TextLine& line, const TextLayoutOptions& o) {
    if (line.x != 0 || o.width <= 0 || line.width >= o.width) return line.x;
    switch (o.alignment) {
    case ui::TextAlignment::Center: return (o.width - line.width) / 2;
    case ui::TextAlignment::Right: return o.width - line.width;
    default: return 0;
    }
}

void drawLines(cairo_t* cr, const TextLayout& layout, const Font& font, const AttributedString* text,
               const ui::Color& color, const TextLayoutOptions& o, ui::Point origin) {
    if (layout.lines.empty()) return;
    cairo_save(cr);
    setSource(cr, color);
    for (const auto& line : layout.lines) {
        if (line.text.empty()) continue;
        PangoLayout* l = LineLayouts::forThisThread().layoutFor(line, font, text, o);
        PangoLayoutLine* first = pango_layout_get_line_readonly(l, 0);
        if (!first) continue;
        cairo_move_to(cr, origin.x + lineX(line, o), origin.y + line.y + line.baseline);
        pango_cairo_show_layout_line(cr, first);
    }
    cairo_restore(cr);
}

}  // namespace

void drawTextLayout(cairo_t* cr, const TextLayout& layout, const Font& font, const ui::Color& color,
                    const TextLayoutOptions& options, ui::Point origin) {
    drawLines(cr, layout, font, nullptr, color, options, origin);
}

void drawTextLayout(cairo_t* cr, const TextLayout& layout, const AttributedString& text, const ui::Color& color,
                    const TextLayoutOptions& options, ui::Point origin) {
    drawLines(cr, layout, Font::defaultLabelFont(), &text, color, options, origin);
}

TextLayout drawText(cairo_t* cr, std::string_view text, const Font& font, const ui::Color& color,
                    const TextLayoutOptions& options, ui::Point origin) {
    TextLayout layout = ui::TextMetrics::layout(text, font, options);
    drawTextLayout(cr, layout, font, color, options, origin);
    return layout;
}

}  // namespace pf::render
