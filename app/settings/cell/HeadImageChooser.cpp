/*
 * Carries a head image choice through three steps that the caller links: the sheet's button index
 * goes to pickerFor, and the picker it returns goes to chosenImage with the result of the pick. No
 * state is kept between the steps.
 */
#include "app/settings/cell/HeadImageChooser.h"

#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/ColorScheme.h"
#include "platform/foundation/Format.h"

namespace head_image {

namespace {

void alert(const std::string& title, const std::string& message, const std::shared_ptr<pf::ui::AlertViewDelegate>& delegate) {
    auto view = pf::ui::make<ZTUIAlertView>(title, message, delegate, std::string("确定"), std::vector<std::optional<std::string>>{});
    view->show();
}

// Only these two statuses count as refused; with any other, pickerFor goes on to test whether a
// camera is present.
bool cameraRefused() {
    const auto status = pf::ui::cameraAuthorizationStatus();
    return status == pf::ui::CameraAuthorizationStatus::Restricted || status == pf::ui::CameraAuthorizationStatus::Denied;
}

}  // namespace

std::shared_ptr<pf::ui::ActionSheet> showSheet(pf::ui::View& inView, std::weak_ptr<pf::ui::ActionSheetDelegate> delegate) {
    // The order of the two titles must agree with kAlbumIndex and kCameraIndex, by which pickerFor
    // reads the pressed button.
    auto sheet = pf::ui::make<pf::ui::ActionSheet>(std::string("请选择需要的操作"), std::move(delegate), std::string("取消"), std::nullopt,
                                                   std::vector<std::string>{"从手机相册选择", "拍照"});
    sheet->tintColor = ColorScheme::sharedInstance().TabWordColor;
    sheet->showInView(inView);
    return sheet;
}

std::shared_ptr<pf::ui::ImagePickerController> pickerFor(int index,
                                                         std::weak_ptr<pf::ui::ImagePickerControllerDelegate> delegate,
                                                         const std::shared_ptr<pf::ui::AlertViewDelegate>& alertDelegate) {
    auto source = pf::ui::ImagePickerSourceType::PhotoLibrary;
    if (index == kCameraIndex) {
        // Refusal is tested before presence, so at most one alert appears. Both cases return null,
        // which callers must expect.
        if (cameraRefused()) {
            const auto title = AppConfig::shareInstance().ProjectTitle;
            alert("相机被禁用", pf::format("请在iPhone的“设置-隐私-相机”中允许%@访问您的相机", title.value_or("")), alertDelegate);
            return nullptr;
        }
        if (!pf::ui::ImagePickerController::isSourceTypeAvailable(pf::ui::ImagePickerSourceType::Camera)) {
            alert("提示", "该设备不支持摄像机", alertDelegate);
            return nullptr;
        }
        source = pf::ui::ImagePickerSourceType::Camera;
    } else if (index != kAlbumIndex) {
        // Any index other than the two ends here silently, with neither picker nor alert.
        return nullptr;
    }
    auto picker = std::make_shared<pf::ui::ImagePickerController>();
    picker->sourceType = source;
    // chosenImage reads only the edited image, so editing has to stay on.
    picker->allowsEditing = true;
    picker->delegate = std::move(delegate);
    return picker;
}

std::shared_ptr<pf::ui::Image> chosenImage(const pf::ui::ImagePickerController& picker, const pf::ui::ImagePickerInfo& info) {
    const bool known = picker.sourceType == pf::ui::ImagePickerSourceType::PhotoLibrary ||
                       picker.sourceType == pf::ui::ImagePickerSourceType::Camera;
    // The edited image may itself be absent, so a known source does not guarantee a result.
    return known ? info.editedImage : nullptr;
}

}  // namespace head_image
