#pragma once
// A label showing light markup: <font size=N color='#rrggbb'>…</font> (quotes optional),
// <a href=…>…</a>, and line breaks as "<br>", "<br/>" or "\n". Other tags are dropped, their
// text kept. The text is laid out from the top of the bounds at the label's width; only the
// lines that fit the height are drawn, without an ellipsis, unless the two-line cut is asked for.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

namespace pf::ui {

class RichTextLabel;

class RichTextLabelDelegate {
public:
    virtual ~RichTextLabelDelegate() = default;
    virtual void richTextLabel_didSelectLinkWithURL(RichTextLabel& label, const std::string& address) = 0;
};

// A stretch of text with the same markup; unset members take the label's font size and colour.
struct RichTextRun {
    std::string text;
    std::optional<Color> color;
    std::optional<double> size;
    std::optional<std::string> link;
    friend bool operator==(const RichTextRun&, const RichTextRun&) = default;
};

class RichTextLabel : public View {
public:
    static constexpr double kDefaultLineSpacing = 3;

    explicit RichTextLabel(Rect frame = {});
    std::string className() const override { return "RichTextLabel"; }

    static std::vector<RichTextRun> parse(std::string_view markup);

    const std::string& text() const { return markup_; }  // the markup as set
    void setText(std::string markup);
    const std::vector<RichTextRun>& runs() const { return runs_; }
    const std::string& plainText() const { return plainText_; }

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing);  // negative pulls the lines together

    // The whole text laid out at the label's width.
    Size optimumSize() const;
    Size sizeThatFits(Size size) const override;
    // All the lines at the label's width, and those drawn (the ones that fit the height, after
    // the two-line cut). The renderer paints exactly the drawn lines.
    std::vector<TextLine> lines() const;
    std::vector<TextLine> visibleLines() const;
    // A drawn line's text with its runs' attributes, the "…" of a cut line included.
    AttributedString attributedLine(const TextLine& line) const;

    // With at least lineNum lines at the label's width: their heights with each font's leading,
    // plus the spacing between them, rounded up. Otherwise 0.
    int lineNum = 0;
    double lineHeights() const;
    // The measuring call of the row height calculators; the same value as lineHeights().
    double getlineHeights() const { return lineHeights(); }
    // The height becomes lineHeights when that has a whole part, else the optimum height.
    void rejustHeight();

    // With lineHeights above 0 and more than one line, only the first line and the second, cut
    // with "…" to the width less kTruncationInset, are drawn. The second line keeps its own end
    // when it fits and nothing follows it.
    static constexpr double kTruncationInset = 10;
    bool isTrunct = false;

    // The text with the runs' fonts, colours and links over the label's font and colour.
    AttributedString attributedText() const;
    // The link shown at a point of the bounds, if any.
    std::optional<std::string> linkAt(Point p) const;
    // The middle of the first character of the first link to `address`, if one is laid out.
    std::optional<Point> pointOfLink(const std::string& address) const;

    std::weak_ptr<RichTextLabelDelegate> delegate;

    void touchesEnded(const TouchSet& touches, const Event& event) override;

    std::vector<std::string> texts() const override;
    pf::Value inspect() const override;
    std::shared_ptr<View> clone() const override;

private:
    TextLayout layoutAt(double width, double height) const;
    double widthOfRange(std::size_t utf16Start, std::size_t utf16Length) const;
    std::size_t indexAtOffset(const TextLine& line, double x) const;
    std::optional<std::string> linkAtIndex(std::size_t utf16Index) const;
    std::vector<TextLine> twoLineCut() const;
    TextLine cutLine(const TextLine& line, bool more) const;

    std::string markup_;
    std::vector<RichTextRun> runs_;
    std::string plainText_;
    Font font_ = Font::defaultLabelFont();
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    double lineSpacing_ = kDefaultLineSpacing;
};

// Taps the label where its link to `address` is drawn, through hit-testing as a finger would;
// false when no such link is laid out.
bool tapLink(RichTextLabel& label, const std::string& address);

// The longest start of `text`, cut between characters, that fits `width` in `font` on one line
// once `mark` is appended; the text itself when it fits whole.
std::string cutToWidth(std::string_view text, const Font& font, double width, std::string_view mark = "");

}  // namespace pf::ui
