// The device behind the Android platform's own classes, as a stand-in a test steers: the display,
// the system settings, the platform version, memory, and the activities started.
//
// Classes (platform/android/JavaObject.h): "android.util.DisplayMetrics", "android.graphics.Point",
// "android.provider.Settings$System" (static getInt), "android.os.Build$VERSION" (SDK_INT),
// "android.net.Uri" (static fromParts), "android.content.Intent", "android.content.Context"
// (ACTIVITY_SERVICE), "android.app.ActivityManager$MemoryInfo", and the player class PlayerClass whose
// static "currentActivity" has "getWindowManager" (then "getDefaultDisplay": "getMetrics",
// "getRealSize", "getRotation"), "getContentResolver", "getPackageName" (the engine's identifier),
// "getSystemService" ("activity": "getMemoryInfo") and "startActivity" (recorded).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/android/JavaObject.h"

namespace platform::android {

class AndroidDevice {
public:
    // The engine's Android player class.
    static constexpr const char* PlayerClass = "engine.android.Player";

    struct Display {
        // The area apps draw in, and the whole panel with the system bars.
        int widthPixels = 1080;
        int heightPixels = 1920;
        int realWidth = 1080;
        int realHeight = 1920;
        float xdpi = 420.0f;
        float ydpi = 420.0f;
        int densityDpi = 420;
        float density = 2.625f;
        int rotation = 0;  // the platform's constant 0 to 3
    };
    struct Memory {
        std::int64_t availMem = 2LL << 30;
        bool lowMemory = false;
        std::int64_t threshold = 256LL << 20;
        std::int64_t totalMem = 6LL << 30;
    };

    // Facts of a new device: the display follows the engine's screen when the device is first used.
    AndroidDevice();
    // The current engine's device.
    static AndroidDevice& Current();
    static void DefineClasses(JavaRuntime& runtime);

    // Sets both display sizes and the densities at once.
    void SetDisplay(int width, int height, float dpi);
    // Turns the panel a quarter: the sizes swap.
    void Rotate(int rotation);

    Display display;
    // "Settings$System" values by name; a name missing reads as the caller's default.
    std::map<std::string, std::int32_t> systemSettings{{"accelerometer_rotation", 1}};
    std::int32_t apiLevel = 33;
    Memory memory;
    // The intents handed to startActivity, in order.
    std::vector<JavaObjectPtr> startedActivities;

    // The player's current activity, made on first use.
    JavaObjectPtr CurrentActivity();

private:
    JavaObjectPtr activity_;
};

}  // namespace platform::android
