// "fmps" in the user-settings store: registered in place of the raw holder, saved with the
// player's private settings, read back after a restart with its live objects, reached through the
// typed getter, and merged with a cloud copy.
#include <gtest/gtest.h>

#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "tests/services/liveops/features/FeatureFakes.h"
#include "tests/services/sync/settings/SettingsFakes.h"

using namespace features_test;

namespace {

// Runs the feature state through a whole settings store on a fake device: boot, change, save, boot
// again, and merge with a cloud record. Tests change the object the store hands out and then call
// SaveLocalSettings, as the object itself is the store's live copy. The device outlives each boot
// within a test, which is how saved data reaches the second one.
class FeatureStateStoreTest : public ::testing::Test {
protected:
    FeatureStateStoreTest() {
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(types.registry.Get());
        Vantrel::RegisterSyncSettingsTypes(types.registry.Get());
        JsonSerializer::Reset();
    }
    Vantrel::UserSettingsManager& Boot() {
        // A new registry is built for each boot, and the feature settings must be added before it
        // is moved into the device.
        Vantrel::SettingsRegistry registry = Vantrel::SettingsRegistry::Game();
        RegisterFeatureSettings(registry);
        return device.Boot(std::move(registry));
    }

    FeatureTypes types;
    settings_test::Device device;
};

TEST_F(FeatureStateStoreTest, TheStateIsSavedWithThePrivateSettingsAndReadBackAfterARestart) {
    Vantrel::UserSettingsManager& store = Boot();
    auto getter = std::make_shared<Vantrel::UserSettingsGetter<FeatureManagerPersistableState>>(device.store);
    std::shared_ptr<FeatureManagerPersistableState> state = getter->Get();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state, store.GetSettings<FeatureManagerPersistableState>()) << "the store's own object";

    auto stars = std::make_shared<StarInstanceData>();
    stars->Stars = 9;
    auto record = std::make_shared<FeatureTypeData>(std::make_shared<StarTypeData>());
    // The feature runs from 10 to 20, and 15 is the server time at which it was activated.
    record->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(
        stars, std::make_shared<FeatureInstanceActivationData>(MakeFeature("st-1", "star-tournament", 10, 20), 15)));
    state->FeatureTypeDatas["star-tournament"] = record;
    state->DeactivatedFeatures = {"old"};
    state->ServerTimestamp = 1234;
    store.SaveLocalSettings();

    JSON::HashtablePtr privateSettings, publicSettings;
    // Both tables are filled by the call, and "fmps" must land in the private one alone.
    store.UserSettingsToHashTable(privateSettings, publicSettings);
    EXPECT_EQ(privateSettings->getHashtable("fmps")->getInt("st"), 1234);
    EXPECT_FALSE(publicSettings->ContainsKey("fmps"));

    Vantrel::UserSettingsManager& again = Boot();
    auto read = again.GetSettings<FeatureManagerPersistableState>();
    ASSERT_NE(read, nullptr);
    // The old state is still held by this test, so its address cannot be reused and the inequality
    // really means a new object.
    EXPECT_NE(read, state);
    EXPECT_EQ(read->ServerTimestamp, 1234);
    EXPECT_EQ(read->DeactivatedFeatures, std::vector<std::string>{"old"});
    StarHandler handler;
    const auto& instance = read->FeatureTypeDatas.at("star-tournament")->ActivatedFeatureInstanceDatas.at(0);
    EXPECT_EQ(instance->GetCustomInstanceData(handler)->Stars, 9);
    EXPECT_EQ(instance->FeatureData()->EndUnixTime, 20);
}

TEST_F(FeatureStateStoreTest, ACloudCopyIsMergedIntoTheDeviceState) {
    Vantrel::UserSettingsManager& store = Boot();
    auto state = store.GetSettings<FeatureManagerPersistableState>();
    state->DeactivatedFeatures = {"a", "b"};
    state->ServerTimestamp = 100;
    store.SaveLocalSettings();

    ASSERT_TRUE(store.MergeLocalWithData(settings_test::Record(
        R"({"fmps":{"sv":1,"fid":{},"df":["c","a"],"dfp":["p"],"st":300}})", "{}")));
    auto merged = store.GetSettings<FeatureManagerPersistableState>();
    // Ids are joined in turns by position, device first, without duplicates: a and c, then b,
    // while the second a is skipped.
    EXPECT_EQ(merged->DeactivatedFeatures, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(merged->DeactivatedFeaturesPermanent, std::vector<std::string>{"p"});
    EXPECT_EQ(merged->ServerTimestamp, 300);
}

}  // namespace
