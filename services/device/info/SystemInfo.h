// ISystemInfo: the system facts as an injectable interface; SystemInfo answers them from
// SystemInfoHelper, and the operating-system version from the engine's text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "services/device/info/OperatingSystemVersion.h"
#include "services/device/info/SystemInfoTypes.h"

namespace VantrelModules::SystemInfoHelperModule {

// Every getter is pure virtual, so a fact added here must also be overridden in SystemInfo, or the
// make_shared<SystemInfo> in the module builder stops compiling. The remarks below on particular
// values describe what SystemInfo answers.
class ISystemInfo {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SystemInfoHelperModule.ISystemInfo";
    virtual ~ISystemInfo() = default;

    virtual std::string GetDevice() = 0;
    virtual std::string GetModel() = 0;
    virtual std::string GetManufacturer() = 0;
    // Empty when the plug-in has no advertising info; the same text as GetAid.
    virtual std::string GetAdvertisingId() = 0;
    virtual std::string GetAdvertisingIdType() = 0;
    virtual std::string GetAppSetId() = 0;
    virtual std::string GetAndroidId() = 0;
    virtual std::string GetPackageName() = 0;
    // The platform's bundle version number as decimal text; the same throughout a run.
    virtual std::string GetVersionCode() = 0;
    // "FireOS" on a Kindle Fire and "Android" on any other device.
    virtual std::string GetDeviceType() = 0;
    // The parts of the app's version, not of the operating system's. A part that does not parse
    // reads as 0, so 0 can mean either a real zero or unreadable text.
    virtual std::int32_t GetMajorVersion() = 0;
    virtual std::int32_t GetMinorVersion() = 0;
    virtual std::int32_t GetPatchVersion() = 0;
    // Also true when the plug-in has no advertising info, so true does not prove that GetAid has a
    // value.
    virtual bool GetAdTrackingEnabled() = 0;
    virtual std::string GetAid() = 0;
    // The dotted version name, such as "5.1.3".
    virtual std::string GetVersionName() = 0;
    virtual std::string GetDeviceId() = 0;
    // Empty in SystemInfo; the advertising id is found through GetAid.
    virtual std::string GetIfa() = 0;
    virtual std::string GetIfv() = 0;
    virtual std::string GetTypeAllocationCode() = 0;
    virtual bool IsKindleFire() = 0;
    virtual bool IsHuawei() = 0;
    virtual bool IsTablet() = 0;
    virtual std::string GetCurrentLocale() = 0;
    virtual std::string GetLocaleCountryCode() = 0;
    virtual bool IsLowMemoryDevice() = 0;
    virtual bool IsLowPerformanceDevice() = 0;
    virtual std::string GetSignature() = 0;
    virtual std::string GetStore() = 0;
    virtual Environment GetEnvironment() = 0;
    virtual PackageType GetPackageType() = 0;
    virtual bool IsEditor() = 0;
    virtual bool IsCheatMode() = 0;
    // Empty in SystemInfo; GetOperatingSystemVersion carries the version instead.
    virtual std::string GetDeviceOperatingSystemVersion() = 0;
    // An unreadable version arrives as 0.0.1 rather than as an error, so a caller testing for a
    // minimum version sees such a device as a very old one.
    virtual OperatingSystemVersionValue GetOperatingSystemVersion() = 0;
};

// Answers come in three ways: most are forwarded to SystemInfoHelper in the .cpp, the fixed ones
// are written inline below, and the operating-system version comes from the member at the end.
class SystemInfo : public ISystemInfo {
public:
    // Written out by hand, so it does not follow a rename of the class or its namespace.
    static constexpr std::string_view QualifiedName = "VantrelModules.SystemInfoHelperModule.SystemInfo";
    static void Describe(core::reflection::Registry& registry);

    // Over a new Platform and a new EngineSystemInfo.
    SystemInfo();

    std::string GetDevice() override;
    std::string GetModel() override;
    std::string GetManufacturer() override;
    std::string GetAdvertisingId() override;
    std::string GetAdvertisingIdType() override;
    std::string GetAppSetId() override;
    std::string GetAndroidId() override;
    std::string GetPackageName() override;
    std::string GetVersionCode() override;
    std::string GetDeviceType() override;
    std::int32_t GetMajorVersion() override;
    std::int32_t GetMinorVersion() override;
    std::int32_t GetPatchVersion() override;
    bool GetAdTrackingEnabled() override;
    std::string GetAid() override;
    std::string GetVersionName() override;
    std::string GetDeviceId() override;
    std::string GetIfa() override { return {}; }
    std::string GetIfv() override;
    std::string GetTypeAllocationCode() override;
    bool IsKindleFire() override;
    bool IsHuawei() override;
    bool IsTablet() override;
    std::string GetCurrentLocale() override;
    std::string GetLocaleCountryCode() override;
    // The inline answers from here on are constants of this class, not calls to SystemInfoHelper,
    // which holds its own copies. A change to one must be made in the other as well, or the two
    // ways of asking will disagree.
    bool IsLowMemoryDevice() override { return false; }
    bool IsLowPerformanceDevice() override { return false; }
    std::string GetSignature() override;
    std::string GetStore() override;
    Environment GetEnvironment() override { return Environment::Production; }
    PackageType GetPackageType() override { return PackageType::Store; }
    bool IsEditor() override { return false; }
    bool IsCheatMode() override { return false; }
    std::string GetDeviceOperatingSystemVersion() override { return {}; }
    OperatingSystemVersionValue GetOperatingSystemVersion() override { return operatingSystemVersion.Get(); }

private:
    // Built once by the constructor and held by value; it shares ownership of its two sources, so
    // they live at least as long as this object.
    OperatingSystemVersion operatingSystemVersion;
};

}  // namespace VantrelModules::SystemInfoHelperModule
