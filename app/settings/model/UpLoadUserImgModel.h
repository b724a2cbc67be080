#pragma once
// Uploads the learner's head image ("v1/user/uploaduserimg", a multipart form whose "image" part
// is the head-image file the screen has just written) and keeps the last answer per account. A new
// upload cancels the one still under way.
#include <filesystem>
#include <memory>
#include <string>

#include "app/service/model/BaseModel.h"
#include "app/settings/model/UpLoadUserImg.h"

class UpLoadUserImgModel : public BaseModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::shared_ptr<UpLoadUserImg> dataLevel;
    std::shared_ptr<UpLoadUserImgEntity> entity;

    void load() override;
    void upLoadUserImg();
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "UpLoadUserImgModel&<account>", the account read at each use.
    std::string getCacheKey() const;
    void saveCache() override;
    void loadCache() override;
};
