#pragma once
// Visibility as the opposite of hidden. An absent view is not visible.
#include "platform/ui/View.h"

namespace ViewVisibility {

inline bool visible(const pf::ui::View* view) { return view && !view->hidden(); }
inline void setVisible(pf::ui::View* view, bool visible) {
    if (view) view->setHidden(!visible);
}

}  // namespace ViewVisibility
