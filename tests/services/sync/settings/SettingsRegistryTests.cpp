// The settings registry and the settings-class contract: the game's keys and tables, the attribute's
// dependency check, owners swapping their classes in, the store's public object, the raw holder and
// the typed getters.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/sync/settings/LeaderboardScores.h"
#include "services/sync/settings/PublicUserSettings.h"
#include "services/sync/settings/RawJsonSettings.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "tests/services/sync/settings/SettingsFakes.h"

using namespace settings_test;
using Vantrel::PublicUserSettings;
using Vantrel::RawJsonSettings;
using Vantrel::SettingsDescriptor;
using Vantrel::SettingsProviderAttribute;
using Vantrel::SettingsRegistry;

namespace {

// Checks the settings table on its own and through a booted store: which keys and classes the
// game's table holds, which descriptors and dependencies are refused, and how one descriptor
// encodes, decodes, copies and merges an object. Tests about descriptors build a table directly,
// while those about lookup first boot the fixture's device with the test registry and then ask its
// store. The fixture renews the serializer, the reflection registry and the merge log before each
// test, so no test sees entries of the one before. This empty struct supplies a class that does
// not implement the settings interface.
struct NotSettings {};

// A settings class that nobody registers.
class Unregistered : public Vantrel::IPersistableState<Unregistered> {
public:
    void MergeFromOther(const Unregistered&, const Unregistered*) override {}
};

class SettingsRegistryTest : public ::testing::Test {
protected:
    // The serializer is reset before the test types are registered, so they go into a fresh state.
    // The merge log lives outside the fixture and would otherwise carry entries from one test to
    // the next.
    void SetUp() override {
        JsonSerializer::Reset();
        RegisterTestTypes(registry.Get());
        MergeLog().clear();
    }
    void TearDown() override { JsonSerializer::Reset(); }

    core::reflection::ScopedRegistry registry;
    Device device;
};

// Both lists are compared whole, so an added, removed or moved key fails here. The position counts
// as well: "le" stands at index 20, where the swap test below looks for it.
TEST_F(SettingsRegistryTest, TheGameRegistersItsTwentyThreeKeysInOrderThreeOfThemPublic) {
    const SettingsRegistry game = SettingsRegistry::Game();
    std::vector<std::string> keys, publicKeys;
    for (const SettingsDescriptor& descriptor : game.Descriptors()) {
        keys.push_back(descriptor.Key());
        if (descriptor.IsPublic()) publicKeys.push_back(descriptor.Key());
        EXPECT_TRUE(descriptor.attribute.MergeDependencies.empty()) << descriptor.Key();
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"gs", "pr", "vi", "ac", "gm", "commonPublic", "in", "ma", "dq", "dqPublic",
                                              "tu", "menuTutorial", "purchaseTracking", "leps", "iap", "fmps", "atps",
                                              "sal", "rer", "pb", "le", "lePublic", "bo"}));
    EXPECT_EQ(publicKeys, (std::vector<std::string>{"commonPublic", "dqPublic", "lePublic"}));
    // A key can already have its own class, as "commonPublic" does, or be kept by the raw holder
    // until an owner puts a class in its place.
    EXPECT_TRUE(game.FindByKey("commonPublic")->classId == Vantrel::SettingsClassId::Of<PublicUserSettings>());
    EXPECT_TRUE(game.FindByKey("le")->classId == Vantrel::SettingsClassId::Of<RawJsonSettings>());
}

TEST_F(SettingsRegistryTest, AMergeDependencyThatIsNoSettingsClassIsRefused) {
    try {
        // The valid class comes first in the list, so the check has to look past the first entry
        // to find the one that fails.
        SettingsProviderAttribute("x", false, {Vantrel::SettingsClassId::Of<TestLevels>(), Vantrel::SettingsClassId::Of<NotSettings>()});
        FAIL() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(),
                     "Merge dependency is not implementing IPersistableState! A merge dependency needs to implement the "
                     "IPersistableState interface!");
    }
    // A list of settings classes only is accepted and keeps its order: index 1 is still the second
    // class given.
    const SettingsProviderAttribute fine("x", true, {Vantrel::SettingsClassId::Of<TestGates>(), Vantrel::SettingsClassId::Of<TestLevels>()});
    ASSERT_EQ(fine.MergeDependencies.size(), 2u);
    EXPECT_EQ(fine.MergeDependencies[1].Name(), "SettingsTest.TestLevels");
}

