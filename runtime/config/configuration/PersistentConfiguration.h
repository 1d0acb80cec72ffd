// The downloaded configuration kept in signed stored preferences, used only under the version code it came with.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/json/JsonValue.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::Configuration {

// {"BundleVersion": the app's version code when the copy was stored}.
struct LastStoredBundleVersion {
    int BundleVersion = 0;
};

class IPersistentConfiguration {
public:
    virtual ~IPersistentConfiguration() = default;
    // The stored table; nullptr when it is missing, tampered with or not a table.
    virtual JSON::HashtablePtr Get() = 0;
    virtual void Save(const JSON::HashtablePtr& raw) = 0;
    // A usable copy is stored: its version entry matches the running version code and the table reads.
    virtual bool Exists() = 0;
    virtual void Reset() = 0;
};

class PersistentConfiguration : public IPersistentConfiguration {
public:
    static constexpr const char* DOMAIN_NAMESPACE = "Configuration";
    static constexpr const char* CONFIGURATION_KEY = "PersistentConfiguration";
    static constexpr const char* BUNDLE_VERSION_KEY = "LastStoredBundleVersion";

    // The table's text store is read through the table codec itself, so a tampered or unreadable entry
    // reads as no copy rather than as an empty configuration.
    PersistentConfiguration(std::shared_ptr<VantrelPrefs::ILocalStorageString> storedRawConfiguration,
                            std::shared_ptr<VantrelPrefs::ILocalStorageObject<LastStoredBundleVersion>> storedBundleVersion,
                            std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo);

    JSON::HashtablePtr Get() override;
    // Stores the table; the version entry only when the version code reads as a number (otherwise the
    // old version entry is dropped, so the copy is not taken for another version's at the next start).
    void Save(const JSON::HashtablePtr& raw) override;
    bool Exists() override;
    void Reset() override;

private:
    std::optional<int> CurrentVersionCode();

    std::shared_ptr<VantrelPrefs::ILocalStorageString> storedRawConfiguration;
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<LastStoredBundleVersion>> storedBundleVersion;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
};

}  // namespace VantrelModules::Configuration

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<Configuration::LastStoredBundleVersion> {
    static std::string Encode(const Configuration::LastStoredBundleVersion& data);
    // Nothing unless the text is a table whose "BundleVersion" is a whole number.
    static std::optional<Configuration::LastStoredBundleVersion> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
