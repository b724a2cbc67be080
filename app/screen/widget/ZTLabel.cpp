/*
 * Copies the look of an ordinary label and works out where its extra line goes. Drawing runs the
 * base class first, then asks lineRectForRect for the geometry and records the result in
 * lastDrawnLine_. The line settings are plain members read at each drawing, so a change shows in
 * the record only after the next drawTextInRect.
 */
#include "app/screen/widget/ZTLabel.h"

#include "platform/ui/TextMetrics.h"

std::shared_ptr<ZTLabel> ZTLabel::initFromUILabel(const pf::ui::Label& source, std::int32_t lineType,
                                                  const pf::ui::Color& color, double height) {
    auto label = std::make_shared<ZTLabel>();
    // Attributed text takes precedence; the plain text is copied only when the source has none.
    if (source.attributedText())
        label->setAttributedText(source.attributedText());
    else
        label->setText(source.text());
    label->setFont(source.font());
    label->textColor = source.textColor;
    label->highlightedTextColor = source.highlightedTextColor;
    label->highlighted = source.highlighted;
    label->enabled = source.enabled;
    label->textAlignment = source.textAlignment;
    label->numberOfLines = source.numberOfLines;
    label->lineBreakMode = source.lineBreakMode;
    label->shadowColor = source.shadowColor;
    label->shadowOffset = source.shadowOffset;
    label->adjustsFontSizeToFitWidth = source.adjustsFontSizeToFitWidth;
    label->setFrame(source.frame());
    label->setlineType(lineType, color, height);
    return label;
}

void ZTLabel::setlineType(std::int32_t type, const pf::ui::Color& color, double height) {
    lineType = type;
    lineColor = color;
    lineHeight = height;
}

std::optional<pf::ui::Rect> ZTLabel::lineRectForRect(const pf::ui::Rect& rect) const {
    if (lineType == 0) return std::nullopt;
    // The text is measured as one line, even if the label wraps it. For a width of 40 in a
    // rectangle 100 wide, x is 0, 30 when centred and 60 when right-aligned; a text wider than the
    // rectangle gives a negative x in the last two cases.
    const double width = pf::ui::TextMetrics::widthOf(text(), font());
    double x = 0;
    if (textAlignment == pf::ui::TextAlignment::Right)
        x = rect.size.width - width;
    else if (textAlignment == pf::ui::TextAlignment::Center)
        x = (rect.size.width - width) / 2;
    // For a height of 20, type 3 gives y 18, type 2 gives 10 and other non-zero types keep 2.
    double y = 2;
    if (lineType == 3)
        y = rect.size.height - 2;
    else if (lineType == 2)
        y = rect.size.height / 2;
    return pf::ui::Rect{x, y, width, lineHeight};
}

void ZTLabel::drawTextInRect(const pf::ui::Rect& rect) {
    pf::ui::Label::drawTextInRect(rect);
    std::optional<pf::ui::Rect> line = lineRectForRect(rect);
    if (!line) {
        // Clears the earlier record, so that lastDrawnLine does not report a line from before the
        // type became 0.
        lastDrawnLine_.reset();
        return;
    }
    // Only a colour of red, green, blue and alpha components sets the fill (made opaque); a
    // pattern colour has no such components and leaves the context's fill as it was.
    std::optional<pf::ui::Color> fill;
    if (!lineColor.pattern) fill = pf::ui::Color::rgba(lineColor.r, lineColor.g, lineColor.b, 1);
    lastDrawnLine_ = DrawnLine{*line, fill};
}
