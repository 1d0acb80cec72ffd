// Stand-ins the support model's tests share: the registry with the model's records, the game's
// attachment listener and catalogue, its metadata provider, and one phone's facts.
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
#include "tests/services/analytics/events/AnalyticsFakes.h"

namespace support_model_test {

namespace US = VantrelModules::UserSupport;
namespace JSON = VantrelModules::JSON;

// Gives the support model's tests a working serializer registry and in-memory replacements for
// what the game supplies. A test keeps a SupportRegistry alive while it decodes or writes records,
// since the serializer works with the types registered there. The other fakes either record what
// the model hands them or return preset values that a test may change between calls.
class SupportRegistry {
public:
    // The serializer is reset before the types are registered, so that nothing kept from an
    // earlier test's registry is used with this one.
    SupportRegistry() {
        JsonSerializer::Reset();
        scope->UseAssembly("com.vantrel.usersupport");
        US::RegisterSupportModelTypes(scope.Get());
    }
    // The destructor body runs before the scope member is destroyed, so the serializer is reset
    // while the registry still exists.
    ~SupportRegistry() { JsonSerializer::Reset(); }

private:
    core::reflection::ScopedRegistry scope;
};

// Messages decoded from a JSON array, as a list answer carries them.
inline US::MessageList DecodeMessages(const std::string& jsonArray) {
    const auto decoded = JSON::MiniJSON::jsonDecodeStrict(jsonArray);
    // Text that does not decode gives an empty list and no error, so a typing mistake in a test's
    // JSON shows up as a missing message.
    if (!decoded) return {};
    return JsonSerializer::ArrayListToGenericList<US::MessagePtr>(decoded->tryArrayList());
}

// Holds the completion back instead of running it, so a test can look at the state between the
// claim and its end and then call pendingCompletion itself. Only the latest completion is kept,
// while claims gathers the items of every call in order.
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
    // Counts the calls to GetSupportedAttachments only; GetAttachmentData leaves it alone.
    int supportedAsked = 0;

    std::vector<std::string> GetSupportedAttachments() override {
        ++supportedAsked;
        return names;
    }
    // Makes new entries on each call, so changing a returned entry does not affect the next
    // answer. The one name fills both GameEnum and Name, and the other members keep their
    // defaults.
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

// The preset tables are small enough to be compared as exact JSON text, for example customData as
// {"coins":340}.
class FakeMetaDataProvider : public US::IClientMessageMetaDataProvider {
public:
    bool paying = false;
    JSON::HashtablePtr privateSettings = JSON::Hashtable::Make({{"le", JSON::Hashtable::Make({{"l", 12}})}});
    JSON::HashtablePtr publicSettings = JSON::Hashtable::Make({{"pn", "Ann"}});
    JSON::HashtablePtr customData = JSON::Hashtable::Make({{"coins", 340}});

    // Replaces both of the caller's pointers instead of adding to the tables they point at, so
    // whatever the caller passed in is dropped.
    void AddUserSettings(JSON::HashtablePtr& privateUserSettings, JSON::HashtablePtr& publicUserSettings) override {
        privateUserSettings = privateSettings;
        publicUserSettings = publicSettings;
    }
    void AddCustomData(JSON::HashtablePtr& data) override { data = customData; }
    bool UserIsPaying() override { return paying; }
};

// The device facts, as the analytics tests steer them, set to one phone.
using analytics_test::FakeSystemInfo;
// Returns a new object on each call, so one test's changes to the phone do not reach another test.
// The device model is not among these facts; it is read from the engine.
inline std::shared_ptr<FakeSystemInfo> OnePhone() {
    auto info = std::make_shared<FakeSystemInfo>();
    info->versionName = "2.10.3";
    info->versionCode = "2103";
    info->deviceId = "device-abc";
    info->deviceType = "Android";
    info->manufacturer = "Pixelworks";
    return info;
}

}  // namespace support_model_test
