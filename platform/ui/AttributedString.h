#pragma once
// Text with attributes over UTF-16 ranges, as screens build it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace pf::ui {

enum class LineBreakMode { WordWrap, CharWrap, Clip, HeadTruncation, TailTruncation, MiddleTruncation };
enum class TextAlignment { Left, Center, Right, Justified, Natural };

struct ParagraphStyle {
    double lineSpacing = 0;       // added between lines; negative pulls them together
    double paragraphSpacing = 0;  // added after each paragraph but the last
    TextAlignment alignment = TextAlignment::Left;
    LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
    friend bool operator==(const ParagraphStyle&, const ParagraphStyle&) = default;
};

// Unset members leave the text's earlier attributes in force.
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<bool> underline;
    std::optional<ParagraphStyle> paragraph;
    std::optional<std::string> link;

    // Members set in `over` replace this one's.
    TextAttributes mergedWith(const TextAttributes& over) const;
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

class AttributedString {
public:
    struct Span {
        std::size_t location = 0;  // UTF-16 units
        std::size_t length = 0;
        TextAttributes attributes;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});

    const std::string& text() const { return text_; }
    std::size_t length() const;  // UTF-16 units
    bool empty() const { return text_.empty(); }

    // Later spans win over earlier ones where they overlap; a range past the end is clipped.
    void addAttributes(const TextAttributes& attributes, std::size_t location, std::size_t length);
    void setFont(const Font& font, std::size_t location, std::size_t length);
    void setColor(const Color& color, std::size_t location, std::size_t length);
    void setParagraphStyle(const ParagraphStyle& style);  // the whole text
    void append(const AttributedString& other);

    const std::vector<Span>& spans() const { return spans_; }
    TextAttributes attributesAt(std::size_t utf16Index) const;
    // The paragraph style in force at the start of the text, or the default one.
    ParagraphStyle paragraphStyle() const;
    // A deterministic text describing text and attributes, for measurement caches.
    std::string cacheKey() const;

private:
    std::string text_;
    std::vector<Span> spans_;
};

}  // namespace pf::ui
