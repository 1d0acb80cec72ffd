// The crash flags and the crash reporter.
#include "services/diagnostics/crash/CrashRepository.h"

#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::VantrelPrefs {

using CrashReporting::StorageContainer;

// Keeps two crash flags as JSON text in a signed preference entry and combines them with the SDK's
// answer about the last run. The repository loads the flags once, moves them on at start-up and
// saves after each change, while the reporter asks the SDK first and then the repository. A script
// exception in run 1 saves the current flag as true; run 2 turns it into the last-session flag and
// answers true; run 3, after a run 2 without a crash, answers false.
std::string JsonObjectCodec<StorageContainer>::Encode(const StorageContainer& data) {
    auto table = JSON::Hashtable::Make({
        {"DidCrashInCurrentSession", data.DidCrashInCurrentSession},
        {"DidCrashInLastSession", data.DidCrashInLastSession},
    });
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

std::optional<StorageContainer> JsonObjectCodec<StorageContainer>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const JSON::HashtablePtr table = JSON::MiniJSON::jsonDecode(text).tryHashtable();
    if (!table) return std::nullopt;
    StorageContainer container;
    container.DidCrashInCurrentSession = table->getBool("DidCrashInCurrentSession", false);
    container.DidCrashInLastSession = table->getBool("DidCrashInLastSession", false);
    return container;
}

}  // namespace VantrelModules::VantrelPrefs

namespace VantrelModules::CrashReporting {

// Two layers: the signed string holds the text, and the JSON object above it converts through the
// codec.
std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageContainer>> CrashFlagsStorage() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(ModuleName, "CrashRepository", VantrelPrefs::FlushPolicy::Immediate);
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<StorageContainer>>(std::move(text));
}

// The parameter hides the member and has been moved from, hence this->storage. It also relies on
// storage being declared before container, so that it is initialized first.
CrashRepository::CrashRepository(std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageContainer>> storage)
    : storage(std::move(storage)), container(this->storage->Load()) {}

void CrashRepository::Initialize() {
    // Copy first, then clear. Stored current=true, last=false becomes current=false, last=true; a
    // second call in the same run would make both false and lose the crash.
    container.DidCrashInLastSession = container.DidCrashInCurrentSession;
    container.DidCrashInCurrentSession = false;
    Save();
}

void CrashRepository::SetDidCrashCurrentSession() {
    container.DidCrashInCurrentSession = true;
    Save();
}

void CrashRepository::Save() { storage->Save(container); }

CrashReporter::CrashReporter(std::shared_ptr<ICrashSdk> sdk, std::shared_ptr<ICrashRepository> repository)
    : sdk(std::move(sdk)), repository(std::move(repository)) {}

bool CrashReporter::DidCrashInLastSession() { return sdk->DidCrashInLastSession() || repository->DidCrashInLastSession(); }

void CrashReporter::InitializeSDK() { sdk->StartSdk(); }

// systemInfo is read only during this call; the subscription is kept in a member, so it stays with
// the reporter.
void CrashReporter::Configure(SystemInfoHelperModule::ISystemInfo& systemInfo,
                              ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents) {
    sdk->SetUserIdentifier(systemInfo.GetDeviceId());
    // The SDK is shared with the module's slots, so the handler keeps what it calls alive.
    bootCompleted = applicationLifeCycleEvents.BootCompleted().Subscribe([sdk = sdk] { sdk->SetBootCompleted(); });
}

}  // namespace VantrelModules::CrashReporting
