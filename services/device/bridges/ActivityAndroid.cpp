// The activity plug-in bridge: one plug-in object per run, fetched on first use on Android.
#include "services/device/bridges/ActivityAndroid.h"

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "platform/android/JavaObject.h"
#include "services/device/bridges/AndroidPluginManager.h"

namespace VantrelModules::DeviceUtils {

namespace {

using platform::android::JavaClass;
using platform::android::JavaException;
using platform::android::JavaObjectPtr;

bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

struct PluginState {
    PluginState() : plugin(AndroidPluginManager::GetPlugin(ActivityAndroid::PluginClassName)) {}
    JavaObjectPtr plugin;
};

platform::android::JavaObject& Plugin(std::string_view method) {
    const JavaObjectPtr& plugin = engine::Engine::Current().RunState<PluginState>().plugin;
    if (!plugin)
        throw JavaException("java.lang.NullPointerException: no activity plug-in for " + std::string(method));
    return *plugin;
}

// An instance call, or `fallback` away from Android.
template <class R, class... A>
R Call(R fallback, std::string_view method, A&&... args) {
    if (!OnAndroid()) return fallback;
    return Plugin(method).Call<R>(method, std::forward<A>(args)...);
}

template <class... A>
void CallVoid(std::string_view method, A&&... args) {
    if (!OnAndroid()) return;
    Plugin(method).Call<void>(method, std::forward<A>(args)...);
}

template <class R>
R CallStatic(R fallback, std::string_view method) {
    if (!OnAndroid()) return fallback;
    return JavaClass(ActivityAndroid::PluginClassName).CallStatic<R>(method);
}

}  // namespace

std::string ActivityAndroid::getManufacturer() { return Call<std::string>({}, "getManufacturer"); }
std::string ActivityAndroid::getModel() { return Call<std::string>({}, "getModel"); }
std::string ActivityAndroid::getDevice() { return Call<std::string>({}, "getDevice"); }
std::string ActivityAndroid::getTypeAllocationCode() { return Call<std::string>({}, "getTypeAllocationCode"); }
std::string ActivityAndroid::getPackageName() { return Call<std::string>({}, "getPackageName"); }
std::int32_t ActivityAndroid::getPackageVersionCode() { return Call<std::int32_t>(-1, "getPackageVersionCode"); }
std::string ActivityAndroid::getPackageVersionName() { return Call<std::string>({}, "getPackageVersionName"); }
std::string ActivityAndroid::uniqueGlobalDeviceIdentifier() { return Call<std::string>({}, "uniqueGlobalDeviceIdentifier"); }
bool ActivityAndroid::isPackageInstalled(const std::string& packageName) {
    return Call<bool>(false, "isPackageInstalled", packageName);
}
void ActivityAndroid::launchOtherApp(const std::string& packageName) { CallVoid("launchOtherApp", packageName); }
void ActivityAndroid::launchOtherApp(const std::string& packageName, const std::string& url) {
    CallVoid("launchOtherApp", packageName, url);
}
bool ActivityAndroid::getIsAdvertisingInfoAvailable() { return Call<bool>(true, "getIsAdvertisingInfoAvailable"); }
std::string ActivityAndroid::getAdvertisingId() { return Call<std::string>({}, "getAdvertisingId"); }
std::string ActivityAndroid::getAppSetId() { return Call<std::string>({}, "getAppSetId"); }
std::string ActivityAndroid::getAndroidId() { return Call<std::string>({}, "getAndroidId"); }
std::string ActivityAndroid::getAdvertisingIdType() { return Call<std::string>({}, "getAdvertisingIdType"); }
bool ActivityAndroid::getIsAdTrackingEnabled() { return Call<bool>(true, "getIsAdTrackingEnabled"); }
void ActivityAndroid::requestPermissions(const std::vector<std::string>& permissions, std::int32_t requestCode) {
    CallVoid("requestPermissions", permissions, requestCode);
}
bool ActivityAndroid::checkSelfPermission(const std::string& permission) {
    return Call<bool>(false, "checkSelfPermission", permission);
}
bool ActivityAndroid::shouldShowRequestPermissionRationale(const std::string& permission) {
    return Call<bool>(false, "shouldShowRequestPermissionRationale", permission);
}
std::string ActivityAndroid::getLocaleCountryCode() { return Call<std::string>({}, "getLocaleCountryCode"); }
std::string ActivityAndroid::getCurrentLocale() { return Call<std::string>({}, "getCurrentLocale"); }
bool ActivityAndroid::externalStorageAvailable() { return CallStatic<bool>(false, "externalStorageAvailable"); }
std::int64_t ActivityAndroid::getAvailableInternalStorageSize() {
    return CallStatic<std::int64_t>(-1, "getAvailableInternalStorageSize");
}
std::int64_t ActivityAndroid::getTotalInternalStorageSize() { return CallStatic<std::int64_t>(-1, "getTotalInternalStorageSize"); }
std::int64_t ActivityAndroid::getAvailableExternalStorageSize() {
    return CallStatic<std::int64_t>(-1, "getAvailableExternalStorageSize");
}
std::int64_t ActivityAndroid::getTotalExternalStorageSize() { return CallStatic<std::int64_t>(-1, "getTotalExternalStorageSize"); }
std::string ActivityAndroid::getSignature() { return Call<std::string>({}, "getSignature"); }

}  // namespace VantrelModules::DeviceUtils
