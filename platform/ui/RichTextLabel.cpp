/*
 * Turns light markup into runs of equal colour, size and link, lays them out through TextMetrics,
 * and finds the link under a touch. setText parses once and keeps the runs with their joined plain
 * text. Measuring and hit-testing then start from attributedText(), built anew on each call from
 * the runs and the label's current settings, so no layout is kept that could go stale. Positions
 * in lines, runs and spans count UTF-16 units of the plain text, which lets them be compared
 * directly.
 */
#include "platform/ui/RichTextLabel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/foundation/Utf8.h"
#include "platform/ui/HexColor.h"
#include "platform/ui/Touch.h"
#include "platform/ui/TouchSimulator.h"

namespace pf::ui {

namespace {

struct Tag {
    std::string name;  // lower case, "/" first for a closing tag
    std::vector<std::pair<std::string, std::string>> attributes;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The cast keeps bytes above 127 from reaching std::isspace as negative numbers, for which its
// result is undefined.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A value quoted with ' or ", or running to the next space.
std::string readValue(std::string_view body, std::size_t& i) {
    if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
        const char quote = body[i++];
        // Without a closing quote find gives npos, and the value runs to the end of the body.
        const std::size_t end = std::min(body.find(quote, i), body.size());
        std::string value(body.substr(i, end - i));
        // For an unclosed value this is one past body.size(), so callers must test i with "<", not
        // "!=".
        i = end + 1;
        return value;
    }
    // An unquoted value keeps its slashes, which addresses need; href=x/ therefore yields "x/".
    const std::size_t start = i;
    while (i < body.size() && !isSpace(body[i])) ++i;
    return std::string(body.substr(start, i - start));
}

Tag readTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    while (i < body.size() && !isSpace(body[i]) && (body[i] != '/' || i == 0)) ++i;
    // A slash ends the name except in first place: "br/" gives "br", while "/font" stays whole.
    tag.name = lower(body.substr(0, i));
    while (i < body.size()) {
        while (i < body.size() && (isSpace(body[i]) || body[i] == '/')) ++i;
        const std::size_t start = i;
        while (i < body.size() && !isSpace(body[i]) && body[i] != '=') ++i;
        std::string name = lower(body.substr(start, i - start));
        std::string value;
        if (i < body.size() && body[i] == '=') value = readValue(body, ++i);
        // Trailing spaces or slashes, as in "br /", leave an empty name here and add no attribute.
        if (!name.empty()) tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    return tag;
}

std::optional<double> parseSize(const std::string& s) {
    char* end = nullptr;
    const double size = std::strtod(s.c_str(), &end);
    // strtod reads the leading number, so "12px" gives 12 and "abc" nothing; the negated test also
    // turns NaN away.
    if (end == s.c_str() || !(size > 0)) return std::nullopt;
    return size;
}

// Open <font> and <a> tags; the innermost setting of each attribute wins.
class RunBuilder {
public:
    void open(const Tag& tag) {
        // Each stack entry is a complete style that starts from the one in force, so a tag setting
        // only the size keeps the outer colour, and closing it takes a single pop.
        RichTextRun style = current();
        for (const auto& [name, value] : tag.attributes) {
            if (tag.name == "a" && name == "href") style.link = value;
            if (tag.name != "font") continue;
            // An unreadable value leaves the enclosing one in force.
            if (auto color = name == "color" ? colorFromHexText(value) : std::nullopt) style.color = color;
            if (auto size = name == "size" ? parseSize(value) : std::nullopt) style.size = size;
        }
        (tag.name == "font" ? fonts_ : links_).push_back(style);
    }
    void close(const std::string& name) {
        auto& stack = name == "font" ? fonts_ : links_;
        // A closing tag with nothing open is ignored.
        if (!stack.empty()) stack.pop_back();
    }
    void append(std::string_view text) {
        if (text.empty()) return;
        RichTextRun style = current();
        // Equal neighbours join one run, so "a" and "b" around a dropped tag become the single run
        // "ab".
        if (!runs_.empty() && runs_.back().color == style.color && runs_.back().size == style.size &&
            runs_.back().link == style.link) {
            runs_.back().text += text;
            return;
        }
        style.text = std::string(text);
        runs_.push_back(std::move(style));
    }
    std::vector<RichTextRun> take() { return std::move(runs_); }

private:
    RichTextRun current() const {
        RichTextRun style = fonts_.empty() ? RichTextRun{} : fonts_.back();
        // The link comes from links_ alone: a font tag opened inside a link holds a copy of it,
        // which must not outlast the link's own closing tag.
        style.link = links_.empty() ? std::nullopt : links_.back().link;
        return style;
    }
    std::vector<RichTextRun> fonts_, links_, runs_;
};

void applyTag(RunBuilder& builder, const Tag& tag) {
    if (tag.name == "br") builder.append("\n");
    else if (tag.name == "font" || tag.name == "a") builder.open(tag);
    else if (tag.name == "/font" || tag.name == "/a") builder.close(tag.name.substr(1));
}

// The part of an attributed text in a UTF-16 range, with its attributes.
AttributedString slice(const AttributedString& text, std::size_t start, std::size_t length) {
    AttributedString out(pf::utf16Substr(text.text(), start, length));
    for (const auto& s : text.spans()) {
        // The overlap of span and range, then counted from the range's start: a span over 3..8 cut
        // by the range 5..10 lands on 0..3.
        const std::size_t from = std::max(s.location, start), to = std::min(s.location + s.length, start + length);
        if (from < to) out.addAttributes(s.attributes, from - start, to - from);
    }
    return out;
}

const std::string kMark = "…";

double exactWidth(std::string_view text, const Font& font) {
    const TextLayout layout = TextMetrics::layout(text, font, {});
    return layout.lines.empty() ? 0 : layout.lines.front().width;
}

double oneLineWidth(const AttributedString& text) {
    const TextLayout layout = TextMetrics::layout(text, {});
    return layout.lines.empty() ? 0 : layout.lines.front().width;
}

// The largest n up to `count` for which fits(n) holds; widths grow with n, so halving finds it.
std::size_t longestFit(std::size_t count, const std::function<bool(std::size_t)>& fits) {
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
        // Rounding up makes lo advance when hi is lo + 1; rounding down would test lo again
        // without end. With count 5 and a true limit of 3, it tries 3, then 4, and returns 3.
        // fits(0) is not asked, so 0 also stands for "nothing fits".
        const std::size_t mid = (lo + hi + 1) / 2;
        if (fits(mid)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

double alignedOffset(double width, double lineWidth, TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center: return (width - lineWidth) / 2;
    case TextAlignment::Right: return width - lineWidth;
    default: return 0;
    }
}

// The small allowance absorbs floating-point noise: 20.0000001 stays 20, while 20.1 becomes 21.
double roundUpPoints(double points) { return std::ceil(points - 1e-6); }

// Whole lines only, as the layout keeps them under a height; 0 means no limit.
bool fitsHeight(const TextLine& line, double height) {
    // The bottom edge is rounded up first, so a line ending at 40.3 counts as 41 and does not fit
    // a height of 40.5.
    return height <= 0 || roundUpPoints(line.y + line.height) <= height + 1e-6;
}

}  // namespace

RichTextLabel::RichTextLabel(Rect frame) : View(frame) {
    // Touches are off at first; an owner that wants its links tapped turns them on.
    userInteractionEnabled = false;
}

std::vector<RichTextRun> RichTextLabel::parse(std::string_view markup) {
    RunBuilder builder;
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t stop = markup.find_first_of("<\n", at);
        // The newline itself, or the ">" that ends the tag. npos means that no stop is left or
        // that a "<" stays unclosed; either way the rest is taken as text. The npos test must come
        // before markup[stop] is read.
        const std::size_t close = stop == std::string_view::npos || markup[stop] == '\n' ? stop : markup.find('>', stop);
        if (close == std::string_view::npos) {  // a "<" that opens no tag is text
            builder.append(markup.substr(at));
            break;
        }
        builder.append(markup.substr(at, stop - at));
        if (markup[stop] == '\n') builder.append("\n");
        else applyTag(builder, readTag(markup.substr(stop + 1, close - stop - 1)));
        at = (markup[stop] == '\n' ? stop : close) + 1;
    }
    return builder.take();
}

void RichTextLabel::setText(std::string markup) {
    markup_ = std::move(markup);
    runs_ = parse(markup_);
    // plainText_ must stay the runs' texts joined in order, because run positions are found by
    // adding up run lengths.
    plainText_.clear();
    for (const auto& run : runs_) plainText_ += run.text;
    setNeedsDisplay();
}

void RichTextLabel::setFont(const Font& font) {
    font_ = font;
    setNeedsDisplay();
}

void RichTextLabel::setTextColor(const Color& color) {
    textColor_ = color;
    setNeedsDisplay();
}

void RichTextLabel::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void RichTextLabel::setLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    setNeedsDisplay();
}

