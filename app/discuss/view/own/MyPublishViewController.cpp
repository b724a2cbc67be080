/*
 * Supplies the base list with its request and turns the pages fetched so far into the typed first
 * page and the topic rows.
 */
#include "app/discuss/view/own/MyPublishViewController.h"

std::shared_ptr<PrjDataModel> MyPublishViewController::makeListModel() {
    createlistModel = ZTDataModel::modelWithObserver<MycreatelistModel>(responderRef().lock());
    return createlistModel;
}

void MyPublishViewController::takePages(const std::vector<pf::fw::ActiveObjectPtr>& pages) {
    createlistInfo = discuss::firstPage<MycreatelistInfo>(pages);
    topics.rebuild<MycreatelistInfo>(pages, kPageSize);
}
