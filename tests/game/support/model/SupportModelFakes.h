// Stand-ins the support model's tests share: the registry with the model's records, the game's
// attachment listener and catalogue, its metadata provider, and the device facts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reflection/Registry.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/MessageMetaData.h"
#include "game/support/model/RegisterSupportModelTypes.h"
#include "game/support/model/SupportRecords.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/device/info/SystemInfo.h"

namespace support_model_test {

namespace US = VantrelModules::UserSupport;
namespace JSON = VantrelModules::JSON;
namespace SI = VantrelModules::SystemInfoHelperModule;

class SupportRegistry {
public:
    SupportRegistry() {
        JsonSerializer::Reset();
        scope->UseAssembly("com.vantrel.usersupport");
        US::RegisterSupportModelTypes(scope.Get());
    }
    ~SupportRegistry() { JsonSerializer::Reset(); }

private:
    core::reflection::ScopedRegistry scope;
};

// Messages decoded from a JSON array, as a list answer carries them.
inline US::MessageList DecodeMessages(const std::string& jsonArray) {
    const auto decoded = JSON::MiniJSON::jsonDecodeStrict(jsonArray);
    if (!decoded) return {};
    return JsonSerializer::ArrayListToGenericList<US::MessagePtr>(decoded->tryArrayList());
}

class RecordingAttachmentsListener : public US::IAttachmentsListener {
public:
    int adsOffClaims = 0;
    std::vector<std::vector<game::ItemAmount>> claims;
    std::function<void()> pendingCompletion;

    void AttachmentClaimed(std::vector<game::ItemAmount> items, std::function<void()> completion) override {
        claims.push_back(std::move(items));
        pendingCompletion = std::move(completion);
    }
    void AdsOffClaimed() override { ++adsOffClaims; }
};

// The game's catalogue: one entry per name.
class GameCatalogue : public US::ISupportedAttachments {
public:
    explicit GameCatalogue(std::vector<std::string> names) : names(std::move(names)) {}
    int supportedAsked = 0;

    std::vector<std::string> GetSupportedAttachments() override {
        ++supportedAsked;
        return names;
    }
    std::vector<std::shared_ptr<US::AttachmentData>> GetAttachmentData() override {
        std::vector<std::shared_ptr<US::AttachmentData>> entries;
        for (const std::string& name : names) {
            auto entry = std::make_shared<US::AttachmentData>();
            entry->GameEnum = name;
            entry->Name = name;
            entries.push_back(entry);
        }
        return entries;
    }

private:
    std::vector<std::string> names;
};

class FakeMetaDataProvider : public US::IClientMessageMetaDataProvider {
public:
    bool paying = false;
    JSON::HashtablePtr privateSettings = JSON::Hashtable::Make({{"le", JSON::Hashtable::Make({{"l", 12}})}});
    JSON::HashtablePtr publicSettings = JSON::Hashtable::Make({{"pn", "Ann"}});
    JSON::HashtablePtr customData = JSON::Hashtable::Make({{"coins", 340}});

    void AddUserSettings(JSON::HashtablePtr& privateUserSettings, JSON::HashtablePtr& publicUserSettings) override {
        privateUserSettings = privateSettings;
        publicUserSettings = publicSettings;
    }
    void AddCustomData(JSON::HashtablePtr& data) override { data = customData; }
    bool UserIsPaying() override { return paying; }
};

// The facts the metadata reads; the rest answer neutral values.
class FakeSystemInfo : public SI::ISystemInfo {
public:
    std::string versionName = "2.10.3";
    std::string versionCode = "2103";
    std::string deviceId = "device-abc";
    std::string deviceType = "Android";
    std::string manufacturer = "Pixelworks";

    std::string GetDevice() override { return {}; }
    std::string GetModel() override { return {}; }
    std::string GetManufacturer() override { return manufacturer; }
    std::string GetAdvertisingId() override { return {}; }
    std::string GetAdvertisingIdType() override { return {}; }
    std::string GetAppSetId() override { return {}; }
    std::string GetAndroidId() override { return {}; }
    std::string GetPackageName() override { return {}; }
    std::string GetVersionCode() override { return versionCode; }
    std::string GetDeviceType() override { return deviceType; }
    std::int32_t GetMajorVersion() override { return 0; }
    std::int32_t GetMinorVersion() override { return 0; }
    std::int32_t GetPatchVersion() override { return 0; }
    bool GetAdTrackingEnabled() override { return true; }
    std::string GetAid() override { return {}; }
    std::string GetVersionName() override { return versionName; }
    std::string GetDeviceId() override { return deviceId; }
    std::string GetIfa() override { return {}; }
    std::string GetIfv() override { return {}; }
    std::string GetTypeAllocationCode() override { return {}; }
    bool IsKindleFire() override { return false; }
    bool IsHuawei() override { return false; }
    bool IsTablet() override { return false; }
    std::string GetCurrentLocale() override { return {}; }
    std::string GetLocaleCountryCode() override { return {}; }
    bool IsLowMemoryDevice() override { return false; }
    bool IsLowPerformanceDevice() override { return false; }
    std::string GetSignature() override { return {}; }
    std::string GetStore() override { return "google"; }
    SI::Environment GetEnvironment() override { return SI::Environment::Production; }
    SI::PackageType GetPackageType() override { return SI::PackageType::Store; }
    bool IsEditor() override { return false; }
    bool IsCheatMode() override { return false; }
    std::string GetDeviceOperatingSystemVersion() override { return {}; }
    SI::OperatingSystemVersionValue GetOperatingSystemVersion() override { return {}; }
};

}  // namespace support_model_test
