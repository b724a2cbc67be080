#include "app/profile/view/UserInfoAddViewController.h"

#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/ui/Font.h"
#include "platform/ui/TapGestureRecognizer.h"

using State = pf::fw::MessageState;

UserInfoAddViewController::UserInfoAddViewController() {
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
}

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

void UserInfoAddViewController::buildFailureView() {
    const pf::ui::Rect frame = tableView->frame();
    auto failure = emptyView();
    failure->setFrame(frame);
    failure->setEmptyImg(std::string("course_empty"), std::string("获取个人信息失败,点击重新加载"), std::nullopt);
    failure->textLab()->setFont(pf::ui::Font::systemFont(15));
    failure->textLab()->textColor = pf::ui::Color::rgba(1.0 / 3, 1.0 / 3, 1.0 / 3, 1);
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    failure->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [weak, this](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTap();
    }));
    failure->setHidden(true);
    loadingView()->setFrame(frame);
    loadingView()->setHidden(true);
    view()->bringSubviewToFront(loadingView().get());
}

void UserInfoAddViewController::emptyViewTap() { userInfoFieldModel->getUserInfoField(); }

void UserInfoAddViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    if (!userInfoFieldModel || !userInfoFieldModel->isSelfApi(routine)) return;
    loadingView()->setHidden(routine.state() != State::Sending);
    if (routine.state() == State::Succeeded) {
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
    const std::int64_t type = field.textType();
    if (type < 1 || type > 4) return false;
    return type != 3 || opensPicker(field.kind());
}

void UserInfoAddViewController::sendRecord() { userInfoSaveModel->savePersonalInfo(*traineeModelEntity); }

void UserInfoAddViewController::onApiRoutine(ApiRoutine& routine) {
    if (!userInfoSaveModel || routine.resClassName.str() != userInfoSaveModel->entityClassLevel1.str()) return;
    const bool accepted = userInfoSaveModel->result && userInfoSaveModel->result->IsSuccess.value_or(0) != 0;
    showSaveAnswer(routine, accepted, "提交失败，请重试");
}
