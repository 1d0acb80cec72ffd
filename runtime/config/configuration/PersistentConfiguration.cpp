// The downloaded configuration in signed stored preferences.
#include "runtime/config/configuration/PersistentConfiguration.h"

#include "runtime/config/configuration/VersionCode.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/JsonTableCodec.h"

namespace VantrelModules::Configuration {

// Keeps a downloaded table across runs as two stored entries: the table's text and the app's
// version code at the time of saving. Save writes the pair, Exists accepts the copy only if the
// version codes match and the text decodes, and Reset removes both. An app update that changes the
// version code therefore retires the old download without deleting it. The codec at the end turns
// the version entry into JSON text and back.
PersistentConfiguration::PersistentConfiguration(
    std::shared_ptr<VantrelPrefs::ILocalStorageString> storedRawConfiguration,
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<LastStoredBundleVersion>> storedBundleVersion,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
    : storedRawConfiguration(std::move(storedRawConfiguration)),
      storedBundleVersion(std::move(storedBundleVersion)),
      systemInfo(std::move(systemInfo)) {}

std::optional<int> PersistentConfiguration::CurrentVersionCode() {
    return TryParseVersionCode(systemInfo->GetVersionCode());
}

JSON::HashtablePtr PersistentConfiguration::Get() {
    // The signed store gives the empty text for a missing or tampered entry, which does not decode.
    std::optional<JSON::HashtablePtr> table =
        VantrelPrefs::JsonObjectCodec<JSON::HashtablePtr>::Decode(storedRawConfiguration->Load());
    return table ? *table : nullptr;
}

void PersistentConfiguration::Save(const JSON::HashtablePtr& raw) {
    storedRawConfiguration->Save(VantrelPrefs::JsonObjectCodec<JSON::HashtablePtr>::Encode(raw));
    // For example, a copy saved under code 120 stores BundleVersion 120; once the app reports 121,
    // Exists returns false and the locator uses the built-in document.
    if (std::optional<int> versionCode = CurrentVersionCode()) {
        storedBundleVersion->Save(LastStoredBundleVersion{*versionCode});
    } else {
        storedBundleVersion->Delete();
    }
}

bool PersistentConfiguration::Exists() {
    if (!storedBundleVersion->Exists()) return false;
    std::optional<int> versionCode = CurrentVersionCode();
    if (!versionCode) return false;
    // A tampered entry reads as BundleVersion 0 (and is deleted), which no real version code equals.
    if (storedBundleVersion->Load().BundleVersion != *versionCode) return false;
    // Decoded last, since the text matters only once the version matches. The table is not kept,
    // so a following Get loads and decodes it again.
    return Get() != nullptr;
}

void PersistentConfiguration::Reset() {
    storedRawConfiguration->Delete();
    storedBundleVersion->Delete();
}

}  // namespace VantrelModules::Configuration

namespace VantrelModules::VantrelPrefs {

using Configuration::LastStoredBundleVersion;

std::string JsonObjectCodec<LastStoredBundleVersion>::Encode(const LastStoredBundleVersion& data) {
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"BundleVersion", data.BundleVersion}})));
}

std::optional<LastStoredBundleVersion> JsonObjectCodec<LastStoredBundleVersion>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> value = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!value || !value->isHashtable()) return std::nullopt;
    // Read as 64 bits so that the range can be checked before narrowing: 2147483648 fits here but
    // exceeds INT32_MAX, so it is refused instead of being changed by the cast.
    std::optional<std::int64_t> version = value->asHashtable()->get("BundleVersion").tryInt64();
    if (!version || *version < INT32_MIN || *version > INT32_MAX) return std::nullopt;
    return LastStoredBundleVersion{static_cast<int>(*version)};
}

}  // namespace VantrelModules::VantrelPrefs
