#pragma once
// The learner's notices ("v1/<project>/notice/noticelist", pages of 10 from 0) and the count of
// unread notices ("notice/getunreadcount"). Asking for the count switches the item class to the
// count record for good, so a model asked for the count decodes later answers as counts: the
// main screen keeps one for the count, the notices screen another for the list.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/service/model/PrjDataModel.h"
#include "app/shell/notice/NoticeListEntity.h"

class NoticeListModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 10;

    // Every row of the pages loaded so far, in server order.
    std::vector<std::shared_ptr<NoticeListEntity>> noticeDataArray;
    std::optional<std::int64_t> unreadCount;

    void load() override;
    void getDataFromUrl() override;
    void getUnreadCount();
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // The stored pages of the current item class and account, replayed to the observer; then the
    // count or the rows taken from them. Meant for a fresh model: rows are appended.
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;

    // The TotalCount of the first stored page.
    std::int64_t totalCount() const;
};
