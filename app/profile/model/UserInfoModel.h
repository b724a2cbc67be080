#pragma once
// The learner's record ("v1/<project>/user/getuserinfo"), cached per account; a success also
// mirrors the user id, department id and head image address into the user defaults.
#include <memory>
#include <string>

#include "app/profile/model/CUser.h"
#include "app/service/model/SinglePageModel.h"

class UserInfoModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::shared_ptr<CUser> userInfo;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "UserInfoModel&<account>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;

private:
    void mirrorIntoDefaults() const;
};