AttributedString RichTextLabel::attributedText() const {
    TextAttributes base;
    base.font = font_;
    base.color = textColor_;
    base.paragraph = ParagraphStyle{lineSpacing_, 0, alignment_, LineBreakMode::WordWrap};
    AttributedString out(plainText_, base);
    std::size_t at = 0;
    for (const auto& run : runs_) {
        // Counted in UTF-16 units, not bytes: a run "é" may take two bytes but moves the position
        // by 1.
        const std::size_t length = pf::utf16Length(run.text);
        TextAttributes a;
        if (run.size) a.font = font_.withSize(*run.size);
        a.color = run.color;
        a.link = run.link;
        out.addAttributes(a, at, length);
        at += length;
    }
    return out;
}

TextLayout RichTextLabel::layoutAt(double width, double height) const {
    TextLayoutOptions o;
    o.width = width;
    o.maxHeight = height;
    o.alignment = alignment_;
    o.lineSpacing = lineSpacing_;
    return TextMetrics::layout(attributedText(), o);
}

Size RichTextLabel::optimumSize() const { return layoutAt(bounds().width(), 0).size; }

Size RichTextLabel::sizeThatFits(Size size) const { return layoutAt(size.width, 0).size; }

std::vector<TextLine> RichTextLabel::lines() const { return layoutAt(bounds().width(), 0).lines; }

