#pragma once
// One hometown article ("v1/<project>/hometown/detail"), decoded into DetailInfo. The answer is
// stored per account and article; the detail screen makes a fresh model for every load and does
// not replay it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/article/model/DetailInfo.h"
#include "app/service/model/PrjDataModel.h"

class GetDetailModel : public PrjDataModel {
public:
    std::optional<std::int64_t> Id;
    void setId(std::optional<std::int64_t> id) { Id = id; }

    void load() override;
    // "Id" only when set; "accessToken" always, empty without a token.
    void getData();
    // MD5 (upper case) of "GetDetailModel&<account>&<Id as an integer>".
    std::string getCacheKey() const override;

    // The decoded article, or none.
    std::shared_ptr<DetailInfo> detailInfo() const;

private:
    void nameClasses();
};
