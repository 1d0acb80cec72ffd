// Tests of the metadata table of a submitted message over the account's states and the device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "game/support/model/MessageMetaData.h"
#include "runtime/json/MiniJSON.h"
#include "services/accounts/api/RecordingAccount.h"
#include "tests/game/support/model/SupportModelFakes.h"
#include "tests/runtime/config/identity/MemoryInstallId.h"

namespace message_metadata_test {

using namespace support_model_test;
namespace AM = VantrelModules::AccountModule;

// Checks which keys the metadata table holds, in what order and with what values, as sign-in
// state, cloud ids, install id and paying flag change. The fixture wires one MessageMetaData to a
// fake provider, a recording account, an in-memory install id and one phone's facts. Each test
// changes those shared objects and then calls CreateMetaData, so the table has to reflect their
// state at the time of the call. Keys returns the names in the table's own iteration order, which
// makes the comparisons below sensitive to order as well as content.
std::vector<std::string> Keys(const JSON::HashtablePtr& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : *table) keys.push_back(key);
    return keys;
}

class MessageMetaDataTest : public ::testing::Test {
protected:
    // The engine's values are set in the body, after metaData has been constructed. They still
    // have to show up in the table, so they must be read when CreateMetaData runs and not be
    // captured at construction.
    MessageMetaDataTest()
        : provider(std::make_shared<FakeMetaDataProvider>()),
          account(std::make_shared<AM::RecordingAccount>()),
          installId(std::make_shared<identity_test::MemoryInstallId>()),
          systemInfo(OnePhone()),
          metaData(provider, account, installId, systemInfo) {
        engine.application().deviceModel = "Pixelworks P7";
        engine.application().operatingSystem = "Android OS 13 / API-33";
        engine.application().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    }

    // Plants a recognisable access token in every external user, so a test can search the encoded
    // table for that exact text. The e-mail stays optional because missing and empty are separate
    // cases.
    static AM::ExternalUser External(std::optional<std::string> email) {
        AM::ExternalUser user;
        user.Id = "g-1";
        user.DisplayName = "Ann Lee";
        user.AccountType = "google";
        user.AccessToken = "live-token";
        user.Email = std::move(email);
        return user;
    }

    // Members are built in declaration order: the engine exists before anything that may ask it
    // for device facts, and metaData comes last because its initializer uses the four pointers
    // above it.
    engine::Engine engine;
    std::shared_ptr<FakeMetaDataProvider> provider;
    std::shared_ptr<AM::RecordingAccount> account;
    std::shared_ptr<identity_test::MemoryInstallId> installId;
    std::shared_ptr<FakeSystemInfo> systemInfo;
    US::MessageMetaData metaData;
};

// The three account keys need both an external user and a cloud user; with only one of them they
// are left out. VantrelUserID follows the cloud user alone, and VantrelDeviceID follows the cloud
// device, which is set for every case here.
TEST_F(MessageMetaDataTest, AccountKeysFollowTheSignInAndNeverCarryTheAccessToken) {
    const std::vector<std::string> device{"Version", "DeviceID", "DeviceType", "DeviceModel", "DeviceManufacturer",
                                          "DeviceOperatingSystem", "DeviceLanguage", "InstallID", "UserIsPaying"};
    // Builds the expected order: the nine device keys, then the account keys, then the cloud ids,
    // and last userSettings and customData. With no middle and both cloud ids that makes 9 + 0 + 2
    // + 2 = 13 keys.
    auto with = [&](std::vector<std::string> middle, std::vector<std::string> cloud) {
        std::vector<std::string> keys = device;
        keys.insert(keys.end(), middle.begin(), middle.end());
        keys.insert(keys.end(), cloud.begin(), cloud.end());
        keys.push_back("userSettings");
        keys.push_back("customData");
        return keys;
    };
    const std::vector<std::string> accountKeys{"DisplayName", "ExternalAccountID", "AccountType"};
    std::vector<std::string> withEmail = accountKeys;
    withEmail.push_back("Email");
    struct Case {
        const char* what;
        std::optional<AM::ExternalUser> external;
        std::optional<AM::CloudUser> cloudUser;
        std::vector<std::string> keys;
    };
    // An empty e-mail and a missing one expect the same keys: Email is left out in both cases and
    // not sent as an empty text.
    const Case cases[] = {
        {"no external sign-in", std::nullopt, AM::CloudUser{"u-1"}, with({}, {"VantrelDeviceID", "VantrelUserID"})},
        {"a valid session but no cloud user", External("ann@x.org"), std::nullopt, with({}, {"VantrelDeviceID"})},
        {"signed in with an e-mail", External("ann@x.org"), AM::CloudUser{"u-1"}, with(withEmail, {"VantrelDeviceID", "VantrelUserID"})},
        {"signed in with an empty e-mail", External(""), AM::CloudUser{"u-1"}, with(accountKeys, {"VantrelDeviceID", "VantrelUserID"})},
        {"signed in without an e-mail", External(std::nullopt), AM::CloudUser{"u-1"}, with(accountKeys, {"VantrelDeviceID", "VantrelUserID"})},
    };
    installId->id = "install-9";
    account->cloudDevice = AM::CloudDevice{"d-1", {}};
    for (const Case& c : cases) {
        // The same metaData object serves all the cases, so a key left over from the previous
        // sign-in state would show up as a difference.
        account->externalUser = c.external;
        account->cloudUser = c.cloudUser;
        const JSON::HashtablePtr table = metaData.CreateMetaData();
        EXPECT_EQ(Keys(table), c.keys) << c.what;
        EXPECT_FALSE(table->ContainsKey("ExternalAccountAccessToken")) << c.what;
        // Searching the whole encoded text also finds the token under another key or inside the
        // JSON texts, which the key check above cannot do.
        EXPECT_EQ(JSON::MiniJSON::jsonEncode(table).find("live-token"), std::string::npos) << c.what;
        // Every value has to be a string, including the paying flag and the two settings entries;
        // a nested table or a bool would give a null pointer here.
        for (const auto& [key, value] : *table) EXPECT_NE(value.tryString(), nullptr) << c.what << ": " << key;
    }
}

