/*
 * Keeps UTF-8 text together with a growing list of attribute spans counted in UTF-16 units. The
 * setters for one attribute go through addAttributes, which clips the range and adds a span
 * without changing earlier ones. Overlaps are settled on reading, by merging the covering spans in
 * the order they were added.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>
#include <cstdio>

#include "platform/foundation/Utf8.h"

namespace pf::ui {

TextAttributes TextAttributes::mergedWith(const TextAttributes& over) const {
    TextAttributes out = *this;
    if (over.font) out.font = over.font;
    if (over.color) out.color = over.color;
    if (over.underline) out.underline = over.underline;
    if (over.paragraph) out.paragraph = over.paragraph;
    if (over.link) out.link = over.link;
    return out;
}

AttributedString::AttributedString(std::string text, TextAttributes attributes) : text_(std::move(text)) {
    if (!(attributes == TextAttributes{})) spans_.push_back({0, length(), std::move(attributes)});
}

std::size_t AttributedString::length() const { return pf::utf16Length(text_); }

void AttributedString::addAttributes(const TextAttributes& attributes, std::size_t location, std::size_t len) {
    std::size_t total = length();
    if (location >= total) return;
    // Comparing len with what is left avoids a sum that could overflow: in a text of 10 units,
    // location 7 with len 5 is stored as 7,3.
    spans_.push_back({location, std::min(len, total - location), attributes});
}

void AttributedString::setFont(const Font& font, std::size_t location, std::size_t len) {
    TextAttributes a;
    a.font = font;
    addAttributes(a, location, len);
}

void AttributedString::setColor(const Color& color, std::size_t location, std::size_t len) {
    TextAttributes a;
    a.color = color;
    addAttributes(a, location, len);
}

void AttributedString::setParagraphStyle(const ParagraphStyle& style) {
    TextAttributes a;
    a.paragraph = style;
    addAttributes(a, 0, length());
}

void AttributedString::append(const AttributedString& other) {
    // Taken before the text grows: a span at 2, appended to 10 units, lands at 12.
    std::size_t offset = length();
    text_ += other.text_;
    for (Span s : other.spans_) {
        s.location += offset;
        spans_.push_back(std::move(s));
    }
}

TextAttributes AttributedString::attributesAt(std::size_t index) const {
    // An index that no span covers, such as one past the end, comes back with nothing set.
    TextAttributes out;
    for (const auto& s : spans_)
        if (index >= s.location && index < s.location + s.length) out = out.mergedWith(s.attributes);
    return out;
}

ParagraphStyle AttributedString::paragraphStyle() const {
    return attributesAt(0).paragraph.value_or(ParagraphStyle{});
}

// Spans are written in list order, so the same look built in another order gives another key.
// Colour and link are left out: strings that differ in them alone share a key.
std::string AttributedString::cacheKey() const {
    std::string key = text_;
    char buffer[160];
    for (const auto& s : spans_) {
        const auto& a = s.attributes;
        std::snprintf(buffer, sizeof buffer, "|%zu,%zu", s.location, s.length);
        key += buffer;
        if (a.font) key += "f" + a.font->key();
        if (a.paragraph) {
            const auto& p = *a.paragraph;
            std::snprintf(buffer, sizeof buffer, "p%.3f,%.3f,%d,%d", p.lineSpacing, p.paragraphSpacing,
                          static_cast<int>(p.alignment), static_cast<int>(p.lineBreakMode));
            key += buffer;
        }
        if (a.underline) key += *a.underline ? "u" : "n";
    }
    return key;
}

}  // namespace pf::ui
