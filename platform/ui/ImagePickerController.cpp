/*
 * Passes the outcome of a pick to a weakly held delegate, and holds the process-wide camera
 * permission and photo album. A single picked image goes through the one-argument finishPicking
 * into the two-argument one, which makes the delegate call. Without a live delegate a finished
 * pick is dropped, while a cancel closes the picker itself.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/foundation/Device.h"

namespace pf::ui {

namespace {
CameraAuthorizationStatus& cameraStatus() {
    static CameraAuthorizationStatus status = CameraAuthorizationStatus::NotDetermined;
    return status;
}
}  // namespace

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    return type != ImagePickerSourceType::Camera || pf::Device::current().cameraAvailable();
}

void ImagePickerController::finishPicking(std::shared_ptr<Image> image) {
    // Copied before the move in the next statement, which leaves `image` empty.
    auto edited = allowsEditing ? image : nullptr;
    finishPicking(std::move(image), std::move(edited));
}

void ImagePickerController::finishPicking(std::shared_ptr<Image> image, std::shared_ptr<Image> edited) {
    // Keeps the picker alive through the delegate's call, which may release its last other owner.
    // The picker must already be owned by a shared_ptr, or shared_from_this throws.
    auto keep = shared_from_this();
    if (auto target = delegate.lock()) target->imagePickerController_didFinishPickingMediaWithInfo(*this, {std::move(image), std::move(edited)});
}

void ImagePickerController::cancel() {
    auto keep = shared_from_this();
    if (auto target = delegate.lock()) target->imagePickerControllerDidCancel(*this);
    else dismissViewControllerAnimated(true);
}

CameraAuthorizationStatus cameraAuthorizationStatus() { return cameraStatus(); }
void setCameraAuthorizationStatus(CameraAuthorizationStatus status) { cameraStatus() = status; }

PhotoAlbum& PhotoAlbum::shared() {
    static PhotoAlbum album;
    return album;
}

void PhotoAlbum::resetForTests() {
    saved_.clear();
    cameraStatus() = CameraAuthorizationStatus::NotDetermined;
}

}  // namespace pf::ui
