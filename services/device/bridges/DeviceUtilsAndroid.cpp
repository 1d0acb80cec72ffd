// The Android device utilities over the platform runtime.
#include "services/device/bridges/DeviceUtilsAndroid.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "platform/android/JavaObject.h"

namespace VantrelModules::DeviceUtils {

namespace {

using platform::android::JavaClass;
using platform::android::JavaException;
using platform::android::JavaObjectPtr;

JavaObjectPtr CurrentActivity() {
    JavaObjectPtr activity = JavaClass(DeviceUtilsAndroid::PlayerClassName).GetStatic<JavaObjectPtr>("currentActivity");
    if (!activity) throw JavaException("java.lang.NullPointerException: no current activity");
    return activity;
}

JavaObjectPtr DefaultDisplay() {
    JavaObjectPtr windowManager = CurrentActivity()->Call<JavaObjectPtr>("getWindowManager");
    if (!windowManager) throw JavaException("java.lang.NullPointerException: no window manager");
    JavaObjectPtr display = windowManager->Call<JavaObjectPtr>("getDefaultDisplay");
    if (!display) throw JavaException("java.lang.NullPointerException: no default display");
    return display;
}

// The display snapshot of this run, taken on first use.
struct Snapshot {
    Snapshot() {
        JavaObjectPtr metrics = JavaClass("android.util.DisplayMetrics").New();
        JavaObjectPtr realSize = JavaClass("android.graphics.Point").New();
        JavaObjectPtr display = DefaultDisplay();
        display->Call<void>("getMetrics", metrics);
        display->Call<void>("getRealSize", realSize);
        metricsInstance = std::move(metrics);
        screenRealSize = std::move(realSize);
    }
    JavaObjectPtr metricsInstance;
    JavaObjectPtr screenRealSize;
};

// Made again after a failed first use (away from Android, say), since nothing was kept then.
Snapshot& Display() {
    struct Slot {
        std::unique_ptr<Snapshot> snapshot;
    };
    Slot& slot = engine::Engine::Current().RunState<Slot>();
    if (!slot.snapshot) slot.snapshot = std::make_unique<Snapshot>();
    return *slot.snapshot;
}

}  // namespace

std::int32_t DeviceUtilsAndroid::getWidthPixels() { return Display().screenRealSize->Get<std::int32_t>("x"); }
std::int32_t DeviceUtilsAndroid::getHeightPixels() { return Display().screenRealSize->Get<std::int32_t>("y"); }
float DeviceUtilsAndroid::getXDPI() { return Display().metricsInstance->Get<float>("xdpi"); }
float DeviceUtilsAndroid::getYDPI() { return Display().metricsInstance->Get<float>("ydpi"); }
float DeviceUtilsAndroid::getWidthInches() { return static_cast<float>(getWidthPixels()) / getXDPI(); }
float DeviceUtilsAndroid::getHeightInches() { return static_cast<float>(getHeightPixels()) / getYDPI(); }
float DeviceUtilsAndroid::getScreenInches() {
    const float width = getWidthInches();
    const float height = getHeightInches();
    return std::sqrt(width * width + height * height);
}
std::int32_t DeviceUtilsAndroid::getDensityDpi() { return Display().metricsInstance->Get<std::int32_t>("densityDpi"); }
float DeviceUtilsAndroid::getDensity() { return Display().metricsInstance->Get<float>("density"); }

std::int32_t DeviceUtilsAndroid::getRotation() {
    Display();
    return DefaultDisplay()->Call<std::int32_t>("getRotation");
}

std::int32_t DeviceUtilsAndroid::getSystemSetting(const std::string& settingName, std::int32_t defaultValue) {
    Display();
    JavaObjectPtr resolver = CurrentActivity()->Call<JavaObjectPtr>("getContentResolver");
    return JavaClass("android.provider.Settings$System").CallStatic<std::int32_t>("getInt", resolver, settingName, defaultValue);
}

std::int32_t DeviceUtilsAndroid::getAccelerometerRotation() { return getSystemSetting("accelerometer_rotation", 0); }

std::int32_t DeviceUtilsAndroid::getUserRotation(std::int32_t defaultValue) {
    return getSystemSetting("user_rotation", defaultValue);
}

void DeviceUtilsAndroid::openAppSettings() {
    Display();
    JavaObjectPtr activity = CurrentActivity();
    const std::string packageName = activity->Call<std::string>("getPackageName");
    JavaObjectPtr uri = JavaClass("android.net.Uri").CallStatic<JavaObjectPtr>("fromParts", "package", packageName, nullptr);
    JavaObjectPtr intent = JavaClass("android.content.Intent").New("android.settings.APPLICATION_DETAILS_SETTINGS", uri);
    intent->Call<JavaObjectPtr>("addCategory", "android.intent.category.DEFAULT");
    intent->Call<JavaObjectPtr>("setFlags", NewTaskFlag);
    activity->Call<void>("startActivity", intent);
}

std::int32_t DeviceUtilsAndroid::getAPILevel() {
    Display();
    return JavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("SDK_INT");
}

DeviceUtilsAndroid::MemoryInfo DeviceUtilsAndroid::getMemoryInfo() {
    Display();
    JavaObjectPtr activity = CurrentActivity();
    const std::string service = JavaClass("android.content.Context").GetStatic<std::string>("ACTIVITY_SERVICE");
    JavaObjectPtr activityManager = activity->Call<JavaObjectPtr>("getSystemService", service);
    if (!activityManager) throw JavaException("java.lang.NullPointerException: no activity manager");
    JavaObjectPtr info = JavaClass("android.app.ActivityManager$MemoryInfo").New();
    activityManager->Call<void>("getMemoryInfo", info);
    MemoryInfo out;
    out.availMem = info->Get<std::int64_t>("availMem");
    out.lowMemory = info->Get<bool>("lowMemory");
    out.threshold = info->Get<std::int64_t>("threshold");
    out.totalMem = info->Get<std::int64_t>("totalMem");
    return out;
}

}  // namespace VantrelModules::DeviceUtils
