/*
 * Remembers that the cloud has declared this app version too old to synchronise, and tells
 * listeners when that state changes. A response with the Incompatible code stores the minimum
 * version it names, shows the player the notice and raises the status event. The stored state then
 * lasts across runs until the boot check finds the app's version high enough or the player logs
 * out. Each change is written to the store before the event is raised, because the status sent to
 * listeners is read back from the store.
 */
#include "services/sync/usersettings/Compatibility.h"

#include <array>
#include <charconv>

#include "runtime/json/MiniJSON.h"
#include "services/sync/usersettings/UserSettingsCloudSynchronizer.h"

namespace VantrelModules::UserSettings {

// The parameter has been moved from by the time the text is loaded, hence this->localStorage. This
// needs localStorage to be declared before data in the class, and it must not be null.
CompatabilityStore::CompatabilityStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> localStorage)
    : localStorage(std::move(localStorage)), data(Decode(this->localStorage->Load())) {}

void CompatabilityStore::SetIncompatible(std::optional<std::string> versionName) {
    data.MinCompatibleVersion = std::move(versionName);
    Save();
}

void CompatabilityStore::Clear() {
    data.MinCompatibleVersion.reset();
    Save();
}

void CompatabilityStore::Save() { localStorage->Save(Encode(data)); }

std::string CompatabilityStore::Encode(const CompatabilityData& data) {
    auto table = JSON::Hashtable::Make();
    // Without a version the key is left out, which Decode() reads back as no version. Both must
    // use the same key.
    if (data.MinCompatibleVersion) table->set("minCompatibleVersion", *data.MinCompatibleVersion);
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

// Text that does not parse, is not an object or holds a non-string version gives data without a
// version; no error is reported.
CompatabilityData CompatabilityStore::Decode(const std::string& text) {
    CompatabilityData data;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    const JSON::JsonValue* version = table ? table->find("minCompatibleVersion") : nullptr;
    if (const std::string* versionText = version ? version->tryString() : nullptr) data.MinCompatibleVersion = *versionText;
    return data;
}

namespace {

// Major, minor and patch; a missing or non-numeric part counts as 0.
std::array<long long, 3> VersionParts(std::string_view name) {
    std::array<long long, 3> parts{0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = name.find('.');
        const std::string_view part = name.substr(0, dot);
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first non-digit without an error, so the end check is what
        // rejects a part like "1-beta": "4.12.1-beta" gives 4, 12, 0. A number too large for long
        // long also counts as 0.
        parts[i] = (error == std::errc() && end == part.data() + part.size() && !part.empty()) ? value : 0;
        if (dot == std::string_view::npos) break;
        name.remove_prefix(dot + 1);
    }
    return parts;
}

}  // namespace

// Parts compare as numbers, so "2.10" is above "2.9", and "5.2" equals "5.2.0". Anything after a
// third dot is ignored.
int CompareVersionNames(std::string_view left, std::string_view right) {
    const auto a = VersionParts(left);
    const auto b = VersionParts(right);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

CompatibilityHandler::CompatibilityHandler(std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
                                           std::shared_ptr<ICompatabilityStore> compatabilityStore,
                                           std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                           const std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>& lifeCycleEvents)
    : userSettingsProvider(std::move(userSettingsProvider)), compatabilityStore(std::move(compatabilityStore)),
      systemInfo(std::move(systemInfo)) {
    if (lifeCycleEvents) bootCompleted = lifeCycleEvents->BootCompleted().Subscribe([this] { CheckIfStillIncompatible(); });
}

void CompatibilityHandler::UpdateState(const Result& response) {
    // Once the store reports incompatible, further such responses neither replace the version nor
    // show the notice again.
    if (response.ReturnCode != ReturnCode::Incompatible || !compatabilityStore->IsCompatible()) return;
    std::optional<std::string> version;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(response.ResponseBody);
    const JSON::HashtablePtr body = parsed ? parsed->tryHashtable() : nullptr;
    const JSON::JsonValue* member = body ? body->find("minCompatibleVersion") : nullptr;
    if (const std::string* text = member ? member->tryString() : nullptr) version = *text;
    compatabilityStore->SetIncompatible(version);
    userSettingsProvider->ShowIncompatibilityInfo(version);
    compatibilityStatusUpdated.Invoke(GetCompatibilityStatus());
}

// Clears without comparing versions, and raises the event even if nothing was stored.
void CompatibilityHandler::OnLogout() {
    compatabilityStore->Clear();
    compatibilityStatusUpdated.Invoke(GetCompatibilityStatus());
}

CompatibilityStatus CompatibilityHandler::GetCompatibilityStatus() {
    CompatibilityStatus status;
    status.IsSynchronizationEnabled = compatabilityStore->IsCompatible();
    status.RequiredApplicationVersion = compatabilityStore->GetMinCompatibleVersion();
    return status;
}

void CompatibilityHandler::CheckIfStillIncompatible() {
    if (compatabilityStore->IsCompatible()) return;
    const std::optional<std::string> minimum = compatabilityStore->GetMinCompatibleVersion();
    // A missing minimum compares as 0.0.0. Reaching the minimum exactly is enough to clear the
    // state.
    if (CompareVersionNames(systemInfo->GetVersionName(), minimum.value_or("")) >= 0) {
        compatabilityStore->Clear();
        compatibilityStatusUpdated.Invoke(GetCompatibilityStatus());
        return;
    }
    userSettingsProvider->ShowIncompatibilityInfo(minimum);
}

UserSettingsStatus::UserSettingsStatus(std::shared_ptr<ICompatibilityStatus> compatibilityStatus)
    : compatibilityStatus(std::move(compatibilityStatus)) {
    forwarded = this->compatibilityStatus->CompatibilityStatusUpdated().Subscribe(
        [this](const CompatibilityStatus& status) { compatibilityStatusUpdated.Invoke(status); });
}

void LogoutListener::Listen() {
    loggedOut = account->LoggedOut().Subscribe([this] { compatibility->OnLogout(); });
}

}  // namespace VantrelModules::UserSettings
