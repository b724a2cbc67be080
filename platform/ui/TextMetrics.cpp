#include "platform/ui/TextMetrics.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/foundation/NumberFormat.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/PangoSetup.h"

namespace pf::ui {

namespace {

constexpr std::size_t kCacheLimit = 4096;
// Text past this many bytes is not laid out: Pango's time grows faster than the text (a megabyte
// in one label took minutes, 16 KB of one unbroken word well under a second), and no screen shows
// that much in one label. Texts within it lay out as they always did.
constexpr std::size_t kMostLaidOutBytes = 16 * 1024;

// The part of a text that is laid out: whole characters, up to the bound.
std::string_view laidOutPart(std::string_view text) {
    if (text.size() <= kMostLaidOutBytes) return text;
    std::size_t end = kMostLaidOutBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The same for a text longer than the bound, its attributes kept where they fall within it.
AttributedString laidOutPart(const AttributedString& text) {
    AttributedString cut{std::string(laidOutPart(std::string_view(text.text())))};
    for (const auto& span : text.spans()) cut.addAttributes(span.attributes, span.location, span.length);
    return cut;
}

double fromUnits(int units) { return static_cast<double>(units) / PANGO_SCALE; }
// Boxes as large as the largest float mean "no limit" (Pango's -1: a width of 0 would break
// the text at every chance); Pango units would overflow an int.
int toUnits(double points) {
    constexpr double kLimit = 1e6;
    if (!(points < kLimit)) return -1;
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}
// Whole points, without letting a rounding crumb add a point.
double roundUp(double points) { return std::ceil(points - 1e-6); }

// One Pango context for the process. Fonts are looked up by family through fontconfig;
// hinting and glyph-position rounding are off so measurements do not depend on the machine.
class Engine {
public:
    static Engine& shared() {
        static Engine engine;
        return engine;
    }

    std::mutex mutex;
    std::unordered_map<std::string, TextLayout> cache;

    PangoContext* context() const { return context_; }
    PangoFontMap* fontMap() const { return map_; }
    // The family's own line height per point of font size.
    double naturalLineEm() const { return naturalLineEm_; }

private:
    Engine() {
        PangoSetup setup = makePangoSetup();
        map_ = setup.map;
        context_ = setup.context;
        PangoFontMetrics* m = pango_context_get_metrics(context_, describeFont(Font::systemFont(100)).get(), nullptr);
        naturalLineEm_ = fromUnits(pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / 100;
        pango_font_metrics_unref(m);
    }
    PangoFontMap* map_ = nullptr;
    PangoContext* context_ = nullptr;
    double naturalLineEm_ = kLineHeightEm;
};

// Sets every run of the text at the platform's line height (a factor on the run's own). Pango
// rounds the product up to a unit; a hair less keeps a 15 pt line 18 pt high rather than a unit over.
void setLineHeight(PangoAttrList* attrs) {
    const double factor = kLineHeightEm / Engine::shared().naturalLineEm() * (1 - 1e-4);
    pango_attr_list_insert_before(attrs, pango_attr_line_height_new(factor));
}

PangoAlignment pangoAlignment(TextAlignment a) {
    switch (a) {
    case TextAlignment::Center: return PANGO_ALIGN_CENTER;
    case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
    }
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode m) {
    switch (m) {
    case LineBreakMode::HeadTruncation: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::MiddleTruncation: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TailTruncation: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
    }
}

bool truncates(LineBreakMode m) { return ellipsizeMode(m) != PANGO_ELLIPSIZE_NONE; }

struct GObjectDeleter {
    void operator()(void* p) const { g_object_unref(p); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

struct RawLine {
    int start = 0, length = 0;
    int x = 0, width = 0, height = 0, baseline = 0, top = 0;
    bool paragraphStart = false;
};

// A Pango layout of the text; `singleLine` stops wrapping, `ellipsizeHeight` (units) truncates.
LayoutPtr makeLayout(const std::string& text, const Font& base, PangoAttrList* attrs,
                     const TextLayoutOptions& o, bool singleLine, int ellipsizeHeight) {
    LayoutPtr layout(pango_layout_new(Engine::shared().context()));
    pango_layout_set_font_description(layout.get(), describeFont(base).get());
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_layout_set_alignment(layout.get(), pangoAlignment(o.alignment));
    pango_layout_set_justify(layout.get(), o.alignment == TextAlignment::Justified);
    pango_layout_set_wrap(layout.get(), o.lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    bool limited = o.width > 0;
    if (limited && (!singleLine || truncates(o.lineBreakMode))) pango_layout_set_width(layout.get(), toUnits(o.width));
    if (ellipsizeHeight != 0) {
        pango_layout_set_ellipsize(layout.get(), ellipsizeMode(o.lineBreakMode));
        pango_layout_set_height(layout.get(), ellipsizeHeight);
    }
    return layout;
}

std::vector<RawLine> rawLines(PangoLayout* layout) {
    std::vector<RawLine> out;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        RawLine r;
        r.start = line->start_index;
        r.length = line->length;
        r.x = logical.x;
        r.width = logical.width;
        r.height = logical.height;
        r.top = logical.y;
        r.baseline = pango_layout_iter_get_baseline(it) - logical.y;
        r.paragraphStart = line->is_paragraph_start;
        out.push_back(r);
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return out;
}

// Lines kept under the line-count and height limits; whole lines only.
std::size_t keptLines(const std::vector<RawLine>& lines, const TextLayoutOptions& o) {
    std::size_t n = lines.size();
    if (o.numberOfLines > 0) n = std::min(n, static_cast<std::size_t>(o.numberOfLines));
    if (o.maxHeight > 0) {
        double bottom = 0;
        for (std::size_t i = 0; i < n; ++i) {
            double gap = i == 0 ? 0 : o.lineSpacing + (lines[i].paragraphStart ? o.paragraphSpacing : 0);
            bottom += gap + fromUnits(lines[i].height);
            if (roundUp(bottom) > o.maxHeight + 1e-6) return i;
        }
    }
    return n;
}

TextLayout assemble(const std::string& text, const std::vector<RawLine>& lines, std::size_t kept, std::size_t total,
                    bool ellipsized, const TextLayoutOptions& o) {
    TextLayout out;
    out.totalLines = total;
    double y = 0, width = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const RawLine& r = lines[i];
        if (i > 0) y += o.lineSpacing + (r.paragraphStart ? o.paragraphSpacing : 0);
        TextLine line;
        std::string_view before(text.data(), static_cast<std::size_t>(r.start));
        line.text = text.substr(static_cast<std::size_t>(r.start), static_cast<std::size_t>(r.length));
        if (!line.text.empty() && line.text.back() == '\n') line.text.pop_back();
        line.utf16Start = pf::utf16Length(before);
        line.utf16Length = pf::utf16Length(line.text);
        line.x = fromUnits(r.x);
        line.y = y;
        line.width = fromUnits(r.width);
        line.height = fromUnits(r.height);
        line.baseline = fromUnits(r.baseline);
        line.ellipsized = ellipsized && i + 1 == kept;
        width = std::max(width, line.width);
        y += line.height;
        out.lines.push_back(std::move(line));
    }
    if (o.width > 0) width = std::min(width, o.width);
    out.size = kept ? Size{roundUp(width), roundUp(y)} : Size{};
    return out;
}

TextLayout computeLayout(const std::string& text, const Font& base, const std::vector<AttributedString::Span>& spans,
                         const TextLayoutOptions& o) {
    if (text.empty()) return {};
    PangoAttrList* attrs = spanAttributes(text, spans, 0, utf16Length(text));
    setLineHeight(attrs);
    bool singleLine = o.numberOfLines == 1;
    LayoutPtr layout = makeLayout(text, base, attrs, o, singleLine, singleLine && truncates(o.lineBreakMode) ? -1 : 0);
    std::vector<RawLine> lines = rawLines(layout.get());
    std::size_t total = lines.size();
    if (singleLine && truncates(o.lineBreakMode) && pango_layout_is_ellipsized(layout.get())) total = 2;
    std::size_t kept = keptLines(lines, o);
    // The empty lines after a closing line break hold nothing to cut: a text that fits but for
    // them shows whole, without "…".
    if (kept > 0 && kept < lines.size() && std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(kept), lines.end(),
                                [](const RawLine& line) { return line.length == 0; })) {
        lines.resize(kept);
        total = std::min(total, kept);
    }
    bool ellipsized = singleLine ? total > 1 : false;
    if (!singleLine && kept < lines.size() && kept > 0 && truncates(o.lineBreakMode)) {
        // Pango ellipsizes the last line that fits a height given in units.
        int height = 0;
        for (std::size_t i = 0; i < kept; ++i) height += lines[i].height;
        LayoutPtr cut = makeLayout(text, base, attrs, o, false, height + 1);
        std::vector<RawLine> cutLines = rawLines(cut.get());
        if (cutLines.size() >= kept) {
            lines = std::move(cutLines);
            ellipsized = true;
        }
    }
    pango_attr_list_unref(attrs);
    return assemble(text, lines, kept, total, ellipsized, o);
}

// "#%.3f,%.3f,%d,%d,%d,%.3f,%.3f" of width, height, lines, break mode, alignment and spacings, cut
// at 127 bytes as the 128-byte buffer it was first written into cut it, appended to `key`.
void appendOptionsKey(std::string& key, const TextLayoutOptions& o) {
    const std::size_t start = key.size();
    key += '#';
    appendFixed(key, o.width, 3);
    key += ',';
    appendFixed(key, o.maxHeight, 3);
    for (int number : {o.numberOfLines, static_cast<int>(o.lineBreakMode), static_cast<int>(o.alignment)}) {
        char digits[16];
        key += ',';
        key.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    key += ',';
    appendFixed(key, o.lineSpacing, 3);
    key += ',';
    appendFixed(key, o.paragraphSpacing, 3);
    if (key.size() - start > 127) key.resize(start + 127);
}

// A drawn screen asks for the layouts of all its labels every frame: a hit costs the key and the
// copy handed back, the text is copied only to lay it out.
TextLayout cachedLayout(const std::string& key, std::string_view text, const Font& base,
                        const std::vector<AttributedString::Span>& spans, const TextLayoutOptions& o, bool cut) {
    Engine& engine = Engine::shared();
    std::lock_guard lock(engine.mutex);
    if (auto it = engine.cache.find(key); it != engine.cache.end()) return it->second;
    TextLayout result = computeLayout(std::string(text), base, spans, o);
    // The laid-out part of a longer text: the rest counts as lines left out.
    if (cut) result.totalLines = std::max(result.totalLines, result.lines.size() + 1);
    if (engine.cache.size() >= kCacheLimit) engine.cache.clear();
    engine.cache.emplace(key, result);
    return result;
}

TextLayout attributedLayout(const AttributedString& text, const TextLayoutOptions& options, bool cut) {
    std::string key = (cut ? "A" : "a") + text.cacheKey();
    appendOptionsKey(key, options);
    return cachedLayout(key, text.text(), Font::defaultLabelFont(), text.spans(), options, cut);
}

TextLayoutOptions optionsFor(Size constraint, LineBreakMode mode) {
    TextLayoutOptions o;
    o.width = constraint.width;
    o.maxHeight = constraint.height;
    o.lineBreakMode = mode;
    return o;
}

}  // namespace

TextLayout TextMetrics::layout(std::string_view whole, const Font& font, const TextLayoutOptions& options) {
    const std::string_view text = laidOutPart(whole);
    const bool cut = text.size() < whole.size();
    std::string key;
    key.reserve(text.size() + 80);
    key += cut ? 'T' : 't';
    key += font.key();
    key += '|';
    key += text;
    appendOptionsKey(key, options);
    return cachedLayout(key, text, font, {}, options, cut);
}

TextLayout TextMetrics::layout(const AttributedString& text, const TextLayoutOptions& options) {
    const bool cut = text.text().size() > kMostLaidOutBytes;
    if (cut) return attributedLayout(laidOutPart(text), options, true);
    return attributedLayout(text, options, false);
}

double TextMetrics::widthOf(std::string_view text, const Font& font) {
    return layout(text, font, TextLayoutOptions{}).size.width;
}

Size TextMetrics::sizeOf(std::string_view text, const Font& font, Size constraint, LineBreakMode mode) {
    return layout(text, font, optionsFor(constraint, mode)).size;
}

Size TextMetrics::sizeOf(const AttributedString& text, Size constraint) {
    ParagraphStyle style = text.paragraphStyle();
    TextLayoutOptions o = optionsFor(constraint, style.lineBreakMode);
    o.alignment = style.alignment;
    o.lineSpacing = style.lineSpacing;
    o.paragraphSpacing = style.paragraphSpacing;
    return layout(text, o).size;
}

Rect TextMetrics::boundingRect(std::string_view text, Size constraint, const Font& font, const ParagraphStyle& style) {
    TextLayoutOptions o = optionsFor(constraint, style.lineBreakMode);
    o.alignment = style.alignment;
    o.lineSpacing = style.lineSpacing;
    o.paragraphSpacing = style.paragraphSpacing;
    return Rect(Point{}, layout(text, font, o).size);
}

FontMetrics TextMetrics::metrics(const Font& font) {
    Engine& engine = Engine::shared();
    std::lock_guard lock(engine.mutex);
    PangoFontMetrics* m = pango_context_get_metrics(engine.context(), describeFont(font).get(), nullptr);
    FontMetrics out;
    // Trimmed as the lines are: evenly above and below.
    const double trim = (fromUnits(pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) -
                         kLineHeightEm * font.pointSize()) / 2;
    out.ascender = fromUnits(pango_font_metrics_get_ascent(m)) - trim;
    out.descender = -fromUnits(pango_font_metrics_get_descent(m)) + trim;
    out.leading = 0;
    out.lineHeight = out.ascender - out.descender;
    pango_font_metrics_unref(m);
    return out;
}

std::string TextMetrics::resolvedFamily(const Font& font) {
    Engine& engine = Engine::shared();
    std::lock_guard lock(engine.mutex);
    PangoFont* loaded = pango_font_map_load_font(engine.fontMap(), engine.context(), describeFont(font).get());
    if (!loaded) return {};
    PangoFontDescription* d = pango_font_describe(loaded);
    std::string family = pango_font_description_get_family(d) ? pango_font_description_get_family(d) : "";
    pango_font_description_free(d);
    g_object_unref(loaded);
    return family;
}

void TextMetrics::clearCache() {
    Engine& engine = Engine::shared();
    std::lock_guard lock(engine.mutex);
    engine.cache.clear();
}

}  // namespace pf::ui
