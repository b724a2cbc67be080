#include "app/screen/extension/ViewView.h"

namespace ViewView {

void removeAllSubviews(pf::ui::View* view) {
    if (!view) return;
    while (!view->subviews().empty()) {
        std::shared_ptr<pf::ui::View> last = view->subviews().back();  // kept alive while it detaches
        last->removeFromSuperview();
    }
}

}  // namespace ViewView
