#pragma once
// The form that completes the learner's personal data ("完善个人信息"), opened from the main
// screen's completeness alert: the fields the server asks for, all to be filled, then "提交". It
// has no way back: it closes itself once the server takes the data.
#include <memory>
#include <string>

#include "app/profile/model/field/PersonalDataModels.h"
#include "app/profile/model/field/UserInfoSaveModel.h"
#include "app/profile/view/form/PersonalDataFormViewController.h"

class PrjApiRoutine;

class UserInfoAddViewController : public PersonalDataFormViewController {
public:
    UserInfoAddViewController();
    std::string className() const override { return "UserInfoAddViewController"; }

    std::shared_ptr<UserInfoFieldModel> userInfoFieldModel;
    std::shared_ptr<UserInfoSaveModel> userInfoSaveModel;

    FieldList fields() const override;
    std::shared_ptr<UserInfoFieldEntity> optionSource() const override;

    void onPrjApiRoutine(PrjApiRoutine& routine);
    void onApiRoutine(ApiRoutine& routine);
    // The failure view's tap: the field list again.
    void emptyViewTap();

protected:
    void buildForm() override;
    bool blocksWhenEmpty(const ProjectFieldEntity& field) const override;
    void sendRecord() override;

private:
    void buildFailureView();
};
