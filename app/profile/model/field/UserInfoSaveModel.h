#pragma once
// The two personal-data saves: the completion form's ("user/savepersonalinfo") and the edit
// form's ("user/saveusereditinfo"). Each call posts the whole record as JSON; neither cancels an
// earlier save.
#include <memory>
#include <string>

#include "app/profile/model/field/SaveUserInfoRespone.h"
#include "app/profile/model/field/TraineeModelEntity.h"
#include "app/service/model/SinglePageModel.h"

class PersonalDataSaveModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    void load() override;

    // "v1/<project>/user/<action>?accessToken=<token>": the token read now and percent-encoded.
    static std::string savePath(const std::string& action);

protected:
    void send(const std::string& action, const TraineeModelEntity& entity);
};

class UserInfoSaveModel : public PersonalDataSaveModel {
public:
    std::shared_ptr<UserInfoSaveEntity> result;

    void savePersonalInfo(const TraineeModelEntity& entity) { send("savepersonalinfo", entity); }
    void onApiRoutine(ApiRoutine& routine) override;
};

class UserInfoSaveEditModel : public PersonalDataSaveModel {
public:
    std::shared_ptr<UserEditResult> result;

    void saveEditInfo(const TraineeModelEntity& entity) { send("saveusereditinfo", entity); }
    // A refused save keeps the server's reason too.
    void onApiRoutine(ApiRoutine& routine) override;
};
