// Settable stand-ins for what the analytics pipeline and the module's events read: the system
// information, the install id and the clock.
#pragma once

#include "engine/scene/Event.h"
#include "runtime/config/identity/InstallId.h"
#include "tests/runtime/config/identity/MemoryInstallId.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/device/info/SystemInfo.h"

#include <optional>
#include <string>

namespace analytics_test {

namespace SI = VantrelModules::SystemInfoHelperModule;

// Answers system information and clock queries from public fields, so that a test describes a
// device by assigning to them. Getters backed by a field read it at the time of the call, and a
// change made between two calls is seen by the second. The remaining getters return fixed or empty
// values that no assignment alters. FakeClock works the same way with its tick count.
class FakeSystemInfo : public SI::ISystemInfo {
public:
    // versionName agrees with the fixed 5, 1 and 3 of the version number getters. A test that
    // changes this text does not change those numbers.
    std::string device = "a52q", model = "SM-A525F", manufacturer = "samsung", packageName = "com.example.bubbles", versionCode = "412",
                versionName = "5.1.3", deviceType = "Android", deviceId = "device-a", signature = "AppSig", store = "google",
                typeAllocationCode = "35328411";
    bool adTracking = true, tablet = false;
    // ClientDeviceEvent writes this value as "13.0.1".
    SI::OperatingSystemVersionValue osVersion{13, 0, 1};

    std::string GetDevice() override { return device; }
    std::string GetModel() override { return model; }
    std::string GetManufacturer() override { return manufacturer; }
    // Returned whatever adTracking says; turning tracking off does not empty the id.
    std::string GetAdvertisingId() override { return "ad-id"; }
    std::string GetAdvertisingIdType() override { return {}; }
    std::string GetAppSetId() override { return {}; }
    std::string GetAndroidId() override { return {}; }
    std::string GetPackageName() override { return packageName; }
    std::string GetVersionCode() override { return versionCode; }
    std::string GetDeviceType() override { return deviceType; }
    std::int32_t GetMajorVersion() override { return 5; }
    std::int32_t GetMinorVersion() override { return 1; }
    std::int32_t GetPatchVersion() override { return 3; }
    bool GetAdTrackingEnabled() override { return adTracking; }
    std::string GetAid() override { return {}; }
    std::string GetVersionName() override { return versionName; }
    std::string GetDeviceId() override { return deviceId; }
    std::string GetIfa() override { return {}; }
    std::string GetIfv() override { return {}; }
    std::string GetTypeAllocationCode() override { return typeAllocationCode; }
    // Follows deviceType, so assigning "FireOS" changes both answers at once. The tablet flag is
    // separate and has to be set on its own.
    bool IsKindleFire() override { return deviceType == "FireOS"; }
    bool IsHuawei() override { return false; }
    bool IsTablet() override { return tablet; }
    std::string GetCurrentLocale() override { return "en-US"; }
    std::string GetLocaleCountryCode() override { return "US"; }
    bool IsLowMemoryDevice() override { return false; }
    bool IsLowPerformanceDevice() override { return false; }
    std::string GetSignature() override { return signature; }
    std::string GetStore() override { return store; }
    SI::Environment GetEnvironment() override { return SI::Environment{}; }
    SI::PackageType GetPackageType() override { return SI::PackageType::Store; }
    bool IsEditor() override { return false; }
    bool IsCheatMode() override { return false; }
    std::string GetDeviceOperatingSystemVersion() override { return {}; }
    SI::OperatingSystemVersionValue GetOperatingSystemVersion() override { return osVersion; }
};

using identity_test::MemoryInstallId;

// Stands still until moved; ticks of 100 ns since 0001-01-01 UTC.
class FakeClock : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    // Zero is the first instant of year 1; moving the clock by one second means adding 10,000,000.
    std::int64_t ticks = 0;
    // Built anew from ticks at each call and marked as UTC, so no local offset is involved.
    runtime::util::DateTime UtcNow() const override { return runtime::util::DateTime(ticks, runtime::util::DateTimeKind::Utc); }
};

}  // namespace analytics_test
