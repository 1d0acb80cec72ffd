// SystemInfo: the interface over SystemInfoHelper.
#include "services/device/info/SystemInfo.h"

#include "core/reflection/ClassBuilder.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::SystemInfoHelperModule {

// The version reader is given its own platform and engine-text sources here, so an instance needs
// nothing from its creator. Describe relies on this when it registers a constructor without
// arguments.
SystemInfo::SystemInfo() : operatingSystemVersion(std::make_shared<Platform>(), std::make_shared<EngineSystemInfo>()) {}

void SystemInfo::Describe(core::reflection::Registry& registry) {
    registry.Class<SystemInfo>().Implements<ISystemInfo>().Constructor<>();
}

// The getters in this block keep no state: each forwards to the static helper, so a value cached
// there is shared by all SystemInfo instances of the run.
std::string SystemInfo::GetDevice() { return SystemInfoHelper::Device(); }
std::string SystemInfo::GetModel() { return SystemInfoHelper::Model(); }
std::string SystemInfo::GetManufacturer() { return SystemInfoHelper::Manufacturer(); }
// Gives the same value as GetAid, because the helper's AdvertisingId calls AID. Both are empty
// while the plug-in has no advertising info.
std::string SystemInfo::GetAdvertisingId() { return SystemInfoHelper::AdvertisingId(); }
std::string SystemInfo::GetAdvertisingIdType() { return SystemInfoHelper::AdvertisingIdType(); }
std::string SystemInfo::GetAppSetId() { return SystemInfoHelper::GetAppSetId(); }
std::string SystemInfo::GetAndroidId() { return SystemInfoHelper::GetAndroidId(); }
// Package name and version code are the helper's bundle identifier and bundle version under other
// names.
std::string SystemInfo::GetPackageName() { return SystemInfoHelper::BundleIdentifier(); }
std::string SystemInfo::GetVersionCode() { return SystemInfoHelper::BundleVersion(); }
std::string SystemInfo::GetDeviceType() { return SystemInfoHelper::DeviceType(); }
// The three numbers come from the app's version name, not from its version code: "5.1.3" gives 5,
// 1 and 3.
std::int32_t SystemInfo::GetMajorVersion() { return SystemInfoHelper::MajorVersion(); }
std::int32_t SystemInfo::GetMinorVersion() { return SystemInfoHelper::MinorVersion(); }
std::int32_t SystemInfo::GetPatchVersion() { return SystemInfoHelper::PatchVersion(); }
bool SystemInfo::GetAdTrackingEnabled() { return SystemInfoHelper::AdTrackingEnabled(); }
std::string SystemInfo::GetAid() { return SystemInfoHelper::AID(); }
std::string SystemInfo::GetVersionName() { return SystemInfoHelper::BundleShortVersion(); }
std::string SystemInfo::GetDeviceId() { return SystemInfoHelper::DeviceID(); }
// Comes from a cache slot that has no fetch behind it, so it does not ask the plug-in.
std::string SystemInfo::GetIfv() { return SystemInfoHelper::IFV(); }
std::string SystemInfo::GetTypeAllocationCode() { return SystemInfoHelper::TypeAllocationCode(); }
bool SystemInfo::IsKindleFire() { return SystemInfoHelper::IsKindleFire(); }
bool SystemInfo::IsHuawei() { return SystemInfoHelper::IsHuawei(); }
bool SystemInfo::IsTablet() { return SystemInfoHelper::IsTablet(); }
std::string SystemInfo::GetCurrentLocale() { return SystemInfoHelper::GetCurrentLocale(); }
std::string SystemInfo::GetLocaleCountryCode() { return SystemInfoHelper::GetLocaleCountryCode(); }
std::string SystemInfo::GetSignature() { return SystemInfoHelper::Signature(); }
std::string SystemInfo::GetStore() { return SystemInfoHelper::GetStore(); }

}  // namespace VantrelModules::SystemInfoHelperModule
