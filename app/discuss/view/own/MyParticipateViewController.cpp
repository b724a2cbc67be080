/*
 * Creates the list's model with this screen's responder as observer, then keeps the first page and
 * rebuilds the rows from all pages.
 */
#include "app/discuss/view/own/MyParticipateViewController.h"

std::shared_ptr<PrjDataModel> MyParticipateViewController::makeListModel() {
    joinlistModel = ZTDataModel::modelWithObserver<MyjoinlistModel>(responderRef().lock());
    return joinlistModel;
}

void MyParticipateViewController::takePages(const std::vector<pf::fw::ActiveObjectPtr>& pages) {
    joinlistInfo = discuss::firstPage<MyjoinlistInfo>(pages);
    topics.rebuild<MyjoinlistInfo>(pages, kPageSize);
}
