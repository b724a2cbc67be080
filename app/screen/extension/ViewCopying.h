#pragma once
// Copies of views: a separate view of the same class with everything the view class copies (for a
// label its frame, text, font, colours and alignment) and copies of its subviews, in no superview.
#include <memory>

#include "platform/ui/View.h"

namespace ViewCopying {

inline std::shared_ptr<pf::ui::View> copyWithZone(const pf::ui::View* view) {
    return view ? view->clone() : nullptr;
}

// The copy as the class of the original.
template <typename T>
std::shared_ptr<T> copyOf(const T* view) {
    return std::dynamic_pointer_cast<T>(copyWithZone(view));
}

}  // namespace ViewCopying
