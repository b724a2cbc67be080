#pragma once
// The other party-affairs requests: the article types of the filter ("rurividu/gettypelist"), one
// article's detail ("rurividu/detail", stored per account and article) and the monthly article
// counts ("rurividu/getarticlecount"). None of them pages.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/article/model/party/RurIviduRecords.h"
#include "app/service/model/PrjDataModel.h"

class RurIviduTypeListModel : public PrjDataModel {
public:
    void load() override;
    void getRurIviduTypeList() { getDataFromUrl(); }
    void getDataFromUrl() override;
    std::vector<std::shared_ptr<RurIviduTypeUnit>> types() const;
};

class RurIviduDetailModel : public PrjDataModel {
public:
    // The server's code of an article that no longer exists.
    static constexpr std::int64_t kGoneCode = 500000;

    std::optional<std::int64_t> meetingId;
    void setMeetingId(std::optional<std::int64_t> id) { meetingId = id; }

    void load() override;
    // "id" and "accessToken", the token empty while signed out.
    void getDataFromUrl() override;
    // MD5 of "<class>&<account>&<meetingId>".
    std::string getCacheKey() const override;
    std::shared_ptr<RurIviduDetailUnit> detail() const;
};

class RurIviduArticleCountModel : public PrjDataModel {
public:
    void load() override;
    // "projectId", the configured project.
    void getDataFromUrl() override;
    std::shared_ptr<RurIviduArticleCountSet> counts() const;
};
