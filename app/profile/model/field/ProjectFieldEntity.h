#pragma once
// One server-defined item of the personal-data form, the option records of its four server lists,
// and the answers of the field and current-value requests. The answers' lists arrive as plain JSON
// objects; the models turn them into these records.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ZTDataEntity.h"

class ProjectFieldEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(ProjectFieldEntity, PrjDataEntity)
public:
    // The item's kind (1 Mobile ... 27 RealName).
    std::optional<std::int64_t> ProjectFieldType;
    std::optional<std::string> FieldName;
    // 1 typed text, 2 date, 3 a picker by kind, 4 the department picker; else the title only.
    std::optional<std::int64_t> TextType;
    std::optional<std::string> PlaceHolder;
    std::optional<std::string> InfoTitle;
    std::optional<std::string> InfoValue;
    std::optional<std::int64_t> IsRequired;
    std::optional<std::int64_t> EditEnable;
    PF_FIELDS(ProjectFieldType, FieldName, TextType, PlaceHolder, InfoTitle, InfoValue, IsRequired, EditEnable)

    std::int64_t kind() const { return ProjectFieldType.value_or(0); }
    std::int64_t textType() const { return TextType.value_or(0); }
    bool required() const { return IsRequired.value_or(0) != 0; }
};
PF_REGISTER_CLASS(ProjectFieldEntity)

// The four option records share their two fields.
class OptionFieldEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(OptionFieldEntity, PrjDataEntity)
public:
    std::optional<std::int64_t> Id;
    std::optional<std::string> Name;
    PF_FIELDS(Id, Name)
};
PF_REGISTER_CLASS(OptionFieldEntity)

class MaritalFieldEntity : public OptionFieldEntity {
    PF_ACTIVE_OBJECT(MaritalFieldEntity, OptionFieldEntity)
};
PF_REGISTER_CLASS(MaritalFieldEntity)
class EducationFieldEntity : public OptionFieldEntity {
    PF_ACTIVE_OBJECT(EducationFieldEntity, OptionFieldEntity)
};
PF_REGISTER_CLASS(EducationFieldEntity)
class PersonIdentityFieldEntity : public OptionFieldEntity {
    PF_ACTIVE_OBJECT(PersonIdentityFieldEntity, OptionFieldEntity)
};
PF_REGISTER_CLASS(PersonIdentityFieldEntity)
class ProfessionalLevelFieldEntity : public OptionFieldEntity {
    PF_ACTIVE_OBJECT(ProfessionalLevelFieldEntity, OptionFieldEntity)
};
PF_REGISTER_CLASS(ProfessionalLevelFieldEntity)

using OptionList = std::vector<std::shared_ptr<OptionFieldEntity>>;
using FieldList = std::vector<std::shared_ptr<ProjectFieldEntity>>;

// The answer of "user/getregfield".
class UserInfoFieldEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(UserInfoFieldEntity, PrjDataEntity)
public:
    std::optional<std::string> RealName;
    std::optional<pf::fw::ObjectList> ProjectOptionalFieldList;
    std::optional<pf::fw::ObjectList> MaritalStatusList;
    std::optional<pf::fw::ObjectList> EducationList;
    std::optional<pf::fw::ObjectList> PersonIdentityList;
    std::optional<pf::fw::ObjectList> ProfessionalLevelList;
    PF_FIELDS(RealName, ProjectOptionalFieldList, MaritalStatusList, EducationList, PersonIdentityList,
              ProfessionalLevelList)

    // Gives every list, empty.
    void emptyLists();
    // The records of the lists (plain objects are skipped).
    FieldList fields() const;
    OptionList maritalList() const { return options(MaritalStatusList); }
    OptionList educationList() const { return options(EducationList); }
    OptionList personIdentityList() const { return options(PersonIdentityList); }
    OptionList professionalLevelList() const { return options(ProfessionalLevelList); }
    // Replaces this record's lists with the records made from `answer`'s plain objects.
    void takeListsFrom(const UserInfoFieldEntity& answer);

private:
    static OptionList options(const std::optional<pf::fw::ObjectList>& list);
};
PF_REGISTER_CLASS(UserInfoFieldEntity)

// The answer of "user/getuserinfos": the same lists with the learner's values, and whether the
// learner may edit at all.
class UserInfoEditEntity : public UserInfoFieldEntity {
    PF_ACTIVE_OBJECT(UserInfoEditEntity, UserInfoFieldEntity)
public:
    std::optional<std::int64_t> EditEnable;
    PF_FIELDS(EditEnable)
};
PF_REGISTER_CLASS(UserInfoEditEntity)

// Records of `T` made from the plain JSON objects of a list, in order; records already made stay.
template <class T>
pf::fw::ObjectList recordsOf(const std::optional<pf::fw::ObjectList>& list) {
    pf::fw::ObjectList records;
    for (const auto& item : list.value_or(pf::fw::ObjectList{})) {
        if (auto record = item.as<T>()) records.emplace_back(record);
        else if (item.value()) if (auto made = pf::fw::fromJson<T>(*item.value())) records.emplace_back(made);
    }
    return records;
}