TEST_F(SettingsRegistryTest, OwnersSwapTheirClassInPlaceOfTheRawHolder) {
    // This local hides the fixture's reflection registry of the same name, so every use of the
    // name below means the settings table.
    SettingsRegistry registry = SettingsRegistry::Game();
    registry.Replace(SettingsDescriptor::For<TestLevels>());
    // The swap happens in place. The table keeps its 23 entries and "le" its index, so the order
    // in which classes merge does not move when an owner takes over a key.
    EXPECT_EQ(registry.size(), 23u);
    EXPECT_EQ(registry.Descriptors()[20].Key(), "le");
    EXPECT_TRUE(registry.Descriptors()[20].classId == Vantrel::SettingsClassId::Of<TestLevels>());

    struct Case {
        const char* what;
        SettingsDescriptor descriptor;
    };
    // Replace matches on key and table together: "nope" is in neither table, and "le" exists but
    // is private, so offering it as public finds no partner.
    const Case refused[] = {
        {"unknown key", RawJsonSettings::Descriptor("nope", false)},
        {"other table", RawJsonSettings::Descriptor("le", true)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(registry.Replace(c.descriptor), std::invalid_argument);
    }
    // Add is the opposite of Replace: it needs a key that is not there yet, and "gs" is taken.
    EXPECT_THROW(registry.Add(RawJsonSettings::Descriptor("gs", false)), std::invalid_argument);
    // The refused calls must not have touched the swap made at the start.
    EXPECT_TRUE(registry.Descriptors()[20].classId == Vantrel::SettingsClassId::Of<TestLevels>());
}

TEST_F(SettingsRegistryTest, CommonPublicTakesTheCloudValuesWholeWhateverTheLocalAndLastHold) {
    PublicUserSettings newest;
    newest.TotalSecondsPlayed = 120.5f;
    newest.SessionsPlayed = 7;
    newest.UserIsVip = true;
    PublicUserSettings lastCopy;
    // The local and last values are larger than the newest ones, 3000 and 999 against 120.5
    // seconds, so a merge that kept the maximum or added a difference would fail.
    lastCopy.TotalSecondsPlayed = 999.0f;
    lastCopy.SessionsPlayed = 50;
    // The merge runs once without a last copy and once with one, and both runs must end with the
    // same values.
    for (const PublicUserSettings* last : std::vector<const PublicUserSettings*>{nullptr, &lastCopy}) {
        PublicUserSettings local;
        local.TotalSecondsPlayed = 3000.0f;
        local.SessionsPlayed = 90;
        local.UserIsVip = false;
        local.MergeFromOther(newest, last);
        EXPECT_EQ(local.TotalSecondsPlayed, 120.5f);
        EXPECT_EQ(local.SessionsPlayed, 7);
        EXPECT_TRUE(local.UserIsVip);
    }
    const SettingsDescriptor descriptor = SettingsDescriptor::For<PublicUserSettings>();
    // The value 120.5 has an exact float form, so it can be compared for equality above and is
    // written here without extra digits.
    EXPECT_EQ(Text(descriptor.encode(newest).asHashtable()), R"({"tsp":120.5,"sp":7,"vip":true})");
}

TEST_F(SettingsRegistryTest, TheRawHolderKeepsItsTreeAndTakesTheNewestWhole) {
    const SettingsDescriptor descriptor = RawJsonSettings::Descriptor("gs", false);
    const JSON::HashtablePtr stored = Table(R"({"fr":2,"nested":{"a":[1,2,{"b":null}]},"odd.key":true})");
    Vantrel::PersistableStatePtr local = descriptor.decode(JSON::JsonValue(stored));
    stored->set("fr", 99);  // the holder owns its tree: the input is not aliased
    EXPECT_EQ(Text(descriptor.encode(*local).asHashtable()), R"({"fr":2,"nested":{"a":[1,2,{"b":null}]},"odd.key":true})");

    Vantrel::PersistableStatePtr newest = descriptor.decode(JSON::JsonValue(Table(R"({"fr":5})")));
    // The copy is taken before the merge. It serves as the last value there and afterwards still
    // holds "fr":2, which shows that the merge replaced the tree without reaching the copy.
    Vantrel::PersistableStatePtr kept = descriptor.copy(*local);
    descriptor.merge(*local, *newest, kept.get());
    EXPECT_EQ(Text(descriptor.encode(*local).asHashtable()), R"({"fr":5})");
    EXPECT_EQ(Text(descriptor.encode(*kept).asHashtable()), R"({"fr":2,"nested":{"a":[1,2,{"b":null}]},"odd.key":true})");
    // The holder takes a table only; a bare number throws instead of becoming an empty object.
    EXPECT_THROW(descriptor.decode(JSON::JsonValue(5)), std::runtime_error);
}

TEST_F(SettingsRegistryTest, AClassWithoutADescriptorNeverReachesTheStore) {
    Vantrel::UserSettingsManager& store = device.Boot(TestRegistry());
    // Without a descriptor the lookup gives null; it does not create an object on demand.
    EXPECT_EQ(store.GetSettings<Unregistered>(), nullptr);
    EXPECT_EQ(store.GetSettings<RawJsonSettings>(), nullptr);  // under 20 keys: reached by key
    EXPECT_NE(store.GetSettingsForKey("gs"), nullptr);
    EXPECT_NE(store.GetSettings<TestLevels>(), nullptr);
}

// Members that were never set are still written with their defaults, "v":0 and "videoId":0, while
// displayName and deviceId are set here and must not appear in the text.
TEST_F(SettingsRegistryTest, ScoreRecordsWriteOnlyTheirJsonKeys) {
    auto local = std::make_shared<Vantrel::LocalScore>();
    local->Leaderboard = 3;
    local->Score = 1200;
    local->SubmittedToCloud = true;
    EXPECT_EQ(JsonSerializer::Encode(local), R"({"l":3,"s":1200,"v":0,"sc":true})");
    auto cloud = std::make_shared<Vantrel::CloudScore>();
    cloud->Score = 50;
    cloud->UserId = "u";
    cloud->displayName = "Ada";
    cloud->deviceId = "d";
    EXPECT_EQ(JsonSerializer::Encode(cloud), R"({"leaderboard":0,"score":50,"videoId":0,"userId":"u"})");
}

TEST_F(SettingsRegistryTest, EachGetterFromTheFactoryIsNewAndReadsTheSameObject) {
    // The boot has to come first: it provides the store that the factory receives and that the
    // static Get at the end finds.
    device.Boot(TestRegistry());
    Vantrel::UserSettingsGetterFactory factory(device.store);
    auto first = factory.GetUserSettings<TestLevels>();
    auto second = factory.GetUserSettings<TestLevels>();
    // The getters are separate objects, but neither holds a copy: both lead to the one object in
    // the store, so a change made through one is seen through the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Get(), second->Get());
    EXPECT_EQ(first->Get(), device.store->GetSettings<TestLevels>());
    EXPECT_EQ(Vantrel::UserSettingsManager::Get<TestLevels>(), first->Get());
}

}  // namespace
