// The progression's settings objects in the store: their keys and stored forms, the reset gate
// state, the merges of new cloud data, and results that survive a new engine.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/support/UniqueTestFolder.h"

using namespace progression_test;
using settings_test::Record;
using settings_test::Table;
using settings_test::Text;
using Vantrel::UserSettingsManager;

namespace {

constexpr const char* kPrivate = UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS;

// State enters these tests in three ways: by play through the managers, by stored text set before
// the managers are made, or by a cloud record merged into a running store. The settings objects
// are then read back from the store and checked. Tests about the registry or the configuration
// skip Boot and rely on the types the world registers when constructed.
class ProgressionSettingsTest : public ::testing::Test {
protected:
    ProgressionWorld world;
};

TEST_F(ProgressionSettingsTest, TheThreeClassesTakeTheirKeysInTheGamesRegistry) {
    const Vantrel::SettingsRegistry registry = ProgressionRegistry();
    const Vantrel::SettingsRegistry game = Vantrel::SettingsRegistry::Game();
    // Equal size and equal keys at each position mean the progression's classes replace existing
    // entries. An added entry would change the size, and the loop below could then index past the
    // shorter list.
    ASSERT_EQ(registry.size(), game.size());
    for (std::size_t i = 0; i < registry.size(); ++i) EXPECT_EQ(registry.Descriptors()[i].Key(), game.Descriptors()[i].Key());
    const struct {
        const char* key;
        Vantrel::SettingsClassId id;
        bool isPublic;
    } cases[] = {
        {"le", Vantrel::SettingsClassId::Of<MainLevels::MainProgressionPersistableState>(), false},
        {"lePublic", Vantrel::SettingsClassId::Of<MainLevels::MainProgressionPublicState>(), true},
        {"gm", Vantrel::SettingsClassId::Of<Gates::GatePersistableState>(), false},
    };
    for (const auto& c : cases) {
        const Vantrel::SettingsDescriptor* descriptor = registry.FindByKey(c.key);
        ASSERT_NE(descriptor, nullptr) << c.key;
        EXPECT_EQ(descriptor->classId, c.id) << c.key;
        EXPECT_EQ(descriptor->IsPublic(), c.isPublic) << c.key;
    }
}

TEST_F(ProgressionSettingsTest, ANewPlayersObjectsAndTheResetGateState) {
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    // The clock is fixed so that the time a reset writes can be compared exactly with a later
    // UtcNow. On a running clock the two readings could differ.
    runtime::util::ScopedDeviceClock installed(clock);
    world.Boot(MakeMainDatabase(PlainLevels(3), 30, 500));
    // The texts below are read from the device's preferences, so the objects have to be written
    // out first.
    world.device.store->SaveLocalSettings();
    const auto stored = Table(world.device.Stored(kPrivate).c_str());
    EXPECT_EQ(Text(stored->getHashtable("le")), R"({"levels":{},"hardStars":{},"map":-1})");
    EXPECT_EQ(Text(stored->getHashtable("gm")), R"({"inv":[],"ke":0,"np":"01/01/2024 00:00:00","gi":-1})");
    // A reset after progress: no givers, next play now, no gate, no keys.
    const auto gm = world.Gm();
    gm->FacebookIDs = {"ann"};
    gm->NumberOfKeys = 2;
    gm->GateIdentifier = 4;
    clock->AdvanceSeconds(90);
    // The reset changes the store's own object in place, so gm, fetched earlier, shows the new
    // values without another fetch.
    world.gates->ResetGateState();
    EXPECT_TRUE(gm->FacebookIDs.empty());
    EXPECT_EQ(gm->NumberOfKeys, 0);
    EXPECT_EQ(gm->GateIdentifier, -1);
    EXPECT_EQ(gm->NextPlay, runtime::util::DateTime::UtcNow());
}

TEST_F(ProgressionSettingsTest, StoredFormsReadBackAndBadMembersReadAsTheirDefaults) {
    // The damaged text is put in before the managers are made, so they start on it as on a real
    // save.
    world.Boot(MakeMainDatabase(PlainLevels(3), 30, 500), [](UserSettingsManager& store) {
        store.SetPrivateSettings(Table(
            R"({"le":{"levels":{"0_0":{"stars":2,"points":250},"0_1":"broken","0_2":{"stars":"x","points":7}},"map":"far"},)"
            R"("gm":{"inv":["ann",3,"bob"],"ke":2,"np":"06/30/2025 12:00:05","gi":"four"}})"));
    });
    const auto le = world.Le();
    // "0_1" is not a table and is dropped. "0_2" stays: its bad stars read as 0, while its 7
    // points survive.
    EXPECT_EQ(le->Levels.size(), 2u);
    EXPECT_EQ(le->Levels.at("0_0")->Points(), 250);
    EXPECT_EQ(le->Levels.at("0_2")->Stars(), 0);
    EXPECT_EQ(le->Levels.at("0_2")->Points(), 7);
    // "far" is not a number, so the default of -1 applies. Loading does not work the value out
    // from the levels, although "0_0" and "0_2" hold results.
    EXPECT_EQ(le->_farthestCompletedLevelId, -1);
    const auto gm = world.Gm();
    // The number among the names is skipped and the others keep their order.
    EXPECT_EQ(gm->FacebookIDs, (std::vector<std::string>{"ann", "bob"}));
    EXPECT_EQ(gm->NumberOfKeys, 2);
    EXPECT_EQ(gm->NextPlay.ToString(), "06/30/2025 12:00:05");
    EXPECT_EQ(gm->GateIdentifier, -1);
}

TEST_F(ProgressionSettingsTest, MergesKeepTheBestOfBothCopies) {
    world.Boot(MakeMainDatabase({L(1), L(2), L(3), G(3), G(4), L(4)}, 30, 500));
    world.Complete({0}, 300);
    world.Complete({1}, 100);
    world.Le()->HardStars = std::map<std::string, std::int32_t, std::less<>>{{"0_0", 2}, {"0_1", 3}};
    // Set above the cloud's 3, so that a merge that simply took the incoming copy would show.
    world.LePublic()->LatestUnlockedIndex = 5;
    auto gm = world.Gm();
    gm->GateIdentifier = 3;
    gm->NumberOfKeys = 2;
    // Private settings go in the first text and public ones in the second, matching the split in
    // the registry.
    ASSERT_TRUE(world.device.store->MergeNewCloudSettings(Record(
        R"({"le":{"levels":{"0_0":{"stars":1,"points":900},"0_1":{"stars":2,"points":50},"0_2":{"stars":3,"points":400}},)"
        R"("hardStars":{"0_0":3,"0_1":1,"0_2":2},"map":0},"gm":{"inv":["ann"],"ke":1,"np":"06/30/2025 12:00:05","gi":4}})",
        R"({"lePublic":{"at":3}})")));
    const auto le = world.Le();
    const struct {
        const char* key;
        int stars, points;
    } levels[] = {{"0_0", 3, 900}, {"0_1", 2, 100}, {"0_2", 3, 400}};
    // Stars and points are merged separately, so a pair may come from two copies: "0_0" keeps the
    // local three stars and takes the cloud's 900 points. "0_2" exists only in the cloud and is
    // added.
    for (const auto& l : levels) {
        EXPECT_EQ(le->Levels.at(l.key)->Stars(), l.stars) << l.key;
        EXPECT_EQ(le->Levels.at(l.key)->Points(), l.points) << l.key;
    }
    EXPECT_EQ((std::map<std::string, int>(le->HardStars->begin(), le->HardStars->end())),
              (std::map<std::string, int>{{"0_0", 3}, {"0_1", 3}, {"0_2", 2}}));
    // Recalculated from the merged levels, not taken from either copy.
    EXPECT_EQ(le->_farthestCompletedLevelId, 2);
    // The public index keeps the higher of 5 and 3 and is not tied to the recalculated value
    // above.
    EXPECT_EQ(world.LePublic()->LatestUnlockedIndex, 5);
    // A later gate wins over more keys.
    gm = world.Gm();
    // Gate 4 is ahead of gate 3, so the cloud's gate state is taken as a whole, and the local two
    // keys give way to its one.
    EXPECT_EQ(gm->GateIdentifier, 4);
    EXPECT_EQ(gm->NumberOfKeys, 1);
    EXPECT_EQ(gm->FacebookIDs, std::vector<std::string>{"ann"});
    EXPECT_EQ(gm->NextPlay.ToString(), "06/30/2025 12:00:05");
}

// The gate is compared first and the keys only on the same gate. The incoming copy must be
// strictly ahead: with 3 and 2 on both sides the local one stays, and an earlier gate loses even
// with more keys.
TEST_F(ProgressionSettingsTest, TheGateMergeTakesTheNewerCopyOnlyWhenItIsAhead) {
    const struct {
        int gate, keys;
        bool taken;
    } cases[] = {{4, 1, true}, {3, 1, false}, {3, 2, false}, {3, 3, true}, {2, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gate << " " << c.keys);
        Gates::GatePersistableState local;
        local.GateIdentifier = 3;
        local.NumberOfKeys = 2;
        local.FacebookIDs = {"me"};
        Gates::GatePersistableState newest;
        newest.GateIdentifier = c.gate;
        newest.NumberOfKeys = c.keys;
        newest.FacebookIDs = {"ann", "bob"};
        // The object is passed as its own second argument, and the result is read back from it.
        local.MergeFromOther(newest, &local);
        EXPECT_EQ(local.GateIdentifier, c.taken ? c.gate : 3);
        EXPECT_EQ(local.NumberOfKeys, c.taken ? c.keys : 2);
        // The size shows which list was kept. Joining them would give three names.
        EXPECT_EQ(local.FacebookIDs.size(), c.taken ? 2u : 1u);
    }
}

TEST(ProgressionRestart, ResultsAndAnOpenGateSurviveANewEngineOverTheSamePreferencesFolder) {
    const std::filesystem::path folder = test_support::UniqueTestFolder("bubbles-progression");
    // Results left by an earlier run in this folder would be loaded as the player's own.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::vector<Dot> map = {L(1), L(2), G(0), L(3), L(4)};
    // Each call builds a new engine, store and managers over the same folder, so what passes from
    // one run to the next goes through the stored preferences.
    auto run = [&](auto&& body) { RunAsNewProcess(folder, map, [&](ProgressionWorld& w, engine::Engine&) { body(w); }); };
    run([](ProgressionWorld& w) {
        w.Complete({0}, 300);
        // Both levels before the gate are finished first, which puts the player on gate dot 2
        // before the key is added and the gate opened.
        w.Complete({1}, 150);
        w.gates->AddKey("");
        w.gates->UnlockGate();
        w.progression->Save();
    });
    // Nothing is played in this run, so each value comes from what the first run stored. The
    // opened gate counts as a completed dot, which makes 2 the farthest and 3 the next.
    run([](ProgressionWorld& w) {
        EXPECT_EQ(w.Dot(0).Stars(), 3);
        EXPECT_EQ(w.Dot(1).Points(), 150);
        EXPECT_EQ(w.Dot(2).Points(), GateManager::GATE_COMPLETE_POINTS);
        EXPECT_EQ(w.progression->GetFarthestCompletedLevelIndex(), 2);
        EXPECT_EQ(w.progression->GetFarthestUnlockedLevelIndex(), 3);
        EXPECT_EQ(w.LePublic()->LatestUnlockedIndex, 2);
        EXPECT_FALSE(w.gates->PlayerOnGate());
    });
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST_F(ProgressionSettingsTest, TheGateSectionReadsItsWaitAndRewardLists) {
    const auto config = JsonSerializer::Decode<std::shared_ptr<Gates::GateConfig>>(
        R"({"QuestRegenerationTime":3600,"GateRewards":[{"Index":0,"Rewards":[{"Type":"Coin","Amount":50}]},{"Index":1,"Rewards":[]}],)"
        R"("RewardsCycle":[{"Index":7,"Rewards":[{"Type":"BoosterShield","Amount":1},{"Type":"Coin","Amount":20}]}]})");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->QuestRegenerationTime, 3600);
    // The entry with an empty reward list is kept, so an empty list is not treated as a missing
    // one.
    ASSERT_EQ(config->GateRewards.size(), 2u);
    EXPECT_EQ(config->GateRewards[0].Rewards, (std::vector<game::ItemAmount>{{"Coin", 50}}));
    ASSERT_EQ(config->RewardsCycle.size(), 1u);
    // Index is read from the text and is independent of the entry's position, which is 0 here.
    EXPECT_EQ(config->RewardsCycle[0].Index, 7);
    EXPECT_EQ(config->RewardsCycle[0].Rewards[1], (game::ItemAmount{"Coin", 20}));
    const auto* section = core::reflection::TypeOf<Gates::GateConfig>()->GetAttribute<Vantrel::ConfigProviderAttribute>();
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Name, "GateConfig");
}

}  // namespace
