#pragma once
// Whether the learner's personal data is complete ("v1/<project>/user/hasuserinfocomplete"); the
// main screen leads to the completion form when it is not.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/service/model/PrjDataModel.h"
#include "app/service/request/ZTDataEntity.h"

class UserInfoCompleteEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserInfoCompleteEntity, PrjDataEntity)
public:
    // Truth value: complete.
    std::optional<std::int64_t> Result;
    PF_FIELDS(Result)
};
PF_REGISTER_CLASS(UserInfoCompleteEntity)

class UserInfoCompleteModel : public PrjDataModel {
public:
    void load() override;
    void checkUserInfo();
    // The first answer record, if any.
    std::shared_ptr<UserInfoCompleteEntity> result() const;
};
