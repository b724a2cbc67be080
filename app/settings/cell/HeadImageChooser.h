#pragma once
// The road to a new head image that the head-image cell and the personal information screen both
// take: the sheet of the album and the camera, the camera permission and presence, and the picker
// that allows editing. The caller presents the picker it is given and handles the pick.
#include <memory>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImagePickerController.h"

namespace head_image {

constexpr int kAlbumIndex = 0;
constexpr int kCameraIndex = 1;

// "请选择需要的操作" with the album, the camera and "取消", tinted with the scheme's tab colour.
std::shared_ptr<pf::ui::ActionSheet> showSheet(pf::ui::View& inView, std::weak_ptr<pf::ui::ActionSheetDelegate> delegate);

// The picker for the sheet's button, or none: for another button, or after the alert that the
// camera is refused ("相机被禁用") or missing ("该设备不支持摄像机").
std::shared_ptr<pf::ui::ImagePickerController> pickerFor(int index,
                                                         std::weak_ptr<pf::ui::ImagePickerControllerDelegate> delegate,
                                                         const std::shared_ptr<pf::ui::AlertViewDelegate>& alertDelegate);

// The edited image of a finished pick; none when the picker's source is neither the library nor
// the camera.
std::shared_ptr<pf::ui::Image> chosenImage(const pf::ui::ImagePickerController& picker, const pf::ui::ImagePickerInfo& info);

}  // namespace head_image
