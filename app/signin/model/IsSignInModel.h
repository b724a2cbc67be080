#pragma once
// Whether the learner has signed in today ("v1/<project>/user/todaycheckstatus"); the main
// screen's reminder dot and the sign-in screen read it. The stored copy, one per account and
// project, counts as signed in only on the day it arrived.
#include <memory>
#include <string>

#include "app/service/model/SinglePageModel.h"
#include "app/signin/model/IsSignInInfo.h"

class IsSignInModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();
    static constexpr const char* kSource = "model/Sigin/IsSignInModel";

    std::shared_ptr<IsSignInInfo> signInInfo;

    void load() override;
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "IsSignInModel&<account>&<project>".
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
};
