// Tests of the Android device utilities over the platform's classes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Engine.h"
#include "platform/android/AndroidDevice.h"
#include "services/device/bridges/DeviceUtilsAndroid.h"

using VantrelModules::DeviceUtils::DeviceUtilsAndroid;
namespace android = platform::android;

namespace {

class DeviceUtilsTest : public ::testing::Test {
protected:
    android::AndroidDevice& device() { return android::AndroidDevice::Current(); }
    engine::Engine engine;
};

TEST_F(DeviceUtilsTest, ScreenInchesFollowPixelsAndDensity) {
    device().SetDisplay(1080, 2340, 400.0f);
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 1080);
    EXPECT_EQ(DeviceUtilsAndroid::getHeightPixels(), 2340);
    EXPECT_FLOAT_EQ(DeviceUtilsAndroid::getWidthInches(), 2.7f);
    EXPECT_FLOAT_EQ(DeviceUtilsAndroid::getHeightInches(), 5.85f);
    EXPECT_NEAR(DeviceUtilsAndroid::getScreenInches(), 6.443f, 0.001f);
    EXPECT_EQ(DeviceUtilsAndroid::getDensityDpi(), 400);
    EXPECT_FLOAT_EQ(DeviceUtilsAndroid::getDensity(), 2.5f);
}

TEST_F(DeviceUtilsTest, TheDisplayIsReadOnceAndKeepsItsFirstOrientation) {
    device().SetDisplay(1080, 2340, 400.0f);
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 1080);
    device().Rotate(1);
    EXPECT_EQ(DeviceUtilsAndroid::getRotation(), 1) << "the rotation itself is asked each time";
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 1080);
    EXPECT_EQ(DeviceUtilsAndroid::getHeightPixels(), 2340);
}

TEST_F(DeviceUtilsTest, SystemSettingsFallBackToTheCallersDefault) {
    device().systemSettings = {{"accelerometer_rotation", 1}};
    EXPECT_EQ(DeviceUtilsAndroid::getUserRotation(3), 3);
    EXPECT_EQ(DeviceUtilsAndroid::getAccelerometerRotation(), 1);
    device().systemSettings["user_rotation"] = 2;
    EXPECT_EQ(DeviceUtilsAndroid::getUserRotation(3), 2);
    device().systemSettings.clear();
    EXPECT_EQ(DeviceUtilsAndroid::getAccelerometerRotation(), 0);
}

TEST_F(DeviceUtilsTest, OpenAppSettingsStartsTheAppsDetailsPage) {
    engine.application().identifier = "com.vantrel.bubbles";
    DeviceUtilsAndroid::openAppSettings();
    ASSERT_EQ(device().startedActivities.size(), 1u);
    const android::JavaObjectPtr& intent = device().startedActivities[0];
    EXPECT_EQ(intent->Get<std::string>("action"), "android.settings.APPLICATION_DETAILS_SETTINGS");
    EXPECT_EQ(intent->Get<std::vector<std::string>>("categories"), (std::vector<std::string>{"android.intent.category.DEFAULT"}));
    EXPECT_EQ(intent->Get<std::int32_t>("flags"), 268435456);
    const android::JavaObjectPtr data = intent->Get<android::JavaObjectPtr>("data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Call<std::string>("toString"), "package:com.vantrel.bubbles") << "no fragment";
}

TEST_F(DeviceUtilsTest, MemoryAndApiLevelComeFromThePlatform) {
    device().memory = {123456789, true, 1000, 987654321012};
    device().apiLevel = 34;
    const DeviceUtilsAndroid::MemoryInfo info = DeviceUtilsAndroid::getMemoryInfo();
    EXPECT_EQ(info.availMem, 123456789);
    EXPECT_TRUE(info.lowMemory);
    EXPECT_EQ(info.threshold, 1000);
    EXPECT_EQ(info.totalMem, 987654321012);
    EXPECT_EQ(DeviceUtilsAndroid::getAPILevel(), 34);
}

TEST_F(DeviceUtilsTest, AwayFromAndroidEveryOperationRaisesAndAFirstUseLaterStillWorks) {
    engine.application().platform = engine::RuntimePlatform::WindowsPlayer;
    EXPECT_THROW(DeviceUtilsAndroid::getWidthPixels(), android::JavaException);
    EXPECT_THROW(DeviceUtilsAndroid::getAPILevel(), android::JavaException);
    EXPECT_THROW(DeviceUtilsAndroid::openAppSettings(), android::JavaException);
    engine.application().platform = engine::RuntimePlatform::Android;
    device().SetDisplay(720, 1280, 320.0f);
    EXPECT_EQ(DeviceUtilsAndroid::getWidthPixels(), 720);
}

}  // namespace
