/*
 * Shows the user's head image, name, account and personal-data items in a table, and lets the user
 * replace the image. The edit model supplies the item rows and the edit permission, the user model
 * supplies userInfo, and the upload model sends the picked image. Their reports arrive in
 * onPrjApiRoutine() and onApiRoutine(), which update the stored data and the views. The first two
 * models are made again on each appearance; the upload model is made with the views.
 */
#include "app/profile/view/PersonalInfoViewController.h"

#include "app/profile/view/form/PersonalInfoEditViewController.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/settings/cell/HeadImageChooser.h"
#include "app/settings/cell/MyTableViewCell.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/FileManager.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

// The right button carries this command to defaultMsgCenter() when editing is allowed, and 0 with
// an empty title when it is not.
constexpr int kEditTag = 2;
// Both heights are given to the table and to bareCell(), and the contents are centred at 33 and
// 25, about half of them, so change these numbers together.
constexpr double kHeadRowHeight = 67;
constexpr double kRowHeight = 50;

// The elective kinds, listed in a section of their own; the name (27) has its own row.
bool isElective(std::int64_t kind) { return kind == 16 || (kind >= 22 && kind <= 26); }
constexpr std::int64_t kNameKind = 27;

std::shared_ptr<pf::ui::Image> placeholder() {
    return pf::ui::Image::named(CommonData::chgResourceName("common_userPic_defult"));
}

std::shared_ptr<pf::ui::Label> label(const std::string& text, Rect frame, double middle, double fontSize, unsigned colour) {
    auto view = pf::ui::make<pf::ui::Label>(frame);
    view->setText(text);
    view->setFont(pf::ui::Font::systemFont(fontSize));
    view->textColor = pf::ui::Color::hex(colour);
    view->setBackgroundColor(pf::ui::Color::clear());
    // The given middle overrides the frame's y: a label 18 high with middle 25 has its top at 16.
    view->setCenter({view->center().x, middle});
    return view;
}

}  // namespace

PersonalInfoViewController::PersonalInfoViewController() {
    // The downcasts rely on each handler name being delivered with its own message class.
    registerHandler("ApiRoutine:", [this](pf::fw::Message& m) { onApiRoutine(static_cast<ApiRoutine&>(m)); });
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void PersonalInfoViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
    else if (signal == pf::fw::ScreenSignal::WillAppear) willAppear();
    else if (signal == pf::fw::ScreenSignal::DidDisappear) didDisappear();
}