std::vector<TextLine> RichTextLabel::visibleLines() const {
    std::vector<TextLine> cut = twoLineCut();
    if (cut.empty()) return layoutAt(bounds().width(), bounds().height()).lines;
    // The cut lines come from a layout without a height limit, so the limit is applied here.
    std::erase_if(cut, [&](const TextLine& line) { return !fitsHeight(line, bounds().height()); });
    return cut;
}

std::vector<TextLine> RichTextLabel::twoLineCut() const {
    // An empty result tells visibleLines that no cut applies. lineHeights() is above 0 only when
    // the text has at least lineNum lines, so shorter texts are left uncut.
    if (!isTrunct || lineHeights() <= 0) return {};
    const std::vector<TextLine> all = lines();
    if (all.size() < 2) return {};
    return {all[0], cutLine(all[1], all.size() > 2)};
}

// The line's longest start that fits the width less the inset once "…" follows it; a reader
// sees the mark whenever text is left out.
TextLine RichTextLabel::cutLine(const TextLine& line, bool more) const {
    const double width = bounds().width() - kTruncationInset;
    // With bounds 100 wide the limit is 90: a last line of 85 stays as it is, but the same line
    // with text after it goes on to get the mark.
    if (!more && line.width <= width) return line;
    // Holds the end of each character, so ends[n - 1] is the length of the first n characters and
    // no surrogate pair is split.
    const std::vector<std::size_t> ends = pf::utf16Boundaries(line.text);
    const auto prefix = [&](std::size_t n) {
        TextLine cut = line;
        cut.ellipsized = true;
        cut.utf16Length = n == 0 ? 0 : ends[n - 1];
        return cut;
    };
    TextLine cut = prefix(longestFit(ends.size(), [&](std::size_t n) {
        // Each candidate is marked as ellipsized, so attributedLine adds the mark and its width
        // counts in the test.
        return oneLineWidth(attributedLine(prefix(n))) <= width;
    }));
    const AttributedString shown = attributedLine(cut);
    // Only the text gains the mark; utf16Length still counts the source characters alone, and
    // indexAtOffset relies on that difference to stop before the mark.
    cut.text = shown.text();
    cut.width = oneLineWidth(shown);
    // The shortened line has to be placed again: at width 80 in bounds of 100 it starts at 10 when
    // centred and at 20 when set right.
    cut.x = alignedOffset(bounds().width(), cut.width, alignment_);
    return cut;
}

