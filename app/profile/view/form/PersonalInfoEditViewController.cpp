/*
 * Turns the shared form into an editor for values the server already holds. buildForm seeds the
 * text store from each field's current title, getUserInfoData writes stored texts and ids into the
 * record, and sendRecord hands that record to the save model. The model is made at LoadData and
 * released at FreeData, and its answer comes back through onApiRoutine, which picks the text the
 * base class may show.
 */
#include "app/profile/view/form/PersonalInfoEditViewController.h"

#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Text.h"
#include "platform/ui/NavigationController.h"

namespace {

// The leading integer of a stored id text, as the platform's intValue reads it (0 without one).
std::int64_t idValue(const std::optional<std::string>& text) {
    if (!text) return 0;
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        // Text without leading digits, or a number too large for 64 bits, throws and ends here as
        // 0; "12ab" does not throw and gives 12.
        return 0;
    }
}

}  // namespace

PersonalInfoEditViewController::PersonalInfoEditViewController() {
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

void PersonalInfoEditViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    PersonalDataFormViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::LoadData)
        userInfoSaveEditModel = pf::fw::Model::modelWithObserver<UserInfoSaveEditModel>(responderRef().lock());
    // From here on sendRecord and onApiRoutine find no model and do nothing, so a late answer is
    // dropped.
    if (signal == pf::fw::ScreenSignal::FreeData) userInfoSaveEditModel.reset();
}

void PersonalInfoEditViewController::buildForm() {
    navigationView()->setTitle(std::string("编辑个人信息"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::string("提交"), std::nullopt, 2);
    // Filled before the table is placed, so the rows start from current values. A missing title
    // becomes empty text; a field without a name has no key and is left out.
    for (const auto& field : fields())
        if (field->FieldName) submitDic[*field->FieldName] = field->InfoTitle.value_or("");
    placeTable();
}

void PersonalInfoEditViewController::defaultMsgCenter(int command) {
    if (command == 1) {
        if (auto text = textView.lock()) text->resignFirstResponder();
        if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
        return;
    }
    PersonalDataFormViewController::defaultMsgCenter(command);
}

bool PersonalInfoEditViewController::getUserInfoData() {
    PersonalDataFormViewController::getUserInfoData();
    for (const auto& [name, text] : submitDic) {
        auto field = getFieldEntityByName(name);
        if (!field) continue;
        // For kind 4, "A B" gives Province A and City B and clears District. For other kinds an id
        // is written just where the record has none, so one already set survives; a missing
        // InfoValue then becomes 0.
        if (field->kind() == 4) {
            const auto parts = pf::split(text, " ");
            traineeModelEntity->Province = parts.size() > 0 ? std::optional(parts[0]) : std::nullopt;
            traineeModelEntity->City = parts.size() > 1 ? std::optional(parts[1]) : std::nullopt;
            traineeModelEntity->District = parts.size() > 2 ? std::optional(parts[2]) : std::nullopt;
        } else if (auto* member = traineeModelEntity->idMemberFor(field->kind()); member && !*member) {
            *member = idValue(field->InfoValue);
        }
    }
    return true;
}

void PersonalInfoEditViewController::sendRecord() {
    if (userInfoSaveEditModel) userInfoSaveEditModel->saveEditInfo(*traineeModelEntity);
}

void PersonalInfoEditViewController::onApiRoutine(ApiRoutine& routine) {
    if (!userInfoSaveEditModel || routine.resClassName.str() != userInfoSaveEditModel->entityClassLevel1.str()) return;
    const auto& result = userInfoSaveEditModel->result;
    const bool accepted = result && result->IsSuccess.value_or(0) != 0;
    // A completed call whose result says no passes on the server's message, possibly empty; every
    // other outcome passes the generic text.
    const bool refused = routine.state() == pf::fw::MessageState::Succeeded && result && !accepted;
    showSaveAnswer(routine, accepted, refused ? result->Message.value_or("") : std::string("提交失败，请重试"));
}
