// The JSON forms of the user-settings record and the cloud user: keys in order, what is left out,
// what is always written, and what a read leaves alone.
#include <gtest/gtest.h>

#include "runtime/json/JsonSerializer.h"
#include "services/web/records/CloudUser.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "services/web/records/UserSettingsDTO.h"

using namespace VantrelModules::VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;

namespace {

class WebRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JsonSerializer::Reset();
        RegisterWebRecordsTypes(registry.Get());
    }
    void TearDown() override { JsonSerializer::Reset(); }
    core::reflection::ScopedRegistry registry;
};

TEST_F(WebRecordsTest, UserSettingsRecordWritesItsKeysInOrderAndLeavesOutWhatIsMissing) {
    auto record = std::make_shared<UserSettingsDTO>();
    // With nothing set, the version is the only key, as it is written even when 0.
    EXPECT_EQ(JsonSerializer::Encode(record), R"({"version":0})");
    record->Id = "abc";
    record->UserId = "u1";
    record->Version = 12;
    record->PrivateSettings = JSON::MiniJsonExtensions::hashtableFromJson(R"({"le":{"map":3}})");
    // An empty table is not a missing one: it is written as {}, where an unset table would be left
    // out.
    record->PublicSettings = JSON::Hashtable::Make();
    const std::string text = JsonSerializer::Encode(record);
    EXPECT_EQ(text, R"({"_id":"abc","privateSettings":{"le":{"map":3}},"publicSettings":{},"userId":"u1","version":12})");

    // This text has an unknown key, "extra", which must be ignored, and lacks the id, the version
    // and the public settings.
    auto read = JsonSerializer::Decode<std::shared_ptr<UserSettingsDTO>>(
        R"({"userId":"u2","extra":1,"privateSettings":{"in":{"items":{"a.b":1}}}})");
    ASSERT_NE(read, nullptr);
    // Keys missing from the text leave their fields as constructed: no id, version 0 and a null
    // table, not an empty one.
    EXPECT_EQ(read->Id, std::nullopt);
    EXPECT_EQ(read->UserId, "u2");
    EXPECT_EQ(read->Version, 0);
    EXPECT_EQ(read->PublicSettings, nullptr);
    // The key "a.b" must survive as one key, without its dot being taken as a path.
    EXPECT_EQ(JSON::MiniJsonExtensions::toJson(JSON::JsonValue(read->PrivateSettings)), R"({"in":{"items":{"a.b":1}}})");
}

TEST_F(WebRecordsTest, CloudUserKeys) {
    auto user = std::make_shared<CloudUser>();
    // The push flag is a plain bool with no unset state, so it is sent as false, while the unset
    // texts are left out.
    EXPECT_EQ(JsonSerializer::Encode(user), R"({"pushEnabled":false})");
    user->CloudId = "c";
    user->ExternalId = "e";
    user->AccountType = "facebook";
    user->DisplayName = "Ada";
    user->AuthSecret = "s";
    user->PushEnabled = true;
    EXPECT_EQ(JsonSerializer::Encode(user),
              R"({"_id":"c","externalId":"e","accountType":"facebook","displayName":"Ada","authSecret":"s","pushEnabled":true})");
    // Reads back the user's own output, so the written keys must be the ones the reader looks for.
    // The flag is true here because false would equal the default and prove nothing.
    auto read = JsonSerializer::Decode<std::shared_ptr<CloudUser>>(JsonSerializer::Encode(user));
    EXPECT_EQ(read->DisplayName, "Ada");
    EXPECT_TRUE(read->PushEnabled);
}

}  // namespace
