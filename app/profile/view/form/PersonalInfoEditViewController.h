#pragma once
// The form on which the learner changes personal data already on the server ("编辑个人信息"),
// opened by the personal information screen with the editable fields and option lists. Rows start
// from the current values; only required fields must be filled; back drops the changes.
#include <memory>
#include <string>

#include "app/profile/model/field/UserInfoSaveModel.h"
#include "app/profile/view/form/PersonalDataFormViewController.h"

class PersonalInfoEditViewController : public PersonalDataFormViewController {
public:
    PersonalInfoEditViewController();
    std::string className() const override { return "PersonalInfoEditViewController"; }

    std::shared_ptr<UserInfoEditEntity> entity;
    // Before the screen's views are made.
    void setEntity(std::shared_ptr<UserInfoEditEntity> value) { entity = std::move(value); }
    std::shared_ptr<UserInfoSaveEditModel> userInfoSaveEditModel;

    FieldList fields() const override { return entity ? entity->fields() : FieldList{}; }
    std::shared_ptr<UserInfoFieldEntity> optionSource() const override { return entity; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void onApiRoutine(ApiRoutine& routine);
    // The record from the current values: the area text split at single spaces, and the current
    // ids of the choice kinds where nothing was picked on this visit.
    bool getUserInfoData() override;

protected:
    void buildForm() override;
    bool showsPlaceholder() const override { return false; }
    bool showsRequiredMark() const override { return true; }
    bool blocksWhenEmpty(const ProjectFieldEntity& field) const override { return field.required(); }
    void sendRecord() override;
};
