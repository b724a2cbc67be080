#pragma once
// A label: plain or attributed text measured and drawn through TextMetrics.
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace pf::ui {

class Label : public View {
public:
    explicit Label(Rect frame = {});
    std::string className() const override { return "Label"; }

    // Setting plain text drops attributed text; setting attributed text sets the plain text too.
    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributedText_; }
    void setAttributedText(std::optional<AttributedString> text);

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    Color textColor = Color::black();
    std::optional<Color> highlightedTextColor;
    bool highlighted = false;
    bool enabled = true;
    TextAlignment textAlignment = TextAlignment::Left;
    int numberOfLines = 1;  // 0: any
    LineBreakMode lineBreakMode = LineBreakMode::TailTruncation;
    std::optional<Color> shadowColor;
    Size shadowOffset{0, -1};
    bool adjustsFontSizeToFitWidth = false;

    // The colour the text is drawn in now.
    Color currentTextColor() const;

    // The text's lines as laid out in `bounds` (what is drawn): whole lines under the height, and
    // at least the first line of a text however short the bounds. It holds until the label is
    // changed or asked for the lines in other bounds.
    const TextLayout& textLayout(const Rect& bounds) const;
    // Where the text sits in the bounds: vertically centred, its height from the lines kept (taller
    // than the bounds when only the first line is kept in a shorter label).
    virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
    // Called by the renderer; overrides may inset the rect and call the base.
    virtual void drawTextInRect(const Rect& rect);
    void drawRect(const Rect& rect) override { drawTextInRect(rect); }

    // The fitting size for numberOfLines within size.width (0: no width limit).
    Size sizeThatFits(Size size) const override;

    std::vector<std::string> texts() const override;
    pf::Value inspect() const override;
    std::shared_ptr<View> clone() const override;

protected:
    void copyLabelPropertiesTo(Label& copy) const;
    TextLayoutOptions layoutOptions(double width, double height, int lines) const;

private:
    // The lines in bounds of that size, kept with what else shapes them (the text and the font
    // drop it when set): a drawn screen asks for each label's layout more than once a frame, and
    // frame after frame, while its text and size rarely change.
    struct KeptLayout {
        Size size;
        int lines = 0;
        LineBreakMode lineBreakMode = LineBreakMode::TailTruncation;
        TextAlignment alignment = TextAlignment::Left;
        TextLayout layout;
        bool fits(Size s, int n, LineBreakMode m, TextAlignment a) const {
            return size == s && lines == n && lineBreakMode == m && alignment == a;
        }
    };

    TextLayout measure(const TextLayoutOptions& options) const;
    const TextLayout& layoutInBounds(const Rect& bounds, int lines) const;
    TextLayout measureInBounds(const Rect& bounds, int lines) const;

    std::string text_;
    std::optional<AttributedString> attributedText_;
    Font font_ = Font::defaultLabelFont();
    mutable std::optional<KeptLayout> kept_;
};

}  // namespace pf::ui
