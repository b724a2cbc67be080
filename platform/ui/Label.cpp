/*
 * Measures a label's plain or attributed text through TextMetrics and holds the latest in-bounds
 * result in kept_. textLayout() and textRectForBounds() share that result through
 * layoutInBounds(), which measures again when the size, line count, break mode or alignment
 * differs, while sizeThatFits() measures afresh. The text and the font are not part of that
 * comparison, so code that changes them must drop kept_ itself, as the setters do. There is one
 * slot: a request with other bounds or lines overwrites the layout an earlier reference points to.
 */
#include "platform/ui/Label.h"

#include <cmath>

namespace pf::ui {

Label::Label(Rect frame) : View(frame) {
    userInteractionEnabled = false;
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    attributedText_.reset();
    kept_.reset();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    // Read before the argument is moved from on the next line. Passing no attributed text empties
    // the plain text too; it does not bring back an earlier string.
    text_ = text ? text->text() : std::string();
    attributedText_ = std::move(text);
    kept_.reset();
    setNeedsDisplay();
}

void Label::setFont(const Font& font) {
    font_ = font;
    kept_.reset();
    setNeedsDisplay();
}

Color Label::currentTextColor() const {
    if (highlighted && highlightedTextColor) return *highlightedTextColor;
    return textColor;
}

TextLayoutOptions Label::layoutOptions(double width, double height, int lines) const {
    TextLayoutOptions o;
    o.width = width;
    o.maxHeight = height;
    o.numberOfLines = lines;
    o.lineBreakMode = lineBreakMode;
    o.alignment = textAlignment;
    if (attributedText_) {
        // Only the two spacings come from the attributed text; alignment and break mode stay the
        // label's own.
        ParagraphStyle style = attributedText_->paragraphStyle();
        o.lineSpacing = style.lineSpacing;
        o.paragraphSpacing = style.paragraphSpacing;
    }
    return o;
}

TextLayout Label::measure(const TextLayoutOptions& options) const {
    if (!attributedText_) return TextMetrics::layout(text_, font_, options);
    // Ranges without a font take the label's font, as the platform does.
    AttributedString text(attributedText_->text());
    // The order decides which font wins: the label's font covers the whole copy first, then the
    // original spans go over it. The stored attributed text is left as it was set.
    TextAttributes base;
    base.font = font_;
    text.addAttributes(base, 0, text.length());
    for (const auto& s : attributedText_->spans()) text.addAttributes(s.attributes, s.location, s.length);
    return TextMetrics::layout(text, options);
}

const TextLayout& Label::layoutInBounds(const Rect& bounds, int lines) const {
    // The bounds' origin plays no part, so a label that only moves keeps its layout.
    if (!kept_ || !kept_->fits(bounds.size, lines, lineBreakMode, textAlignment))
        kept_ = KeptLayout{bounds.size, lines, lineBreakMode, textAlignment, measureInBounds(bounds, lines)};
    return kept_->layout;
}

TextLayout Label::measureInBounds(const Rect& bounds, int lines) const {
    TextLayout layout = measure(layoutOptions(bounds.width(), bounds.height(), lines));
    // No lines with a total of zero means there is no text; no lines with a larger total means the
    // height was too small for the first one.
    if (!layout.lines.empty() || layout.totalLines == 0) return layout;
    // A label shorter than its first line still shows that line: laid out as if exactly one line
    // high (so a longer text keeps its ellipsis), then centred over the bounds, standing out of them.
    double firstLine = measure(layoutOptions(bounds.width(), 0, lines)).lines.front().height;
    return measure(layoutOptions(bounds.width(), std::ceil(firstLine), lines));
}

const TextLayout& Label::textLayout(const Rect& bounds) const {
    return layoutInBounds(bounds, numberOfLines);
}

Rect Label::textRectForBounds(const Rect& bounds, int lines) const {
    Size s = layoutInBounds(bounds, lines).size;
    // With bounds 40 high and text 20 high the offset is 10; with bounds 10 high and a line of 18
    // it is -4, so the text stands out equally above and below.
    return Rect(bounds.x(), bounds.y() + (bounds.height() - s.height) / 2, bounds.width(), s.height);
}

void Label::drawTextInRect(const Rect&) {}

Size Label::sizeThatFits(Size size) const {
    // A height of 0 sets no limit, so the answer does not depend on the label's present height.
    return measure(layoutOptions(size.width, 0, numberOfLines)).size;
}

std::vector<std::string> Label::texts() const {
    if (text_.empty()) return {};
    return {text_};
}

pf::Value Label::inspect() const {
    pf::Value out = View::inspect();
    out.set("text", text_);
    out.set("textColor", static_cast<long long>(currentTextColor().rgbHex()));
    out.set("fontSize", font_.pointSize());
    out.set("numberOfLines", numberOfLines);
    return out;
}

void Label::copyLabelPropertiesTo(Label& copy) const {
    copyPropertiesTo(copy);
    copy.text_ = text_;
    copy.attributedText_ = attributedText_;
    copy.font_ = font_;
    // The fields above are written directly, past the setters, so a layout the copy already held
    // has to be dropped here.
    copy.kept_.reset();
    copy.textColor = textColor;
    copy.highlightedTextColor = highlightedTextColor;
    copy.highlighted = highlighted;
    copy.enabled = enabled;
    copy.textAlignment = textAlignment;
    copy.numberOfLines = numberOfLines;
    copy.lineBreakMode = lineBreakMode;
    copy.shadowColor = shadowColor;
    copy.shadowOffset = shadowOffset;
    copy.adjustsFontSizeToFitWidth = adjustsFontSizeToFitWidth;
}

std::shared_ptr<View> Label::clone() const {
    auto copy = std::make_shared<Label>();
    copyLabelPropertiesTo(*copy);
    return copy;
}

}  // namespace pf::ui
