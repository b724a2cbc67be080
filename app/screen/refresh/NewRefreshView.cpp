/*
 * Keeps the footer label of a paged list view in step with its loading state, creating the label
 * once and reusing it afterwards.
 */
#include "app/screen/refresh/NewRefreshView.h"

void NewRefreshView::settingRefresh() {
    if (!tableFootView) tableFootView = settingFootView(refreshTableView.get());
    setUITableView_footView(refreshTableView.get(), tableFootView);
}

void NewRefreshView::pageFailed() {
    // With every row loaded, the guard and the "no more" footer stay as they are.
    if (isLoadingFinish()) return;
    isLoadingNextPage = false;
    if (tableFootView) tableFootView->setHidden(true);
}

std::weak_ptr<QLTableView_Delegate> NewRefreshView::refreshCtrlRef() {
    return std::shared_ptr<QLTableView_Delegate>(shared(), static_cast<QLTableView_Delegate*>(this));
}
