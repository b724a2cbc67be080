#pragma once
// The learner's richer record on the same path as UserInfoModel ("v1/<project>/user/getuserinfo"),
// cached per account. No screen sends it: the study ranking and the party-affairs main screen read
// its cache. A success tags the push client with the political status and the personal identity.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class GetUserInfoEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(GetUserInfoEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> UserId;
    std::optional<std::string> UserLogo;
    std::optional<std::string> RealName;
    std::optional<std::string> Account;
    std::optional<std::int64_t> DepartmentId;
    std::optional<std::string> DepartmentTitle;
    std::optional<std::string> BirthDate;
    std::optional<std::string> Mobile;
    std::optional<std::string> Gender;
    std::optional<std::int64_t> IsMovingPartier;
    std::optional<std::string> MaritalStatus;
    std::optional<std::string> PersonIdentity;
    PF_FIELDS(UserId, UserLogo, RealName, Account, DepartmentId, DepartmentTitle, BirthDate, Mobile, Gender,
              IsMovingPartier, MaritalStatus, PersonIdentity)
};
PF_REGISTER_CLASS(GetUserInfoEntity)

class GetUserInfoData : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(GetUserInfoData, ResponeActiveObject)
public:
    std::shared_ptr<GetUserInfoEntity> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(GetUserInfoData)

class GetUserInfoModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::shared_ptr<GetUserInfoEntity> userInfoEntity;

    void load() override;
    void getUserInfo();
    void firstPage() override { getUserInfo(); }
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "GetUserInfoModel&<account>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;

private:
    // The two push tags; an absent value adds none.
    void tagPushClient() const;
};
