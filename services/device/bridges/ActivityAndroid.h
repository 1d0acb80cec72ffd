// ActivityAndroid: the maker's activity plug-in, called by method name for device facts,
// identifiers, package queries, permissions, locale and storage sizes. Away from Android every
// operation answers a fixed default and calls nothing. Errors a plug-in call raises reach the
// caller unchanged; on Android without the plug-in every call raises JavaException.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VantrelModules::DeviceUtils {

class ActivityAndroid {
public:
    static constexpr const char* PluginClassName = "com.vantrel.android.ActivityPlugin";

    static std::string getManufacturer();
    static std::string getModel();
    static std::string getDevice();
    static std::string getTypeAllocationCode();
    static std::string getPackageName();
    // -1 away from Android.
    static std::int32_t getPackageVersionCode();
    static std::string getPackageVersionName();
    static std::string uniqueGlobalDeviceIdentifier();
    static bool isPackageInstalled(const std::string& packageName);
    static void launchOtherApp(const std::string& packageName);
    static void launchOtherApp(const std::string& packageName, const std::string& url);
    // True away from Android.
    static bool getIsAdvertisingInfoAvailable();
    static std::string getAdvertisingId();
    static std::string getAppSetId();
    static std::string getAndroidId();
    static std::string getAdvertisingIdType();
    // True away from Android.
    static bool getIsAdTrackingEnabled();
    static void requestPermissions(const std::vector<std::string>& permissions, std::int32_t requestCode);
    static bool checkSelfPermission(const std::string& permission);
    static bool shouldShowRequestPermissionRationale(const std::string& permission);
    static std::string getLocaleCountryCode();
    static std::string getCurrentLocale();
    // Static methods of the plug-in's class; sizes in bytes, -1 away from Android.
    static bool externalStorageAvailable();
    static std::int64_t getAvailableInternalStorageSize();
    static std::int64_t getTotalInternalStorageSize();
    static std::int64_t getAvailableExternalStorageSize();
    static std::int64_t getTotalExternalStorageSize();
    static std::string getSignature();
};

}  // namespace VantrelModules::DeviceUtils