void PersonalInfoViewController::createViews() {
    navigationView()->setTitle(std::string("个人信息"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setRightBtnTitle(std::string(""), std::nullopt, 0);
    view()->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    upLoadUserImgModel = pf::fw::Model::modelWithObserver<UpLoadUserImgModel>(responderRef().lock());
    upLoadUserImgModel->loadCache();
    const double top = navigationBarHeight();
    const auto screen = pf::ui::mainScreenBounds().size;
    tableView = pf::ui::make<QLTableView>(Rect(0, top, screen.width, screen.height - top));
    tableView->setBackgroundColor(pf::ui::Color::hex(0xF1F1F1));
    auto self = shared_from_this();
    tableView->setDataSource(std::dynamic_pointer_cast<pf::ui::TableViewDataSource>(self));
    tableView->setDelegate(std::dynamic_pointer_cast<pf::ui::TableViewDelegate>(self));
    view()->addSubview(tableView);
    // On first creation there is no edit model yet, so this leaves the item lists empty and the
    // table opens with the head, name and account rows.
    updateUserInfo();
}

void PersonalInfoViewController::willAppear() {
    // New models at each appearance mean that values changed on the edit form are fetched again
    // when the user comes back.
    userInfoEditModel = pf::fw::Model::modelWithObserver<UserInfoEditModel>(responderRef().lock());
    userInfoEditModel->getUserInfoEdit();
    userInfoModel = pf::fw::Model::modelWithObserver<UserInfoModel>(responderRef().lock());
    userInfoModel->firstPage();
}

void PersonalInfoViewController::didDisappear() {
    // The edit model stays after its observer is removed, so updateUserInfo() can still draw its
    // rows. The user model is dropped, which is why the code that uses it checks for null.
    if (userInfoEditModel) userInfoEditModel->removeObserver(this);
    if (userInfoModel) userInfoModel->removeObserver(this);
    userInfoModel.reset();
}

void PersonalInfoViewController::defaultMsgCenter(int command) {
    // Other commands, the back button's 1 among them, belong to the base class.
    if (command != kEditTag) return BaseViewController::defaultMsgCenter(command);
    auto form = pf::fw::makeBoard<PersonalInfoEditViewController>();
    // The button that leads here appears after a successful answer with a nonzero EditEnable, so
    // editEntity is normally filled by then.
    form->setEntity(userInfoEditModel ? userInfoEditModel->editEntity : nullptr);
    if (auto* navigation = navigationController()) navigation->pushViewController(form, true);
}

void PersonalInfoViewController::updateUserInfo() {
    // The left and right lists are parallel: titles and values are matched by index, so they have
    // to be cleared and filled together.
    cellLeft.clear(), cellRight.clear(), electiveCellLeft.clear(), electiveCellRight.clear();
    auto entity = userInfoEditModel ? userInfoEditModel->infoEntity : nullptr;
    for (const auto& field : entity ? entity->fields() : FieldList{}) {
        if (field->kind() == kNameKind) continue;
        // Kind 16 or 22 goes to the elective pair, kind 7 to the plain pair. An absent text is
        // stored as empty instead of skipped, which keeps both lists of a pair the same length.
        const bool elective = isElective(field->kind());
        (elective ? electiveCellLeft : cellLeft).push_back(field->FieldName.value_or(""));
        (elective ? electiveCellRight : cellRight).push_back(field->InfoTitle.value_or(""));
    }
    if (tableView) tableView->reloadData();
}

void PersonalInfoViewController::loadImage(const std::optional<std::string>& address) {
    // There is no image view until the head cell has been built; headCell() calls this again with
    // the address from userInfo.
    if (headLogo) headLogo->GET(address.value_or(""), true, placeholder());
}

void PersonalInfoViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Only a success of this screen's own request changes the edit button; a failure leaves it as
    // it was.
    if (userInfoEditModel && userInfoEditModel->isSelfApi(routine) && routine.state() == pf::fw::MessageState::Succeeded) {
        auto edit = userInfoEditModel->editEntity;
        if (edit && edit->EditEnable.value_or(0) != 0) navigationView()->setRightBtnTitle(std::string("编辑"), std::nullopt, kEditTag);
        else navigationView()->setRightBtnTitle(std::string(""), std::nullopt, 0);
    }
    // Runs for each project report, whatever its state. The rows are rebuilt from what the model
    // holds, so a repeated report does not duplicate them.
    updateUserInfo();
}

void PersonalInfoViewController::onApiRoutine(ApiRoutine& routine) {
    // The upload and the user record share one handler and are told apart by answer class name; a
    // report that matches neither is ignored.
    if (upLoadUserImgModel && routine.resClassName.str() == upLoadUserImgModel->entityClassLevel1.str()) upLoadUserImgApi(routine);
    else if (userInfoModel && routine.resClassName.str() == userInfoModel->entityClassLevel1.str()) userInfoApi(routine);
}

void PersonalInfoViewController::userInfoApi(ApiRoutine& routine) {
    // A failed fetch keeps the record already on display.
    if (routine.state() != pf::fw::MessageState::Succeeded || !userInfoModel) return;
    userInfo = userInfoModel->userInfo;
    if (tableView) tableView->reloadData();
}

void PersonalInfoViewController::upLoadUserImgApi(ApiRoutine& routine) {
    const auto state = routine.state();
    // Returns before dismissTips(), so the progress tip stays up while the upload is being sent.
    if (state == pf::fw::MessageState::Sending) return presentLoadingTips("头像上传中...请稍后");
    dismissTips();
    if (state == pf::fw::MessageState::Failed) {
        // Ends the waiting display that personUpLoadUserImg_userImage() started; the success path
        // does the same.
        upLoadUserImgModel->dissmissAPIWaiting(view().get());
        return presentFailureTips(ApiRoutine::errorMessageOr(routine, "修改用户头像失败"));
    }
    if (state != pf::fw::MessageState::Succeeded) return;
    upLoadUserImgModel->dissmissAPIWaiting(view().get());
    auto entity = upLoadUserImgModel->entity;
    // An absent Status counts as 0. A nonzero value can only come from an existing entity, which
    // is why the default branch reads entity without a check.
    switch (entity ? entity->Status.value_or(0) : 0) {
    case 0:
        presentSuccessTips("头像上传成功");
        // Updates the visible image view directly, so the new picture does not have to wait for
        // the table to reload.
        loadImage(entity ? entity->UserLogo : std::nullopt);
        upLoadUserImgModel->saveCache();
        keepUploadedLogo(entity ? entity->UserLogo : std::nullopt);
        break;
    case 1: showStatusAlert("未选择文件"); break;
    case 2: showStatusAlert("文件为空"); break;
    case 3: showStatusAlert("文件格式不符合要求"); break;
    default: showStatusAlert(entity->Message.value_or("")); break;
    }
}

// The upload's answer names the new image, so the list drawn again from the record keeps it. The
// record asked for when the picker closed may have been read by the server before the upload: it
// is asked again, which cancels that one (another screen asking for the record may in turn cancel
// this one; the record here names the new image either way).
void PersonalInfoViewController::keepUploadedLogo(const std::optional<std::string>& logo) {
    if (userInfo && logo) {
        // userInfo is the same object the user model holds, so the new logo goes into a copy and
        // the model's record is not changed behind its back.
        auto updated = std::dynamic_pointer_cast<CUser>(userInfo->copy());
        updated->UserLogo = logo;
        userInfo = std::move(updated);
    }
    if (userInfoModel) userInfoModel->firstPage();
}

void PersonalInfoViewController::showStatusAlert(const std::string& message) {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("提示"), message, alertDelegate(), std::string("确定"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

// The head image.

std::optional<pf::ui::IndexPath> PersonalInfoViewController::tableView_willSelectRowAtIndexPath(pf::ui::TableView*,
                                                                                                const pf::ui::IndexPath& path) {
    if (path.section == 0) {
        auto self = std::dynamic_pointer_cast<PersonalInfoViewController>(shared_from_this());
        // The sheet is kept in a member after this method returns; the user's choice comes back
        // through actionSheet_clickedButtonAtIndex().
        sheet_ = head_image::showSheet(*view(), self);
    }
    // No path is returned for any row, so rows do not become selected; the head row has already
    // done its work above.
    return std::nullopt;
}

void PersonalInfoViewController::actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet&, int index) {
    auto self = std::dynamic_pointer_cast<PersonalInfoViewController>(shared_from_this());
    // A choice that yields no picker presents nothing.
    if (auto picker = head_image::pickerFor(index, self, alertDelegate())) picBtnClick(picker);
}

void PersonalInfoViewController::picBtnClick(const std::shared_ptr<pf::ui::ImagePickerController>& picker) {
    presentViewController(picker, true);
}

void PersonalInfoViewController::imagePickerController_didFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                                                     const pf::ui::ImagePickerInfo& info) {
    newHeadLogo = info.editedImage;
    // The upload takes the image chosenImage() returns, which is obtained separately from the
    // edited image kept in newHeadLogo.
    upLoadUserImg_userImage(picker, head_image::chosenImage(picker, info));
}

void PersonalInfoViewController::upLoadUserImg_userImage(pf::ui::ImagePickerController& picker, const std::shared_ptr<pf::ui::Image>& image) {
    if (myDelegate.lock()) personUpLoadUserImg_userImage(picker, image);
}

void PersonalInfoViewController::personUpLoadUserImg_userImage(pf::ui::ImagePickerController& picker,
                                                               const std::shared_ptr<pf::ui::Image>& image) {
    // Comes before the image check, so the picker closes even when no image was delivered.
    picker.dismissViewControllerAnimated(true);
    if (!image) return;
    // A camera shot is not in the album yet, so it is saved there; images from other sources are
    // not saved a second time.
    if (picker.sourceType == pf::ui::ImagePickerSourceType::Camera) pf::ui::PhotoAlbum::shared().save(image);
    const auto jpeg = image->jpegData(0.5);
    // A view into the JPEG buffer and not a copy, so the buffer has to live until the file is
    // written.
    const std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
    // The file must be complete before the upload starts, since upLoadUserImg() is given no image.
    // If writing fails, the method ends with a tip and no request is sent.
    if (!pf::FileManager::writeAtomically(ApiRoutine::headImagePath(), bytes)) return presentFailureTips("修改用户头像失败");
    upLoadUserImgModel->upLoadUserImg();
    upLoadUserImgModel->showAPIWaiting(view().get());
}

// The list.

int PersonalInfoViewController::numberOfSectionsInTableView(pf::ui::TableView*) {
    // Elective rows are always section 3, so their presence forces four sections even if the plain
    // list is empty. With 0 plain and 2 elective items, section 2 exists with no rows; with 3
    // plain and 0 elective there are three sections; with neither there are two.
    if (!electiveCellLeft.empty()) return 4;
    return cellLeft.empty() ? 2 : 3;
}

int PersonalInfoViewController::tableView_numberOfRowsInSection(pf::ui::TableView*, int section) {
    switch (section) {
    case 0: return 1;
    case 1: return 2;
    case 2: return static_cast<int>(cellLeft.size());
    default: return static_cast<int>(electiveCellLeft.size());
    }
}

std::optional<double> PersonalInfoViewController::tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) {
    return path.section == 0 ? kHeadRowHeight : kRowHeight;
}