AttributedString RichTextLabel::attributedLine(const TextLine& line) const {
    const AttributedString text = attributedText();
    AttributedString out = slice(text, line.utf16Start, line.utf16Length);
    if (!line.ellipsized) return out;
    // The mark takes the look of the character it follows.
    const std::size_t last = line.utf16Start + (line.utf16Length == 0 ? 0 : line.utf16Length - 1);
    // When no character is kept, last is the line's own start, so the mark looks like the first
    // character left out.
    out.append(AttributedString(kMark, text.attributesAt(last)));
    return out;
}

double RichTextLabel::lineHeights() const {
    if (lineNum <= 0) return 0;
    const std::vector<TextLine> all = lines();
    if (all.size() < static_cast<std::size_t>(lineNum)) return 0;
    // A line's height is its ascent and descent; one family scales its leading with the size.
    const FontMetrics m = TextMetrics::metrics(font_);
    const double withLeading = m.lineHeight / (m.ascender - m.descender);
    double sum = lineSpacing_ * (lineNum - 1);
    for (int i = 0; i < lineNum; ++i) sum += all[static_cast<std::size_t>(i)].height * withLeading;
    return roundUpPoints(sum);
}

void RichTextLabel::rejustHeight() {
    const double heights = lineHeights();
    Rect f = frame();
    // Both heights are laid out at the current width, so the width must be set before this call.
    f.size.height = std::trunc(heights) != 0 ? heights : optimumSize().height;
    setFrame(f);
}

double RichTextLabel::widthOfRange(std::size_t utf16Start, std::size_t utf16Length) const {
    if (utf16Length == 0) return 0;
    // The range is laid out on its own; if it holds a line break, only its first line is measured.
    const TextLayout layout = TextMetrics::layout(slice(attributedText(), utf16Start, utf16Length), {});
    return layout.lines.empty() ? 0 : layout.lines.front().width;
}

// The UTF-16 index of the character under an offset from the line's start, or npos past its end.
std::size_t RichTextLabel::indexAtOffset(const TextLine& line, double x) const {
    std::size_t previous = 0;
    for (std::size_t end : pf::utf16Boundaries(line.text)) {
        if (end > line.utf16Length) break;  // the mark of a cut line shows no character
        // Widths run from the line's start to each character's end, and the first beyond x is the
        // hit: with ends at 10, 18 and 25, x = 12 gives the second character.
        if (x < widthOfRange(line.utf16Start, end)) return line.utf16Start + previous;
        previous = end;
    }
    return std::string::npos;
}

std::optional<std::string> RichTextLabel::linkAtIndex(std::size_t utf16Index) const {
    std::size_t at = 0;
    for (const auto& run : runs_) {
        at += pf::utf16Length(run.text);
        // A run stops just before the new position: with lengths 3 and 4, index 3 belongs to the
        // second run.
        if (utf16Index < at) return run.link;
    }
    return std::nullopt;
}

std::optional<std::string> RichTextLabel::linkAt(Point p) const {
    for (const auto& line : visibleLines()) {
        // A line owns its top edge but not its bottom one, so a point where two lines meet counts
        // for the lower.
        if (p.y < line.y || p.y >= line.y + line.height || p.x < line.x) continue;
        const std::size_t index = indexAtOffset(line, p.x - line.x);
        return index == std::string::npos ? std::nullopt : linkAtIndex(index);
    }
    return std::nullopt;
}

