// The crash flags that carry a script crash into the next run, and the crash reporter that answers
// whether the previous run crashed, natively or in script.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/diagnostics/crash/CrashSdk.h"

namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::CrashReporting {

// Stored as {"DidCrashInCurrentSession":…,"DidCrashInLastSession":…}.
struct StorageContainer {
    bool DidCrashInCurrentSession = false;
    bool DidCrashInLastSession = false;
};

// The signed stored entry "CrashReporting" + "CrashRepository", written through at once (a crash
// follows soon after the write). Nothing stored, an unreadable value or a failed signature read as
// both flags false.
std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageContainer>> CrashFlagsStorage();

class ICrashRepository {
public:
    virtual ~ICrashRepository() = default;
    virtual bool DidCrashInLastSession() = 0;
    // Sets the current run's flag and saves at once.
    virtual void SetDidCrashCurrentSession() = 0;
};

// Loads the flags once, in the constructor; never reloads, so the answer is fixed for the run.
class CrashRepository final : public ICrashRepository {
public:
    explicit CrashRepository(std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageContainer>> storage);

    bool DidCrashInLastSession() override { return container.DidCrashInLastSession; }
    void SetDidCrashCurrentSession() override;
    // Once per process, right after construction: moves the flags one run on and saves.
    void Initialize();
    void Save();

    const StorageContainer& Container() const { return container; }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageContainer>> storage;
    StorageContainer container;
};

class ICrashReporter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.CrashReporting.ICrashReporter";
    virtual ~ICrashReporter() = default;
    // Whether the previous run of the app ended in a crash, native or script.
    virtual bool DidCrashInLastSession() = 0;
};

class CrashReporter final : public ICrashReporter {
public:
    // Both must outlive the reporter (the module's slots keep them).
    CrashReporter(std::shared_ptr<ICrashSdk> sdk, std::shared_ptr<ICrashRepository> repository);

    // The SDK first (a native crash), then the repository (a script crash).
    bool DidCrashInLastSession() override;
    void InitializeSDK();
    // The SDK's user becomes the device id; the end of start-up reaches the SDK when boot completes.
    void Configure(SystemInfoHelperModule::ISystemInfo& systemInfo,
                   ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents);

private:
    std::shared_ptr<ICrashSdk> sdk;
    std::shared_ptr<ICrashRepository> repository;
    engine::Subscription bootCompleted;
};

}  // namespace VantrelModules::CrashReporting

namespace VantrelModules::VantrelPrefs {

// Written by hand, so the flags read before the type registry is filled (the crash module starts
// before composition).
template <>
struct JsonObjectCodec<CrashReporting::StorageContainer> {
    static std::string Encode(const CrashReporting::StorageContainer& data);
    // Nothing unless the text is a JSON object; a member that is missing or not a bool reads as false.
    static std::optional<CrashReporting::StorageContainer> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