TEST_F(MessageMetaDataTest, TheValuesComeFromTheDeviceTheAccountAndTheGame) {
    installId->id = "install-9";
    account->cloudDevice = AM::CloudDevice{"d-1", {}};
    account->SignIn(External("ann@x.org"), AM::CloudUser{"u-1"});
    provider->paying = true;
    const JSON::HashtablePtr table = metaData.CreateMetaData();
    // Version joins the phone's version name and version code with a dash: "2.10.3" and "2103"
    // give "2.10.3-2103".
    EXPECT_EQ(table->getString("Version"), "2.10.3-2103");
    EXPECT_EQ(table->getString("DeviceID"), "device-abc");
    EXPECT_EQ(table->getString("DeviceType"), "Android");
    // The model comes from the engine and the manufacturer from the system info, so the two texts
    // differ to show which source was read.
    EXPECT_EQ(table->getString("DeviceModel"), "Pixelworks P7");
    EXPECT_EQ(table->getString("DeviceManufacturer"), "Pixelworks");
    EXPECT_EQ(table->getString("DeviceOperatingSystem"), "Android OS 13 / API-33");
    EXPECT_EQ(table->getString("DeviceLanguage"), "ChineseSimplified");
    EXPECT_EQ(table->getString("InstallID"), "install-9");
    // The flag is written as the text "True" or "False" with a capital, not as a JSON boolean.
    EXPECT_EQ(table->getString("UserIsPaying"), "True");
    EXPECT_EQ(table->getString("DisplayName"), "Ann Lee");
    EXPECT_EQ(table->getString("ExternalAccountID"), "g-1");
    EXPECT_EQ(table->getString("AccountType"), "google");
    EXPECT_EQ(table->getString("Email"), "ann@x.org");
    EXPECT_EQ(table->getString("VantrelDeviceID"), "d-1");
    EXPECT_EQ(table->getString("VantrelUserID"), "u-1");
    // Texts holding JSON, not nested objects.
    EXPECT_EQ(table->getString("userSettings"), R"({"privateSettings":{"le":{"l":12}},"publicSettings":{"pn":"Ann"}})");
    EXPECT_EQ(table->getString("customData"), R"({"coins":340})");
    // The provider is asked again for each table, so a player who stops paying is reported
    // correctly by the next message.
    provider->paying = false;
    EXPECT_EQ(metaData.CreateMetaData()->getString("UserIsPaying"), "False");
}

TEST_F(MessageMetaDataTest, AFreshDeviceSendsNoInstallIdAndNoCloudIds) {
    // An install id that is empty and one that is absent must both drop the key; the account stays
    // as constructed, with nobody signed in.
    for (const std::optional<std::string>& id : {std::optional<std::string>(""), std::optional<std::string>()}) {
        installId->id = id;
        const JSON::HashtablePtr table = metaData.CreateMetaData();
        for (const char* key : {"InstallID", "VantrelDeviceID", "VantrelUserID", "DisplayName", "Email"}) {
            EXPECT_FALSE(table->ContainsKey(key)) << key;
        }
        // Of the nine device keys InstallID is missing, which leaves 8, and userSettings and
        // customData make 10. The total also catches an unexpected key that the list above does
        // not name.
        EXPECT_EQ(table->size(), 10u);
    }
}

}  // namespace message_metadata_test
