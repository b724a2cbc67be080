/*
 * Fetches the fields to fill in, shows them as a form and sends the filled record. buildForm()
 * creates both models with this screen as observer and requests the fields; the answers return
 * through the two handlers registered in the constructor. Each handler drops routines that don't
 * belong to its own model. A failed fetch shows the failure view, whose tap asks again.
 */
#include "app/profile/view/UserInfoAddViewController.h"

#include "app/profile/view/LoadFailureView.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"

using State = pf::fw::MessageState;

UserInfoAddViewController::UserInfoAddViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

// Empty until the model holds an entity, so callers need no null check of their own.
FieldList UserInfoAddViewController::fields() const {
    return userInfoFieldModel && userInfoFieldModel->entity ? userInfoFieldModel->entity->fields() : FieldList{};
}

std::shared_ptr<UserInfoFieldEntity> UserInfoAddViewController::optionSource() const {
    return userInfoFieldModel ? userInfoFieldModel->entity : nullptr;
}

void UserInfoAddViewController::buildForm() {
    navigationView()->setTitle(std::string("完善个人信息"), std::nullopt);
    navigationView()->setRightBtnTitle(std::string("提交"), std::nullopt, 2);
    placeTable();
    userInfoFieldModel = ZTDataModel::modelWithObserver<UserInfoFieldModel>(responderRef().lock());
    userInfoSaveModel = pf::fw::Model::modelWithObserver<UserInfoSaveModel>(responderRef().lock());
    buildFailureView();
    userInfoFieldModel->getUserInfoField();
}

// Takes over the table's frame, so placeTable() has to run first.
void UserInfoAddViewController::buildFailureView() {
    buildLoadFailureView(*this, tableView->frame(), "获取个人信息失败,点击重新加载", [this] { emptyViewTap(); });
}

void UserInfoAddViewController::emptyViewTap() { userInfoFieldModel->getUserInfoField(); }

void UserInfoAddViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (!userInfoFieldModel || !userInfoFieldModel->isSelfApi(routine)) return;
    // The loading view shows only while the request is being sent; success and failure both take
    // it away.
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Succeeded) {
        // Every new field list starts the answers over: each named field gets an empty text, so a
        // reload drops what submitDic held before. A field without a name gets no entry.
        submitDic.clear();
        for (const auto& field : fields())
            if (field->FieldName) submitDic[*field->FieldName] = std::string();
        emptyView()->setHidden(true);
        tableView->reloadData();
    } else if (routine.state() == State::Failed) {
        emptyView()->setHidden(false);
    }
}

// Only rows that can take a value are required: a row that shows its title only, or a choice
// row whose kind opens no picker, could never be filled, and the form has no other way out.
bool UserInfoAddViewController::blocksWhenEmpty(const ProjectFieldEntity& field) const {
    // Types 1, 2 and 4 block when empty, 0 and 5 don't, and 3 blocks only if opensPicker() accepts
    // its kind.
    const std::int64_t type = field.textType();
    if (type < 1 || type > 4) return false;
    return type != 3 || opensPicker(field.kind());
}

void UserInfoAddViewController::sendRecord() { userInfoSaveModel->savePersonalInfo(*traineeModelEntity); }

void UserInfoAddViewController::onApiRoutine(ApiRoutine& routine) {
    if (!userInfoSaveModel || routine.resClassName.str() != userInfoSaveModel->entityClassLevel1.str()) return;
    // A missing result or a missing IsSuccess counts as a refusal.
    const bool accepted = userInfoSaveModel->result && userInfoSaveModel->result->IsSuccess.value_or(0) != 0;
    showSaveAnswer(routine, accepted, "提交失败，请重试");
}
