/*
 * Turns the successful answers of three project requests into typed records. The shared base
 * checks state and path and hands the decoded records to takeAnswer(), which empties what the
 * model holds before refilling it. In the two user-info models load() creates the entities that
 * takeAnswer() writes through, so it has to run before the first answer.
 */
#include "app/profile/model/field/PersonalDataModels.h"

#include "app/service/model/ModelSupport.h"

void PersonalDataProjectModel::onPrjApiRoutine(PrjApiRoutine& routine) {
    PrjDataModel::onPrjApiRoutine(routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // A substring match on the request address; a routine without an address is compared as empty
    // text and passed over.
    if (routine.requestUrl.value_or("").find(ownPath()) == std::string::npos) return;
    takeAnswer(routine.resArray);
}

void PersonalDataProjectModel::post(const std::string& action) { postWithUrl(projectPath("user/" + action)); }

void UserInfoFieldModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&UserInfoFieldEntity::staticClass());
    entity = std::make_shared<UserInfoFieldEntity>();
    entity->emptyLists();
}

void UserInfoFieldModel::takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) {
    entity->emptyLists();
    for (const auto& record : records) {
        auto answer = std::dynamic_pointer_cast<UserInfoFieldEntity>(record);
        if (!answer) continue;
        // The lists are replaced, not appended to, so with several matching records the last one
        // decides.
        entity->takeListsFrom(*answer);
        entity->RealName = answer->RealName;
    }
}

void UserInfoEditModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&UserInfoEditEntity::staticClass());
    infoEntity = std::make_shared<UserInfoEditEntity>();
    infoEntity->ProjectOptionalFieldList = pf::fw::ObjectList{};
    editEntity = std::make_shared<UserInfoEditEntity>();
    editEntity->emptyLists();
}

void UserInfoEditModel::takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) {
    infoEntity->ProjectOptionalFieldList = pf::fw::ObjectList{};
    editEntity->emptyLists();
    for (const auto& record : records) {
        auto answer = std::dynamic_pointer_cast<UserInfoEditEntity>(record);
        if (!answer) continue;
        // The raw objects are converted once into a temporary, whose fields then feed both the
        // display and the edit entity.
        UserInfoEditEntity made;
        made.takeListsFrom(*answer);
        for (const auto& field : made.fields()) {
            infoEntity->ProjectOptionalFieldList->emplace_back(field);
            // A field with EditEnable 1 goes into both lists; one with 0 or no value stays in
            // infoEntity only.
            if (field->EditEnable.value_or(0) != 0) editEntity->ProjectOptionalFieldList->emplace_back(field);
        }
        editEntity->MaritalStatusList = made.MaritalStatusList;
        editEntity->EducationList = made.EducationList;
        editEntity->PersonIdentityList = made.PersonIdentityList;
        editEntity->ProfessionalLevelList = made.ProfessionalLevelList;
        // Read from the answer and not from the temporary, since takeListsFrom() carries over
        // neither the permission nor the name.
        editEntity->EditEnable = answer->EditEnable;
        editEntity->RealName = answer->RealName;
    }
}

void UserDepartmentModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&UserDeparments::staticClass());
    deparmentsData.clear();
}

void UserDepartmentModel::getDeparmentById(const std::optional<std::int64_t>& departmentId) {
    mpApi->addParam_key(std::string("departmentId"),
                        pf::Value(departmentId ? std::to_string(*departmentId) : std::string()));
    post("getdepartments");
}

void UserDepartmentModel::takeAnswer(const std::vector<pf::fw::ActiveObjectPtr>& records) {
    // Cleared ahead of the checks, so an answer that is empty or of another class leaves no rows
    // from the previous level.
    deparmentsData.clear();
    if (records.empty()) return;
    auto level = std::dynamic_pointer_cast<UserDeparments>(records.front());
    if (!level) return;
    for (const auto& item : recordsOf<UserDeparmentEntity>(level->Departments))
        deparmentsData.push_back(item.as<UserDeparmentEntity>());
}
