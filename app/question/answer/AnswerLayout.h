#pragma once
// Pieces the exercise screens' layout builders share: a view of the layout placed in its parent,
// and the centred white labels of the score panels.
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

}  // namespace answer_ui
