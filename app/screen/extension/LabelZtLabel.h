#pragma once
// Label conveniences: a ready label in one call, and line and paragraph spacing over a label's
// whole text.
#include <memory>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace pf::ui {
class Label;
class View;
}  // namespace pf::ui

namespace LabelZtLabel {

// The one way a plain label is made: clear background, the text in the colour and alignment, the
// system font of the size; added to the parent when one is given.
std::shared_ptr<pf::ui::Label> makeLabel(const std::string& text, const pf::ui::Rect& frame, double fontSize,
                                         const pf::ui::Color& textColor, pf::ui::TextAlignment alignment,
                                         pf::ui::View* parent);
// Clear background and the system font of the size; a text with a line break wraps by words
// over any number of lines, other texts keep one line.
std::shared_ptr<pf::ui::Label> getLabelWithText(const std::string& text, pf::ui::View* addToView,
                                                const pf::ui::Rect& borderFrame, double font_size,
                                                const pf::ui::Color& textColor, pf::ui::TextAlignment aligment);
// The text with one paragraph style of these spacings, then sized to fit; an empty text changes
// nothing.
void setLabelSpeceWithLine(pf::ui::Label* label, double lineSpacing, double paragraphSpacing);

}  // namespace LabelZtLabel
