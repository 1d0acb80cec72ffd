// SystemInfoHelper: the one place every module asks for a fact about the device or the installed
// app. Most facts come from the activity plug-in (services/device/bridges/ActivityAndroid.h), the
// screen size from the device utilities; the rest are fixed for this Android store build. The
// identifiers, manufacturer and the three app values are cached per run while non-empty; an empty
// value is fetched again on the next read. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/device/info/SystemInfoTypes.h"

namespace VantrelModules::SystemInfoHelperModule {

class SystemInfoHelper {
public:
    static std::string Model();
    static std::string Device();
    static std::string DeviceID();
    // The plug-in's flag when it has advertising info, true otherwise.
    static bool AdTrackingEnabled();
    static std::string IFA();
    static std::string AID();
    static std::string AdvertisingId();
    // Nothing sets it on Android: always empty.
    static std::string IFV();
    static std::string TypeAllocationCode();
    static std::string Manufacturer();
    static std::string BundleIdentifier();
    // The package version code as decimal text ("-1" away from Android).
    static std::string BundleVersion();
    static std::string BundleShortVersion();
    static std::int32_t MajorVersion();
    static std::int32_t MinorVersion();
    static std::int32_t PatchVersion();
    // "major.minor" of BundleShortVersion.
    static std::string MajorAndMinorVersion();
    // A diagonal over 6.5 inches.
    static bool IsTablet();
    static bool IsHuawei();
    static bool IsKindleFire();
    // "FireOS" or "Android".
    static std::string DeviceType();
    static std::string Signature();
    static bool IsLowPerformanceDevice() { return false; }
    static bool IsLowMemoryDevice() { return false; }
    static std::string GetLocaleCountryCode();
    static std::string GetCurrentLocale();
    static TrackingAuthorizationStatus GetTrackingAuthorizationStatus() { return TrackingAuthorizationStatus::NotSupported; }
    static std::string GetDeviceOperatingSystemVersion() { return {}; }
    // Always "google".
    static std::string GetStore();
    static std::string GetStoreName() { return "google"; }
    static Environment GetEnvironment() { return Environment::Production; }
    static PackageType GetPackageType() { return PackageType::Store; }
    static bool IsEditor() { return false; }
    static bool IsCheatMode() { return false; }
    static std::string AdvertisingIdType();
    static std::string GetAppSetId();
    static std::string GetAndroidId();
    // This build defines no override.
    static std::optional<std::string> GetOverrideVersionName() { return std::nullopt; }

    // Parts of a version name; a part that does not parse reads as 0.
    static std::int32_t ParseMajorVersion(const std::string& versionName);
    static std::int32_t ParseMinorVersion(const std::string& versionName);
    static std::int32_t ParsePatchVersion(const std::string& versionName);
    static std::string ParseMajorAndMinorVersion(const std::string& versionName);
    // Whether that part of the given name equals the same part of BundleShortVersion.
    static bool IsMajorVersionMatch(const std::string& versionName);
    static bool IsMinorVersionMatch(const std::string& versionName);
    static bool IsPatchVersionMatch(const std::string& versionName);
    static bool IsMajorAndMinorVersionMatch(const std::string& versionName);
};

}  // namespace VantrelModules::SystemInfoHelperModule