std::shared_ptr<pf::ui::TableViewCell> PersonalInfoViewController::tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                                                   const pf::ui::IndexPath& path) {
    const auto at = static_cast<std::size_t>(path.row);
    switch (path.section) {
    case 0: return headCell();
    case 1:
        // Both rows exist before the user record arrives and show empty values until a success
        // reloads the table.
        return path.row == 0 ? fieldCell("名字", userInfo ? userInfo->RealName.value_or("") : "", &userName)
                             : fieldCell("帐号", userInfo ? userInfo->Account.value_or("") : "", &userAccount);
    // A row past the end of the list gets an empty cell instead of an out-of-range read. Checking
    // the left list is enough, because updateUserInfo() keeps both lists equally long.
    case 2: return at < cellLeft.size() ? fieldCell(cellLeft[at], cellRight[at]) : fieldCell("", "");
    default: return at < electiveCellLeft.size() ? fieldCell(electiveCellLeft[at], electiveCellRight[at]) : fieldCell("", "");
    }
}

namespace {

// Builds a new cell on each call instead of reusing one, so no labels from an earlier row can
// remain in it.
std::shared_ptr<MyTableViewCell> bareCell(double height) {
    auto cell = std::make_shared<MyTableViewCell>();
    cell->setFrame(Rect(0, 0, pf::ui::mainScreenBounds().size.width, height));
    cell->setBackgroundColor(pf::ui::Color::whiteColor());
    // The cell class brings its own separators, images and title; they are hidden so that only the
    // views added by the callers show. The casts give the list a single element type.
    for (const auto& view : {std::static_pointer_cast<pf::ui::View>(cell->separatorViewTop),
                             std::static_pointer_cast<pf::ui::View>(cell->tishiImage),
                             std::static_pointer_cast<pf::ui::View>(cell->separatorViewBottom),
                             std::static_pointer_cast<pf::ui::View>(cell->discribeImage),
                             std::static_pointer_cast<pf::ui::View>(cell->titleLabel)})
        view->setHidden(true);
    return cell;
}

}  // namespace

