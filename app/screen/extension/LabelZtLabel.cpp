/*
 * Builds labels in two layers: getLabelWithText passes its arguments to makeLabel and then adjusts
 * only the line breaking, so a change to the basic look belongs in makeLabel. Spacing is a
 * separate, later step: it reads the text the label holds at that moment and puts an attributed
 * text with the new style in its place.
 */
#include "app/screen/extension/LabelZtLabel.h"

#include "platform/ui/Label.h"

namespace LabelZtLabel {

std::shared_ptr<pf::ui::Label> makeLabel(const std::string& text, const pf::ui::Rect& frame, double fontSize,
                                         const pf::ui::Color& textColor, pf::ui::TextAlignment alignment,
                                         pf::ui::View* parent) {
    auto label = std::make_shared<pf::ui::Label>(frame);
    label->setBackgroundColor(pf::ui::Color::clear());
    label->setText(text);
    label->textColor = textColor;
    label->textAlignment = alignment;
    label->setFont(pf::ui::Font::systemFont(fontSize));
    if (parent) parent->addSubview(label);
    return label;
}

std::shared_ptr<pf::ui::Label> getLabelWithText(const std::string& text, pf::ui::View* addToView,
                                                const pf::ui::Rect& borderFrame, double font_size,
                                                const pf::ui::Color& textColor, pf::ui::TextAlignment aligment) {
    auto label = makeLabel(text, borderFrame, font_size, textColor, aligment, addToView);
    // "a\nb" gets word wrapping and 0 lines, which stands for no limit; "ab" leaves both fields as
    // makeLabel left them.
    if (text.find('\n') != std::string::npos) {
        label->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
        label->numberOfLines = 0;
    }
    return label;
}

void setLabelSpeceWithLine(pf::ui::Label* label, double lineSpacing, double paragraphSpacing) {
    if (!label || label->text().empty()) return;
    pf::ui::AttributedString text(label->text());
    pf::ui::ParagraphStyle style;
    style.lineSpacing = lineSpacing;
    style.paragraphSpacing = paragraphSpacing;
    text.setParagraphStyle(style);
    label->setAttributedText(std::move(text));
    // Sizing comes last, so that it measures the text with its new spacing.
    label->sizeToFit();
}

}  // namespace LabelZtLabel
