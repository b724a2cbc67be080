#pragma once
// A header cell with the learner's picture over a background: a tap on the picture offers the
// album or the camera and hands the picker and the chosen image to the delegate, which presents
// and dismisses the picker. For another learner's page (isHisPage) the picture ignores taps.
#include <memory>
#include <string>

#include "platform/framework/CachingImageView.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class UserInfoCellDelegate {
public:
    virtual ~UserInfoCellDelegate() = default;
    virtual void picBtnClick(const std::shared_ptr<pf::ui::ImagePickerController>& picker) = 0;
    // The image is none when the pick gave no usable one.
    virtual void upLoadUserImg_userImage(pf::ui::ImagePickerController& picker, const std::shared_ptr<pf::ui::Image>& image) = 0;
};

class UserInfoCell : public pf::ui::TableViewCell,
                     public pf::ui::ActionSheetDelegate,
                     public pf::ui::ImagePickerControllerDelegate,
                     public pf::ui::AlertViewDelegate {
public:
    static constexpr const char* kLayout = "UserInfoCell";
    static double heightOfCell() { return 140; }
    // The last top-level object of the layout, set up by initUI; the identifier is not used.
    static std::shared_ptr<UserInfoCell> cellWithReuseIdentifier(const std::string& identifier);
    std::string className() const override { return "UserInfoCell"; }

    std::shared_ptr<UserInfoCellDelegate> myDelegate;
    std::weak_ptr<pf::ui::ImageView> bgImageView;
    std::weak_ptr<pf::ui::ImageView> userInfoBgView;
    std::weak_ptr<pf::fw::CachingImageView> userPicImageView;
    std::weak_ptr<pf::ui::Label> departmentLabel;
    bool isHisPage = false;

    void initUI();
    void btnPress();
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void imagePickerController_didFinishPickingMediaWithInfo(pf::ui::ImagePickerController& picker,
                                                             const pf::ui::ImagePickerInfo& info) override;

private:
    std::shared_ptr<pf::ui::ActionSheet> sheet_;
};