std::shared_ptr<pf::ui::TableViewCell> PersonalInfoViewController::headCell() {
    auto cell = bareCell(kHeadRowHeight);
    const double width = pf::ui::mainScreenBounds().size.width;
    cell->contentView()->addSubview(label("头像", Rect(15, 0, 120, 18), 33, 17, 0x333333));
    cell->accessoryType = pf::ui::TableViewCellAccessoryType::DisclosureIndicator;
    // On a screen 375 wide the image spans 290 to 340, leaving 35 points at the right for the
    // disclosure arrow. The member is replaced whenever the head cell is rebuilt, so loadImage()
    // works on the newest view.
    headLogo = pf::ui::make<pf::fw::CachingImageView>(Rect(width - 85, 0, 50, 50));
    headLogo->setCenter({headLogo->center().x, 33});
    headLogo->setBackgroundColor(pf::ui::Color::hex(0xCCCCCC));
    headLogo->contentMode = pf::ui::ContentMode::ScaleToFill;
    // Half of the 50-point side, which makes the square a circle; masksToBounds is needed for the
    // picture itself to be clipped to it.
    headLogo->layer().cornerRadius = 25;
    headLogo->layer().masksToBounds = true;
    headLogo->layer().borderWidth = 1;
    headLogo->layer().borderColor = pf::ui::Color::clear();
    // Has to follow the assignment of headLogo, because loadImage() writes to that member.
    loadImage(userInfo ? userInfo->UserLogo : std::nullopt);
    cell->contentView()->addSubview(headLogo);
    return cell;
}

std::shared_ptr<pf::ui::TableViewCell> PersonalInfoViewController::fieldCell(const std::string& left, const std::string& right,
                                                                             std::shared_ptr<pf::ui::Label>* keep) {
    auto cell = bareCell(kRowHeight);
    const double width = pf::ui::mainScreenBounds().size.width;
    cell->contentView()->addSubview(label(left, Rect(15, 0, 120, 18), 25, 15, 0x333333));
    // Ends 15 points from the right edge, matching the left margin. At width 375 it spans 160 to
    // 360, clear of the title, which ends at 135.
    auto value = label(right, Rect(width - 215, 0, 200, 18), 25, 15, 0x999999);
    value->textAlignment = pf::ui::TextAlignment::Right;
    cell->contentView()->addSubview(value);
    // The name and account rows pass a member here, so it refers to the label of the latest cell;
    // other rows pass nothing.
    if (keep) *keep = value;
    return cell;
}
