#pragma once
// Pieces the exercise screens' layout builders share: a view of the layout placed in its parent,
// the centred white labels of the score panels, and the percent sign beside their numbers.
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutLoad.h"

namespace answer_ui {

template <class T>
std::shared_ptr<T> place(pf::ui::LayoutLoad& load, pf::ui::View& parent, pf::ui::Rect frame) {
    auto view = load.make<T>(frame);
    parent.addSubview(view);
    return view;
}

inline std::shared_ptr<pf::ui::Label> whiteLabel(pf::ui::LayoutLoad& load, pf::ui::View& parent, pf::ui::Rect frame,
                                                 double size, const char* text = nullptr) {
    auto label = place<pf::ui::Label>(load, parent, frame);
    label->textColor = pf::ui::Color::whiteColor();
    label->setFont(pf::ui::Font::systemFont(size));
    label->textAlignment = pf::ui::TextAlignment::Center;
    if (text) label->setText(std::string(text));
    return label;
}

// The sign stands right after the centred number, whatever its width: at a fixed place it stood
// far from a short number ("8    %"). Both labels lie in one parent; the sign is left-aligned.
inline void keepSignAfterNumber(const pf::ui::Label& number, pf::ui::Label& sign) {
    pf::ui::Rect at = sign.frame();
    at.origin.x = number.center().x + number.sizeThatFits({0, 0}).width / 2 + 2;
    sign.setFrame(at);
}

}  // namespace answer_ui
