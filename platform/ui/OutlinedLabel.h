#pragma once
// A label whose text the renderer draws with an outline around every glyph (a subtitle line that
// stays readable on any picture). Only plain text is outlined; attributed text draws as a label's.
#include <string>

#include "platform/ui/Label.h"

namespace pf::ui {

class OutlinedLabel : public Label {
public:
    using Label::Label;
    std::string className() const override { return "OutlinedLabel"; }

    double outlineWidth = 1;
    Color outlineColor = Color::black();
};

}  // namespace pf::ui
