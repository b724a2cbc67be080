// The image picker stand-in: the camera's presence from the device profile, the edited image only
// when editing is allowed, cancelling closes the picker by default, and the album and the camera
// permission start fresh.
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

namespace {

// Keeps the latest result for a test to inspect and leaves cancelling to the base class.
class Receiver : public ImagePickerControllerDelegate {
public:
    void imagePickerController_didFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerInfo& info) override { last = info; }
    ImagePickerInfo last;
};

// Device, album and run loop are shared by the whole process, so a test starts from fresh ones.
// Device and album are also reset afterwards, so that a missing camera or a saved picture does not
// reach other tests.
class ImagePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::RunLoop::main().resetForTests();
        pf::Device::current().resetForTests();
        PhotoAlbum::shared().resetForTests();
    }
    void TearDown() override {
        pf::Device::current().resetForTests();
        PhotoAlbum::shared().resetForTests();
    }
};

TEST_F(ImagePickerTest, TheCameraIsThereOnlyWhenTheDeviceHasOne) {
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    // The profile has a camera after a reset, so its absence has to be set.
    pf::Device::current().setCameraAvailable(false);
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
}

TEST_F(ImagePickerTest, TheEditedImageComesOnlyWhenEditingIsAllowed) {
    auto receiver = std::make_shared<Receiver>();
    auto picker = std::make_shared<ImagePickerController>();
    picker->delegate = receiver;
    auto image = Image::solid(Color::whiteColor(), {4, 4});
    // The delegate is called before this returns, so the result can be read at once without
    // running the loop.
    picker->finishPicking(image);
    EXPECT_EQ(receiver->last.originalImage, image);
    EXPECT_FALSE(receiver->last.editedImage);
    picker->allowsEditing = true;
    // The second result replaces the first, and the picked object itself comes back as the edited
    // image.
    picker->finishPicking(image);
    EXPECT_EQ(receiver->last.editedImage, image);
}

TEST_F(ImagePickerTest, CancelClosesThePickerAndTheAlbumAndPermissionStartFresh) {
    auto window = make<Window>();
    auto host = std::make_shared<ViewController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    auto receiver = std::make_shared<Receiver>();
    auto picker = std::make_shared<ImagePickerController>();
    picker->delegate = receiver;
    host->presentViewController(picker, false);
    ASSERT_EQ(host->presentedViewController(), picker);
    // The receiver does not handle cancelling, so the default takes the picker down; the run loop
    // gets a second to finish that.
    picker->cancel();
    pf::RunLoop::main().runFor(1);
    EXPECT_FALSE(host->presentedViewController());

    EXPECT_EQ(cameraAuthorizationStatus(), CameraAuthorizationStatus::NotDetermined);
    setCameraAuthorizationStatus(CameraAuthorizationStatus::Denied);
    PhotoAlbum::shared().save(Image::solid(Color::black(), {1, 1}));
    EXPECT_EQ(PhotoAlbum::shared().saved().size(), 1u);
    // Resetting the album also puts the camera permission back, which the last check relies on.
    PhotoAlbum::shared().resetForTests();
    EXPECT_TRUE(PhotoAlbum::shared().saved().empty());
    EXPECT_EQ(cameraAuthorizationStatus(), CameraAuthorizationStatus::NotDetermined);
    window->setRootViewController(nullptr);
}

}  // namespace
