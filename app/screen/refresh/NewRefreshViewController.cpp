/*
 * Drives paging for a list screen: loadingNextPage closes the guard and sends the request, and
 * newRefreshRequestSuc opens it again once the answer is applied.
 */
#include "app/screen/refresh/NewRefreshViewController.h"

void NewRefreshViewController::settingRefresh() {
    if (!tableFootView) tableFootView = settingFootView(refreshTableView.get());
    setUITableView_footView(refreshTableView.get(), tableFootView);
}

// Null is enough here, because the label is looked up from the table itself.
void NewRefreshViewController::settingRefreshTableView() { setUITableView_footView(refreshTableView.get(), nullptr); }

void NewRefreshViewController::loadingNextPage() {
    if (isLoadingNextPage) return;
    // Set before the request, so that an answer arriving inside newRefreshRequestNext can still
    // free it.
    isLoadingNextPage = true;
    newRefreshRequestNext();
}

void NewRefreshViewController::newRefreshRequestSuc() {
    isLoadingNextPage = false;
    // A guard left set makes loadingNextPage return early, which ends paging for a complete list.
    if (isLoadingFinish()) isLoadingNextPage = true;
}

std::weak_ptr<QLTableView_Delegate> NewRefreshViewController::refreshCtrlRef() {
    return std::shared_ptr<QLTableView_Delegate>(shared_from_this(), static_cast<QLTableView_Delegate*>(this));
}
