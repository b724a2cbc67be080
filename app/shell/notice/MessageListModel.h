#pragma once
// The learner's system messages ("v1/<project>/message/list", pages of 10 from 0).
#include <cstdint>
#include <memory>
#include <vector>

#include "app/service/model/PrjDataModel.h"
#include "app/shell/notice/MessageListEntity.h"

class MessageListModel : public PrjDataModel {
public:
    static constexpr int kPageSize = 10;

    // Every row of the pages loaded so far, in server order.
    std::vector<std::shared_ptr<MessageListEntity>> messageDataArray;

    void load() override;
    void getDataFromUrl() override;
    void onPrjApiRoutine(PrjApiRoutine& routine) override;
    // The stored pages replayed to the observer, then their rows appended.
    void loadCache(int dataType) override;
    using PrjDataModel::loadCache;

    std::int64_t totalCount() const;
};
