// DeviceUtilsAndroid: the screen, rotation settings, memory and platform version of an Android
// device, through the platform's own classes. The display is read once per run, when the class is
// first used, and kept: sizes keep the orientation of that moment. Platform errors (away from
// Android, say) reach the caller as JavaException.
#pragma once

#include <cstdint>
#include <string>

namespace VantrelModules::DeviceUtils {

class DeviceUtilsAndroid {
public:
    // The engine's Android player class, whose static "currentActivity" is the running activity.
    static constexpr const char* PlayerClassName = "engine.android.Player";
    // Intent.FLAG_ACTIVITY_NEW_TASK.
    static constexpr std::int32_t NewTaskFlag = 268435456;

    struct MemoryInfo {
        std::int64_t availMem = 0;
        bool lowMemory = false;
        std::int64_t threshold = 0;
        std::int64_t totalMem = 0;
    };

    // The full screen in pixels, system bars included.
    static std::int32_t getWidthPixels();
    static std::int32_t getHeightPixels();
    static float getXDPI();
    static float getYDPI();
    static float getWidthInches();
    static float getHeightInches();
    // The diagonal.
    static float getScreenInches();
    static std::int32_t getDensityDpi();
    static float getDensity();
    // The platform's rotation constant, 0 to 3.
    static std::int32_t getRotation();
    // A Settings.System value, or defaultValue when the device has no such setting.
    static std::int32_t getSystemSetting(const std::string& settingName, std::int32_t defaultValue);
    static std::int32_t getAccelerometerRotation();
    static std::int32_t getUserRotation(std::int32_t defaultValue);
    // Opens this app's page of the system settings.
    static void openAppSettings();
    static std::int32_t getAPILevel();
    static MemoryInfo getMemoryInfo();
};

}  // namespace VantrelModules::DeviceUtils
