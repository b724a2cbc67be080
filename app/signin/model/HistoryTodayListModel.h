#pragma once
// The "党史上的今天" list ("v1/<project>/historytoday/list"), five entries a page; its pages
// are stored per account under the upper-case MD5 of "HistoryTodayListModel&<account>".
#include <string>

#include "app/service/model/PrjDataModel.h"
#include "app/signin/model/HistoryTodayRecords.h"

class HistoryTodayListModel : public PrjDataModel {
public:
    static constexpr int kRowsPerPage = 5;

    void load() override;
    void getDataFromUrl() override;
    std::string getCacheKey() const override;
};
