// Settable stand-ins for what the consent modules read: the device facts and a scripted consent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "services/consent/presenter/PlayerConsent.h"
#include "services/device/info/SystemInfo.h"

namespace consent_test {

namespace SI = VantrelModules::SystemInfoHelperModule;

// Stands in for the device facts and for single consents, and measures how many steps a routine
// takes. The fake answers partly from public fields, read afresh on each call, and partly from
// fixed values; a test changes a field and the next call sees it. The scripted consent writes its
// calls to a journal that several consents can share, which makes their relative order visible.
// StepsToEnd drives such a routine by hand, with no engine needed.
class FakeSystemInfo : public SI::ISystemInfo {
public:
    std::string deviceType = "Android", country = "US", packageName = "com.example.bubbles", advertisingId = "ad-1",
                advertisingIdType = "gaid", deviceId = "device-1", ifv = "ifv-1", appSetId = "set-1", androidId = "android-1";
    // Both version getters read this one value, so the text and the structured form cannot
    // disagree; 13.0.0 is the default.
    SI::OperatingSystemVersionValue osVersion{13, 0, 0};

    std::string GetDevice() override { return "a52q"; }
    std::string GetModel() override { return "SM-A525F"; }
    std::string GetManufacturer() override { return "samsung"; }
    std::string GetAdvertisingId() override { return advertisingId; }
    std::string GetAdvertisingIdType() override { return advertisingIdType; }
    std::string GetAppSetId() override { return appSetId; }
    std::string GetAndroidId() override { return androidId; }
    std::string GetPackageName() override { return packageName; }
    std::string GetVersionCode() override { return "1"; }
    std::string GetDeviceType() override { return deviceType; }
    std::int32_t GetMajorVersion() override { return 1; }
    std::int32_t GetMinorVersion() override { return 0; }
    std::int32_t GetPatchVersion() override { return 0; }
    bool GetAdTrackingEnabled() override { return true; }
    std::string GetAid() override { return {}; }
    std::string GetVersionName() override { return "1.0.0"; }
    std::string GetDeviceId() override { return deviceId; }
    std::string GetIfa() override { return {}; }
    std::string GetIfv() override { return ifv; }
    std::string GetTypeAllocationCode() override { return {}; }
    bool IsKindleFire() override { return false; }
    bool IsHuawei() override { return false; }
    bool IsTablet() override { return false; }
    // Built from the same field as the country code, so setting country to DE gives en-DE and DE
    // together.
    std::string GetCurrentLocale() override { return "en-" + country; }
    std::string GetLocaleCountryCode() override { return country; }
    bool IsLowMemoryDevice() override { return false; }
    bool IsLowPerformanceDevice() override { return false; }
    std::string GetSignature() override { return {}; }
    std::string GetStore() override { return "google"; }
    SI::Environment GetEnvironment() override { return SI::Environment{}; }
    SI::PackageType GetPackageType() override { return SI::PackageType::Store; }
    bool IsEditor() override { return false; }
    bool IsCheatMode() override { return false; }
    std::string GetDeviceOperatingSystemVersion() override { return osVersion.ToString(); }
    SI::OperatingSystemVersionValue GetOperatingSystemVersion() override { return osVersion; }
};

// Writes what happens to it into a shared journal; its dialog stays open for `frames` steps.
class ScriptedConsent final : public VantrelModules::PlayerConsent::IPlayerConsent {
public:
    ScriptedConsent(std::string name, std::int32_t priority, bool show, std::shared_ptr<std::vector<std::string>> journal, int frames = 0)
        : name(std::move(name)), priority(priority), show(show), journal(std::move(journal)), frames(frames) {}
    std::int32_t GetPriority() override { return priority; }
    // Asking is journalled even when the answer is false, so a test can tell a consent that was
    // refused from one that was never reached.
    bool ShouldShow() override {
        journal->push_back("ask " + name);
        return show;
    }
    // The routine holds its own copies of the journal pointer and the name, but still reads frames
    // through this after each yield, so the consent must outlive it. With frames 0 it writes show
    // and done in a single step.
    Fibers::Coroutine Show() override {
        auto log = journal;
        const std::string who = name;
        log->push_back("show " + who);
        for (int i = 0; i < frames; ++i) co_yield nullptr;
        log->push_back("done " + who);
    }

private:
    std::string name;
    std::int32_t priority;
    bool show;
    std::shared_ptr<std::vector<std::string>> journal;
    int frames;
};

// Steps the routine on a fiber of its own; how many steps it took to end (1: the step it started in).
inline int StepsToEnd(Fibers::Coroutine routine, int limit = 100) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    int steps = 1;
    while (fiber.Step()) {
        // Keeps a routine that never ends from hanging the test: with the default limit of 100 the
        // loop stops and returns 101, which no expected count matches.
        if (++steps > limit) break;
    }
    return steps;
}

}  // namespace consent_test
