/*
 * Checks the simulated device: its default profile, loading a configuration over it, and who hears
 * of a change. There is one Device for the whole process, so every test starts from a reset and
 * ends with one. Its settings reach further than the object itself: locale and zone go to
 * pf::Locale, and a turned screen is posted to the default NotificationCenter, which is why that
 * is reset too.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/TestEnv.h"

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { pf::Device::current().resetForTests(); }
    void TearDown() override {
        pf::Device::current().resetForTests();
        pf::NotificationCenter::defaultCenter().resetForTests();
    }
    pf::Device& device = pf::Device::current();
};

TEST_F(DeviceTest, DefaultProfile) {
    EXPECT_EQ(device.idiom(), pf::InterfaceIdiom::Phone);
    EXPECT_EQ(device.screenBounds(), (pf::DeviceRect{0, 0, 320, 568}));
    EXPECT_EQ(device.screenScale(), 2);
    EXPECT_EQ(device.systemVersion(), "10.2");
    EXPECT_EQ(device.systemMajorVersion(), 10);
    EXPECT_EQ(device.orientation(), pf::DeviceOrientation::Portrait);
    EXPECT_EQ(device.localeIdentifier(), "zh_CN");
    // The status bar takes 20 points off the top: 568 - 20 = 548. Hiding it gives the whole screen
    // back.
    EXPECT_EQ(device.applicationFrame(), (pf::DeviceRect{0, 20, 320, 548}));
    device.setStatusBarHidden(true);
    EXPECT_EQ(device.applicationFrame(), (pf::DeviceRect{0, 0, 320, 568}));
    EXPECT_FALSE(pf::Device::current().isTablet());
    device.setIdiom(pf::InterfaceIdiom::Unspecified);
    EXPECT_FALSE(device.isTablet());
}

TEST_F(DeviceTest, LoadsAConfigurationFile) {
    // The values below come from the file, so there is no point in going on if it did not load.
    ASSERT_TRUE(device.loadConfiguration(tc::test::fixture("device-tablet.json")));
    EXPECT_TRUE(device.isTablet());
    EXPECT_EQ(static_cast<int>(device.idiom()), 1);
    EXPECT_EQ(device.model(), "iPad");
    EXPECT_EQ(device.systemMajorVersion(), 9);
    EXPECT_EQ(device.machine(), "iPad6,11");
    EXPECT_EQ(device.applicationFrame(), (pf::DeviceRect{0, 0, 768, 1024}));
    EXPECT_EQ(device.orientation(), pf::DeviceOrientation::LandscapeLeft);
    EXPECT_FALSE(device.cameraAvailable());
    EXPECT_TRUE(device.supportsDisplayLink());  // absent keys keep their value
    // Locale and zone reach what dates and requests read.
    EXPECT_EQ(pf::Locale::identifier(), "en_US");
    EXPECT_EQ(pf::Locale::timeZone(), "America/New_York");
    EXPECT_EQ(pf::Locale::preferredLanguages(), (std::vector<std::string>{"en-US", "zh-Hans-CN"}));
    // The reset must undo the locale as well, since that lives outside the device object.
    device.resetForTests();
    EXPECT_EQ(pf::Locale::identifier(), "zh_CN");
    EXPECT_FALSE(device.isTablet());
}

TEST_F(DeviceTest, RejectsABadConfigurationWhole) {
    // The objects all begin with a valid version, so a configuration applied key by key would
    // leave 6.1 behind. What spoils them is a value of the wrong type, an unknown idiom, an
    // unknown zone and an unknown key; the last entry is not an object at all.
    const char* bad[] = {
        R"({"systemVersion": "6.1", "screenWidth": "wide"})",
        R"({"systemVersion": "6.1", "idiom": "watch"})",
        R"({"systemVersion": "6.1", "timeZone": "Mars/Olympus"})",
        R"({"systemVersion": "6.1", "screenHieght": 480})",
        R"(["systemVersion"])",
    };
    for (const char* json : bad) {
        EXPECT_FALSE(device.configure(*pf::parseJson(json))) << json;
        EXPECT_EQ(device.systemVersion(), "10.2") << json;
    }
}

TEST_F(DeviceTest, ScreenBranchesOfTheLayouts) {
    struct Case {
        double width, height, scale;
    } cases[] = {{320, 480, 2}, {320, 568, 2}, {375, 667, 2}, {414, 736, 3}};
    for (const Case& c : cases) {
        // Only the three screen keys are given; the status bar stays as it was, so the frame loses
        // 20 points at each size and scale.
        ASSERT_TRUE(device.configure(pf::Value::object(
            {{"screenWidth", c.width}, {"screenHeight", c.height}, {"screenScale", c.scale}})));
        EXPECT_EQ(device.screenBounds(), (pf::DeviceRect{0, 0, c.width, c.height}));
        EXPECT_EQ(device.applicationFrame().height, c.height - 20);
        EXPECT_EQ(device.screenScale(), c.scale);
    }
}

TEST_F(DeviceTest, OrientationChangeIsPosted) {
    auto& center = pf::NotificationCenter::defaultCenter();
    // Leaves only the posts made by this test in the record, so that the count below is exact.
    center.clearRecorded();
    device.setOrientation(pf::DeviceOrientation::LandscapeRight);
    device.setOrientation(pf::DeviceOrientation::LandscapeRight);  // no change, no post
    ASSERT_EQ(center.recorded().size(), 1u);
    const pf::Notification& n = center.recorded()[0];
    EXPECT_EQ(n.name, pf::Device::kOrientationDidChange);
    // The payload carries orientations as plain numbers: 4 for LandscapeRight and 1 for the
    // Portrait that the reset had set.
    EXPECT_EQ(n.userInfo.get("orientation")->toInt(), 4);
    EXPECT_EQ(n.userInfo.get("previous")->toInt(), 1);
}

TEST_F(DeviceTest, VolumeObserversAndClamping) {
    std::vector<double> heard;
    // The callback writes to a local vector, so it must be removed before this test returns.
    auto token = device.addVolumeObserver([&](double v) { heard.push_back(v); });
    device.setVolume(0.8);
    // Setting the same value again must not call the observer. The 1.7 after it is limited to 1.0,
    // which is a change and is heard; the 0.1 comes after the removal and is not.
    device.setVolume(0.8);
    device.setVolume(1.7);
    device.removeVolumeObserver(token);
    device.setVolume(0.1);
    EXPECT_EQ(heard, (std::vector<double>{0.8, 1.0}));
    device.setScreenBrightness(-2);
    EXPECT_EQ(device.screenBrightness(), 0);
}

}  // namespace
