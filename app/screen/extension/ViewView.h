#pragma once
// Class searches through a view tree, and clearing a view of its subviews.
#include "platform/ui/View.h"

namespace ViewView {

// The view itself when it is a T (or a subclass); else the first T found depth first, each
// subview searched whole before the next; null when none.
template <typename T>
T* descendantOrSelfWithClass(pf::ui::View* view) {
    if (!view) return nullptr;
    if (auto* match = dynamic_cast<T*>(view)) return match;
    for (const auto& child : view->subviews())
        if (T* match = descendantOrSelfWithClass<T>(child.get())) return match;
    return nullptr;
}

// The view itself when it is a T; else the nearest superview that is; null when none.
template <typename T>
T* ancestorOrSelfWithClass(pf::ui::View* view) {
    for (pf::ui::View* v = view; v; v = v->superview())
        if (auto* match = dynamic_cast<T*>(v)) return match;
    return nullptr;
}

// Removes the last remaining subview until none is left.
void removeAllSubviews(pf::ui::View* view);

}  // namespace ViewView
