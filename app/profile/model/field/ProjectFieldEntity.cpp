/*
 * Converts the form's five lists from raw JSON objects to typed records and reads them back.
 * takeListsFrom() does the conversion through recordsOf(); fields() and options() then return the
 * items that are typed, skipping the rest without an error.
 */
#include "app/profile/model/field/ProjectFieldEntity.h"

void UserInfoFieldEntity::emptyLists() {
    // Each list becomes present but empty, not absent; UserInfoEditModel relies on that when it
    // appends through the optional without a check.
    ProjectOptionalFieldList = pf::fw::ObjectList{};
    MaritalStatusList = pf::fw::ObjectList{};
    EducationList = pf::fw::ObjectList{};
    PersonIdentityList = pf::fw::ObjectList{};
    ProfessionalLevelList = pf::fw::ObjectList{};
}

FieldList UserInfoFieldEntity::fields() const {
    FieldList out;
    for (const auto& item : ProjectOptionalFieldList.value_or(pf::fw::ObjectList{}))
        if (auto field = item.as<ProjectFieldEntity>()) out.push_back(field);
    return out;
}

OptionList UserInfoFieldEntity::options(const std::optional<pf::fw::ObjectList>& list) {
    OptionList out;
    for (const auto& item : list.value_or(pf::fw::ObjectList{}))
        if (auto option = item.as<OptionFieldEntity>()) out.push_back(option);
    return out;
}

void UserInfoFieldEntity::takeListsFrom(const UserInfoFieldEntity& answer) {
    // A list absent from the answer comes out present and empty. RealName is not taken here, so
    // callers copy it themselves.
    ProjectOptionalFieldList = recordsOf<ProjectFieldEntity>(answer.ProjectOptionalFieldList);
    MaritalStatusList = recordsOf<MaritalFieldEntity>(answer.MaritalStatusList);
    EducationList = recordsOf<EducationFieldEntity>(answer.EducationList);
    PersonIdentityList = recordsOf<PersonIdentityFieldEntity>(answer.PersonIdentityList);
    ProfessionalLevelList = recordsOf<ProfessionalLevelFieldEntity>(answer.ProfessionalLevelList);
}

PF_DEFINE_CLASS(ProjectFieldEntity)
PF_DEFINE_CLASS(OptionFieldEntity)
PF_DEFINE_CLASS(MaritalFieldEntity)
PF_DEFINE_CLASS(EducationFieldEntity)
PF_DEFINE_CLASS(PersonIdentityFieldEntity)
PF_DEFINE_CLASS(ProfessionalLevelFieldEntity)
PF_DEFINE_CLASS(UserInfoFieldEntity)
PF_DEFINE_CLASS(UserInfoEditEntity)
