/*
 * Requests message pages and keeps their rows flattened in messageDataArray, which is derived from
 * resultArray after the base class has handled an answer or a cache load.
 */
#include "app/shell/notice/MessageListModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/shell/notice/NoticePages.h"

void MessageListModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&MessageListEntity2::staticClass());
    messageDataArray.clear();
}

void MessageListModel::getDataFromUrl() { postWithUrl(projectPath("message/list")); }

void MessageListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    // Other states and other addresses leave the rows alone; a list answer rebuilds them from the
    // whole resultArray.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    if (routine.requestUrl && routine.requestUrl->find("message/list") != std::string::npos)
        messageDataArray = notice_pages::rowsOf<MessageListEntity2, MessageListEntity>(resultArray);
}

void MessageListModel::loadCache(int dataType) {
    PrjDataModel::loadCache(dataType);
    auto rows = notice_pages::rowsOf<MessageListEntity2, MessageListEntity>(resultArray);
    // Appends, unlike the answer handler, so rows already in the array stay in front.
    messageDataArray.insert(messageDataArray.end(), rows.begin(), rows.end());
}

std::int64_t MessageListModel::totalCount() const { return notice_pages::totalCountOf<MessageListEntity2>(resultArray); }