std::optional<Point> RichTextLabel::pointOfLink(const std::string& address) const {
    std::size_t start = 0;
    for (const auto& run : runs_) {
        if (run.link == address && run.text.find_first_not_of('\n') != std::string::npos) {
            // Leading line breaks show nothing to tap. Each is one byte and one UTF-16 unit, so
            // the byte offset can be added as it is.
            start += run.text.find_first_not_of('\n');
            break;
        }
        start += pf::utf16Length(run.text);
    }
    for (const auto& line : visibleLines()) {
        // Without a matching link, start has reached the text's full length and lies in no line. A
        // link in the part cut away is likewise not found.
        if (start < line.utf16Start || start >= line.utf16Start + line.utf16Length) continue;
        const std::size_t offset = start - line.utf16Start;
        // The end of the character at offset; x is then midway between its edges, so widths of 30
        // and 38 give 34.
        const std::size_t next = pf::utf16Boundaries(pf::utf16Substr(line.text, offset)).front() + offset;
        const double x = (widthOfRange(line.utf16Start, offset) + widthOfRange(line.utf16Start, next)) / 2;
        return Point{line.x + x, line.y + line.height / 2};
    }
    return std::nullopt;
}

void RichTextLabel::touchesEnded(const TouchSet& touches, const Event& event) {
    const std::optional<std::string> link = touches.empty() ? std::nullopt : linkAt(touches.front()->locationInView(this));
    // The locked pointer keeps the delegate alive during the call. Without a delegate or a link
    // the touch takes the base class's way.
    auto target = delegate.lock();
    if (!link || !target) {
        View::touchesEnded(touches, event);
        return;
    }
    target->richTextLabel_didSelectLinkWithURL(*this, *link);
}

std::vector<std::string> RichTextLabel::texts() const {
    if (plainText_.empty()) return {};
    return {plainText_};
}

pf::Value RichTextLabel::inspect() const {
    pf::Value out = View::inspect();
    out.set("text", plainText_);
    out.set("markup", markup_);
    out.set("textColor", static_cast<long long>(textColor_.rgbHex()));
    out.set("fontSize", font_.pointSize());
    out.set("lineSpacing", lineSpacing_);
    return out;
}

std::shared_ptr<View> RichTextLabel::clone() const {
    auto copy = std::make_shared<RichTextLabel>();
    copyPropertiesTo(*copy);
    // Fields are copied directly, so the markup is not parsed again; a field added to the class
    // must be added here too. The copy reports to the same delegate.
    copy->markup_ = markup_;
    copy->runs_ = runs_;
    copy->plainText_ = plainText_;
    copy->font_ = font_;
    copy->textColor_ = textColor_;
    copy->alignment_ = alignment_;
    copy->lineSpacing_ = lineSpacing_;
    copy->lineNum = lineNum;
    copy->isTrunct = isTrunct;
    copy->delegate = delegate;
    return copy;
}

bool tapLink(RichTextLabel& label, const std::string& address) {
    const std::optional<Point> p = label.pointOfLink(address);
    if (!p) return false;
    tapAt(rootOf(label), label.convertPointTo(*p, nullptr));
    // True means that a tap was sent, not that the delegate heard of it.
    return true;
}

std::string cutToWidth(std::string_view text, const Font& font, double width, std::string_view mark) {
    if (exactWidth(text, font) <= width) return std::string(text);
    const std::vector<std::size_t> ends = pf::utf16Boundaries(text);
    const auto prefix = [&](std::size_t n) {
        return (n == 0 ? std::string() : pf::utf16Substr(text, 0, ends[n - 1])) + std::string(mark);
    };
    // Each candidate includes the mark. If even the mark alone is too wide, it is still returned,
    // because the search does not test 0.
    return prefix(longestFit(ends.size(), [&](std::size_t n) { return exactWidth(prefix(n), font) <= width; }));
}

}  // namespace pf::ui
