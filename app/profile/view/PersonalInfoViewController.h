#pragma once
// The learner's own data ("个人信息"): the head image, the name and the account, then the
// server-driven fields, the elective kinds in a section of their own. A tap on the head image
// offers the album or the camera; the edited picture is written as the head-image file and
// uploaded, and shown once the server has stored it. "编辑" opens the edit form when the server
// allows editing. Both requests go out at every appearance, so after the picker or the form closes.
#include <memory>
#include <string>
#include <vector>

#include "app/profile/model/CUser.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/profile/model/field/PersonalDataModels.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/settings/cell/UserInfoCell.h"
#include "app/settings/model/UpLoadUserImgModel.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"

class PrjApiRoutine;

class PersonInfoDelegate {
public:
    virtual ~PersonInfoDelegate() = default;
    virtual void personUpLoadUserImg_userImage(pf::ui::ImagePickerController& picker, const std::shared_ptr<pf::ui::Image>& image) = 0;
};

class PersonalInfoViewController : public BaseViewController,
                                   public PersonInfoDelegate,
                                   public UserInfoCellDelegate,
                                   public pf::ui::TableViewDataSource,
                                   public pf::ui::TableViewDelegate,
                                   public pf::ui::ActionSheetDelegate,
                                   public pf::ui::ImagePickerControllerDelegate {
public:
    PersonalInfoViewController();
    std::string className() const override { return "PersonalInfoViewController"; }

    std::shared_ptr<CUser> userInfo;
    // The opener; a picked image is handled only while it is there.
    std::weak_ptr<pf::ui::ViewController> myDelegate;
    void setUserInfo(std::shared_ptr<CUser> user) { userInfo = std::move(user); }
    void setMyDelegate(std::weak_ptr<pf::ui::ViewController> opener) { myDelegate = std::move(opener); }

    std::shared_ptr<UpLoadUserImgModel> upLoadUserImgModel;
    std::shared_ptr<UserInfoEditModel> userInfoEditModel;
    std::shared_ptr<UserInfoModel> userInfoModel;
    std::vector<std::string> cellLeft, cellRight;
    std::vector<std::string> electiveCellLeft, electiveCellRight;
    std::shared_ptr<pf::ui::Image> newHeadLogo;
    std::shared_ptr<pf::fw::CachingImageView> headLogo;
    std::shared_ptr<pf::ui::Label> userName, userAccount;
    std::shared_ptr<QLTableView> tableView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void updateUserInfo();
    void loadImage(const std::optional<std::string>& address);
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void onApiRoutine(ApiRoutine& routine);

    void picBtnClick(const std::shared_ptr<pf::ui::ImagePickerController>& picker) override;
    void upLoadUserImg_userImage(pf::ui::ImagePickerController& picker, const std::shared_ptr<pf::ui::Image>& image) override;
    void personUpLoadUserImg_userImage(pf::ui::ImagePickerController& picker, const std::shared_ptr<pf::ui::Image>& image) override;
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void imagePickerController_didFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                             const pf::ui::ImagePickerInfo& info) override;

    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 15; }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<pf::ui::IndexPath> tableView_willSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void willAppear();
    void didDisappear();
    void upLoadUserImgApi(ApiRoutine& routine);
    void userInfoApi(ApiRoutine& routine);
    void showStatusAlert(const std::string& message);
    void keepUploadedLogo(const std::optional<std::string>& logo);
    std::shared_ptr<pf::ui::TableViewCell> headCell();
    std::shared_ptr<pf::ui::TableViewCell> fieldCell(const std::string& left, const std::string& right,
                                                     std::shared_ptr<pf::ui::Label>* keep = nullptr);

    std::shared_ptr<pf::ui::ActionSheet> sheet_;
};
