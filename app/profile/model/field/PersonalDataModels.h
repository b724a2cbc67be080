#pragma once
// The project requests behind the personal-data forms: the field list ("user/getregfield"), the
// learner's current values ("user/getuserinfos") and one level of the organisation tree
// ("user/getdepartments"). Each acts on its own path only, after the base has handled the
// report; each success replaces what the model holds, so a second success gives every row once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/profile/model/field/ProjectFieldEntity.h"
#include "app/profile/model/field/UserDeparmentEntity.h"
#include "app/service/model/PrjDataModel.h"

// A project model that hands the decoded answer records of its own path to `takeAnswer`.
class PersonalDataProjectModel : public PrjDataModel {
public:
    void onPrjApiRoutine(PrjApiRoutine& routine) override;

protected:
    // The path piece after the project ("/user/getregfield").
    virtual std::string ownPath() const = 0;
    virtual void takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) = 0;
    void post(const std::string& action);
};

class UserInfoFieldModel : public PersonalDataProjectModel {
public:
    // The form's fields and option lists, in server order.
    std::shared_ptr<UserInfoFieldEntity> entity;

    void load() override;
    void getUserInfoField() { post("getregfield"); }

protected:
    std::string ownPath() const override { return "/user/getregfield"; }
    void takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) override;
};

class UserInfoEditModel : public PersonalDataProjectModel {
public:
    // Every item, for display.
    std::shared_ptr<UserInfoEditEntity> infoEntity;
    // The editable items, the option lists, the edit permission and the name: the edit form's data.
    std::shared_ptr<UserInfoEditEntity> editEntity;

    void load() override;
    void getUserInfoEdit() { post("getuserinfos"); }

protected:
    std::string ownPath() const override { return "/user/getuserinfos"; }
    void takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) override;
};

class UserDepartmentModel : public PersonalDataProjectModel {
public:
    std::vector<std::shared_ptr<UserDeparmentEntity>> deparmentsData;

    void load() override;
    // The children of the department, or the top level for none ("departmentId" sent empty).
    void getDeparmentById(const std::optional<std::int64_t>& departmentId);

protected:
    std::string ownPath() const override { return "/user/getdepartments"; }
    void takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) override;
};
