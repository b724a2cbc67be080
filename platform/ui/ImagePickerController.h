#pragma once
// The image picker on the photo library or the camera, the camera permission for video and the
// photo album. There is no camera or library here: what the learner picks is handed to the
// picker by a test or a demo script (finishPicking, cancel), and the album only records what is
// saved to it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

namespace pf::ui {

enum class ImagePickerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class CameraAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

class ImagePickerController;

// What a finished pick hands over: the picture as taken and, when editing is allowed, as edited.
struct ImagePickerInfo {
    std::shared_ptr<Image> originalImage;
    std::shared_ptr<Image> editedImage;
};

class ImagePickerControllerDelegate {
public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerInfo&) {}
    // The platform's default closes the picker.
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

class ImagePickerController : public ViewController {
public:
    std::string className() const override { return "ImagePickerController"; }

    // The library is always there; the camera when the device profile has one.
    static bool isSourceTypeAvailable(ImagePickerSourceType type);

    ImagePickerSourceType sourceType = ImagePickerSourceType::PhotoLibrary;
    bool allowsEditing = false;
    std::weak_ptr<ImagePickerControllerDelegate> delegate;

    // The learner chose `image`; it is also the edited image when editing is allowed (an edit
    // that gives no image passes `edited` as none explicitly).
    void finishPicking(std::shared_ptr<Image> image);
    void finishPicking(std::shared_ptr<Image> image, std::shared_ptr<Image> edited);
    void cancel();
};

// The camera permission for video: not determined until a test or the demo sets it otherwise.
CameraAuthorizationStatus cameraAuthorizationStatus();
void setCameraAuthorizationStatus(CameraAuthorizationStatus status);

// The photo album: pictures saved to it, in order.
class PhotoAlbum {
public:
    static PhotoAlbum& shared();
    void save(std::shared_ptr<Image> image) { saved_.push_back(std::move(image)); }
    const std::vector<std::shared_ptr<Image>>& saved() const { return saved_; }
    // Empties the album and forgets the camera permission.
    void resetForTests();

private:
    std::vector<std::shared_ptr<Image>> saved_;
};

}  // namespace pf::ui
