/*
 * Fetches notice pages and the unread count, and turns the stored answers into typed rows. load()
 * picks the record types, each request posts to a project address, and onPrjApiRoutine() sorts the
 * answers by that address. loadCache() has no address to go by and uses the current record type
 * instead.
 */
#include "app/shell/notice/NoticeListModel.h"

#include "app/service/model/ModelSupport.h"
#include "app/shell/notice/NoticePages.h"

namespace {

// A routine without an address matches nothing.
bool addressHas(const PrjApiRoutine& routine, const char* part) {
    return routine.requestUrl && routine.requestUrl->find(part) != std::string::npos;
}

}  // namespace

void NoticeListModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&NoticeListEntity2::staticClass());
    noticeDataArray.clear();
}

void NoticeListModel::getDataFromUrl() { postWithUrl(projectPath("notice/noticelist")); }

void NoticeListModel::getUnreadCount() {
    // Set before posting, so that the answer is decoded as a count record.
    setResultClass2(&NoticeUnreadEntity::staticClass());
    postWithUrl(projectPath("notice/getunreadcount"), 0);
}

void NoticeListModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    if (addressHas(routine, "noticelist")) {
        // Replaced, not appended: resultArray also holds the earlier pages.
        noticeDataArray = notice_pages::rowsOf<NoticeListEntity2, NoticeListEntity>(resultArray);
    } else if (addressHas(routine, "getunreadcount")) {
        // An empty answer or a record of another type leaves the last known count in place.
        auto first = resultArray.empty() ? nullptr : std::dynamic_pointer_cast<NoticeUnreadEntity>(resultArray.front());
        if (first) unreadCount = first->UnReadCount;
    }
}

void NoticeListModel::loadCache(int dataType) {
    PrjDataModel::loadCache(dataType);
    if (resultClass2 == &NoticeUnreadEntity::staticClass()) {
        auto first = resultArray.empty() ? nullptr : std::dynamic_pointer_cast<NoticeUnreadEntity>(resultArray.front());
        if (first) unreadCount = first->UnReadCount;
        return;
    }
    auto rows = notice_pages::rowsOf<NoticeListEntity2, NoticeListEntity>(resultArray);
    noticeDataArray.insert(noticeDataArray.end(), rows.begin(), rows.end());
}

std::int64_t NoticeListModel::totalCount() const { return notice_pages::totalCountOf<NoticeListEntity2>(resultArray); }
