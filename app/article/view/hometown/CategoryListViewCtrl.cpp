#include "app/article/view/hometown/CategoryListViewCtrl.h"

#include "app/screen/controller/ScreenBar.h"

std::shared_ptr<CategoryListViewCtrl> CategoryListViewCtrl::initWithType(std::shared_ptr<TypeListInfo> type) {
    return pf::fw::makeBoard<CategoryListViewCtrl>(std::move(type));
}

void CategoryListViewCtrl::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews)
        ScreenBar::showTitleWithBack(*this, typeInfo ? typeInfo->Title.value_or("") : std::string());
}
