// The handler over the real feature manager: its constants and new record, the instance merge,
// the "sal" merge, the notification and time texts, the removal from the dashboard, the shipped
// section and wheel, and the start dialog's questions.
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"

#include <fstream>
#include <sstream>

#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/localisation/L.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/BracketLocalization.h"

namespace snl_handler_test {

using namespace snl_test;
namespace FM = VantrelModules::FeatureManager;
using SNL::SlidesAndLaddersInstanceCustomData;

class CountingSave final : public SNL::ISlidesAndLaddersSave {
public:
    void Save() override { ++saves; }
    int saves = 0;
};

// Puts a real handler in the manager that the base fixture owns. The save, the config holder and
// the user settings stay reachable as members, so a test can change or count them after the
// handler has taken its copies of the pointers.
class SlidesAndLaddersHandlerTest : public features_test::ManagerTest {
public:
    SlidesAndLaddersHandlerTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        game::ItemAmount::Describe(types.registry.Get());
        SNL::RegisterSlidesAndLaddersTypes(types.registry.Get());
        SNL::SlidesAndLaddersHandlerServices services;
        services.featureManager = manager;
        // An empty map without treasures is enough here, since the one test that asks about chests
        // builds its own database.
        services.levelDatabase = std::make_shared<FakeLevels>(levels::testing::MakeDatabase({}, "SlidesAndLadders"), std::set<int>{});
        services.save = save;
        services.config = config;
        services.userSettings = settings;
        handler = std::make_shared<SNL::SlidesAndLaddersHandler>(services);
        // The clock is set before the handler is registered and before a feature is offered. 1000
        // lies between the 100 and 8200 that Activate passes, leaving 7200 up to the later one.
        manager->ServerTimeUpdated(1000);
        manager->RegisterFeatureHandlers({handler});
    }
    // The localization runtime is shared by the whole process, so it is cleared for the tests that
    // follow, and the handler is let go before that happens.
    ~SlidesAndLaddersHandlerTest() override {
        handler.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    // Offers one feature and returns what the manager activated; callers assert that it is not
    // null before going on. MetaVersion equals the handler's MetaDataVersion of 1, which matters
    // because the handler has no upgrade path and UpgradeMetaData throws.
    std::shared_ptr<FM::ActivatedFeatureInstanceData> Activate() {
        auto feature = Feature("snl-1", "slides-and-ladders", 100, 1000 + 7200);
        feature->MetaData = VantrelModules::JSON::MiniJSON::jsonDecode(R"({"Rewards":[{"Type":"Coin","Amount":100}]})").asHashtable();
        feature->MetaVersion = 1;
        Offer({feature});
        return manager->ActivateFeature(*handler);
    }

    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
};

TEST_F(SlidesAndLaddersHandlerTest, ANewInstanceStartsWithTheWheelToSpinAndStoresItsKeysInOrder) {
    EXPECT_EQ(handler->FeatureType(), "slides-and-ladders");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 1);
    // Version 1 is the first one, so a request to upgrade from 0 is treated as a programming error
    // and not as data to convert.
    EXPECT_THROW(handler->UpgradeMetaData(VantrelModules::JSON::Hashtable::Make(), 0, 1), std::logic_error);
    const auto instance = Activate();
    ASSERT_TRUE(instance);
    const auto record = handler->GetDataInstance<SlidesAndLaddersInstanceCustomData>();
    ASSERT_TRUE(record);
    // The serializer writes a class's own keys before its bases' ones.
    EXPECT_EQ(JsonSerializer::Encode(core::reflection::Value::From(record)),
              R"({"state":0,"progress":0,"current":0,"rc":[],"nws":1,"csw":true,"hst":false,"adr":[],"cl":[],"cf":false,"sc":0,"ip":false,"sv":1})");
    const auto meta = handler->GetDataInstance<SNL::SlidesAndLaddersMetaData>();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->Rewards, (std::vector<ItemAmount>{Item("Coin", 100)}));
    // The config was given to the handler as a service, yet it is not part of the instance's data,
    // so asking for it by type gives null.
    EXPECT_EQ(handler->GetDataInstance<SNL::SlidesAndLaddersConfig>(), nullptr);
    record->AddedChestRewards = {Item("Life", 2), Item("Coin", 5)};
    // Rewards collected on the way come first and the instance's own are folded in by item: Life
    // stays 2, Coin becomes 5 + 100 = 105, and the order is that of first appearance.
    EXPECT_EQ(handler->GetFeatureRewards(), (std::vector<ItemAmount>{Item("Life", 2), Item("Coin", 105)}));
}

TEST_F(SlidesAndLaddersHandlerTest, TheMergeTakesEveryFieldOfTheRecordWithMoreChestsOrFurtherAlong) {
    // The first three arguments are what the merge decides on, and tag shows up in the numeric
    // fields and lists to tell which copy was taken. The flags and State are the same in both
    // copies; they differ from a new record's defaults, so a field the merge forgot would still
    // read as its default.
    auto Record = [](std::vector<int> claimed, int progress, bool participating, int tag) {
        SlidesAndLaddersInstanceCustomData record;
        record.RewardsClaimed = std::move(claimed);
        record.FarthestUnlockedLevelIndex = progress;
        record.IsParticipating = participating;
        // The rest marks the copy the fields came from.
        record.State = SNL::ResultState::Completed;
        record.CurrentLevelIndex = tag;
        record.NumberOfCurrentWheelSpins = tag;
        record.CanSpinWheel = false;
        record.HasShownTutorial = true;
        record.AddedChestRewards = {Item("Coin", tag)};
        record.CompletedLevels = {tag};
        record.CompletedFeature = true;
        record.SpinCount = tag;
        return record;
    };
    struct Case {
        const char* what;
        SlidesAndLaddersInstanceCustomData local;
        SlidesAndLaddersInstanceCustomData cloud;
        int winner;  // the tag of the copy that wins
    };
    // The number of claimed chests decides first, then the progress, then the local copy. Only the
    // count matters and not which chests they are: {3} against {4} is a tie, so 10 against 11 goes
    // to the cloud and 10 against 10 stays local. In the first row two chests beat one although
    // the local copy is at 12 and the cloud at 10.
    const Case cases[] = {
        {"more chests in the cloud beat a local copy further along", Record({3}, 12, false, 1), Record({3, 9}, 10, true, 2), 2},
        {"more chests locally", Record({3, 9}, 10, false, 1), Record({3}, 12, false, 2), 1},
        {"equal chests, the cloud further along", Record({3}, 10, true, 1), Record({4}, 11, false, 2), 2},
        {"equal chests and progress: the local copy", Record({3}, 10, false, 1), Record({4}, 10, true, 2), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlidesAndLaddersInstanceCustomData merged;
        // The result goes into a fresh record and both sources are passed by pointer, since either
        // may be absent; the end of this test passes null for the local one.
        handler->MergeFeatureInstanceStates(merged, &c.local, &c.cloud);
        const SlidesAndLaddersInstanceCustomData& won = c.winner == 1 ? c.local : c.cloud;
        // Participation is the one field not taken from the winner: it is true if either copy has
        // it. The third row shows the difference, where the cloud wins with false but the local
        // true is kept.
        EXPECT_EQ(merged.IsParticipating, c.local.IsParticipating || c.cloud.IsParticipating);
        EXPECT_EQ(merged.RewardsClaimed, won.RewardsClaimed);
        EXPECT_EQ(merged.FarthestUnlockedLevelIndex, won.FarthestUnlockedLevelIndex);
        EXPECT_EQ(merged.State, SNL::ResultState::Completed);
        EXPECT_EQ(merged.CurrentLevelIndex, c.winner);
        EXPECT_EQ(merged.NumberOfCurrentWheelSpins, c.winner);
        EXPECT_FALSE(merged.CanSpinWheel);
        EXPECT_TRUE(merged.HasShownTutorial);
        EXPECT_EQ(merged.AddedChestRewards, (std::vector<ItemAmount>{Item("Coin", c.winner)}));
        // Levels won, the reached end chest and the spins survive the merge too.
        EXPECT_EQ(merged.CompletedLevels, std::vector<std::int32_t>{c.winner});
        EXPECT_TRUE(merged.CompletedFeature);
        EXPECT_EQ(merged.SpinCount, c.winner);
    }
    // A single copy is taken whole.
    SlidesAndLaddersInstanceCustomData merged;
    const SlidesAndLaddersInstanceCustomData cloud = Record({1}, 4, true, 7);
    handler->MergeFeatureInstanceStates(merged, nullptr, &cloud);
    EXPECT_EQ(merged.SpinCount, 7);
    EXPECT_TRUE(merged.IsParticipating);
}

// Both tutorial flags are merged as a plain "or" over the local, newest and last copies. A flag
// therefore cannot go back to false through a merge, and a tutorial is not shown again because one
// of the copies was behind.
TEST(SlidesAndLaddersFlagsTest, ATutorialFlagSetAnywhereStaysSet) {
    struct Case {
        bool local, newest;
        int last;  // -1: no last copy
        bool merged;
    };
    // Apart from the first row, these set the flag in the last copy only, in the newest copy only,
    // and nowhere, the latter both with and without a last copy.
    const Case cases[] = {
        {true, false, -1, true},  // finished here, not uploaded yet
        {false, false, 1, true},  {false, true, -1, true}, {false, false, 0, false}, {false, false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local << c.newest << c.last);
        SNL::PersistableState local, newest, last;
        local.HasShownTutorial = local.HasShownAdditionalTutorial = c.local;
        newest.HasShownTutorial = newest.HasShownAdditionalTutorial = c.newest;
        last.HasShownTutorial = last.HasShownAdditionalTutorial = c.last == 1;
        // The last copy is optional, and -1 in the table becomes a null pointer here. For 0 a last
        // copy is passed whose flags are false, so absent and unset are both covered.
        local.MergeFromOther(newest, c.last < 0 ? nullptr : &last);
        EXPECT_EQ(local.HasShownTutorial, c.merged);
        EXPECT_EQ(local.HasShownAdditionalTutorial, c.merged);
    }
}

TEST_F(SlidesAndLaddersHandlerTest, TextsShowTheHoursLeftAndEndedWithoutAnInstance) {
    // Nothing has been activated yet, so there is no end time to count down to and the text falls
    // back to the ended one.
    EXPECT_EQ(handler->GetTimeLeftAsText(), "[Ended]");
    using runtime::util::TimeSpan;
    // Hours keep their fraction, 2.5 and not 2 or 3, and a full day still reads as 24 hours. The
    // second argument is null, so the text depends on the time span alone. The square brackets
    // mark text that went through the localization fake.
    EXPECT_EQ(handler->GetNotificationText(TimeSpan::FromHours(2.5), nullptr), "[There is only 2.5 hours left to play slides and ladders]");
    EXPECT_EQ(handler->GetNotificationText(TimeSpan::FromHours(24), nullptr), "[There is only 24 hours left to play slides and ladders]");
    // The flag is changed after the handler was built, so the settings it returns have to come
    // from the live config object and not from a copy taken at construction.
    config->value->FeatureNotificationSettings.NotificationsEnabled = true;
    const auto notifications = handler->GetFeatureNotificationSettings();
    ASSERT_TRUE(notifications);
    EXPECT_TRUE(notifications->NotificationsEnabled);
}

TEST_F(SlidesAndLaddersHandlerTest, RemovalFromTheDashboardEndsTheInstanceByTimeAndSavesLocally) {
    const auto instance = Activate();
    ASSERT_TRUE(instance);
    // Counted after the activation, which may itself have saved, so that the check below measures
    // the removal alone.
    const int saves = settings->saves;
    handler->FeatureRemovedFromDashboard(instance);
    // The timestamp of -1 is what ends the instance by time. It has to be saved as well, or the
    // instance would come back as running after a restart.
    EXPECT_EQ(instance->FeatureInstanceActivationData->ActivationServerTimeStamp, -1);
    EXPECT_EQ(settings->saves, saves + 1);
}

}  // namespace snl_handler_test

namespace snl_handler_test {

// A file that cannot be opened gives an empty string and no error of its own, so callers check
// what they decode from it.
std::string ReadData(const std::string& path) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs over the data files the game ships with, so a bad edit to the configuration or to the wheel
// is caught here without starting the event.
TEST_F(SlidesAndLaddersHandlerTest, TheShippedSectionAndWheelPayFromFullPoolsAndMove) {
    const auto root = VantrelModules::JSON::MiniJSON::jsonDecode(ReadData("Configuration/configuration.json")).tryHashtable();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->find("SlidesAndLaddersConfig"));
    // The decoder works on text, so the one section is encoded again on its own and then read as
    // the typed config. The assertion on find above makes sure that there is a section to encode.
    const auto section = JsonSerializer::Decode<std::shared_ptr<SNL::SlidesAndLaddersConfig>>(
        VantrelModules::JSON::MiniJSON::jsonEncode(root->get("SlidesAndLaddersConfig")));
    ASSERT_NE(section, nullptr);
    // Rewards below 1 are dropped when they are added to the record, so a pool entry of 0 would be
    // drawn and then pay nothing. The item's id is printed to name the entry at fault.
    for (const auto* pool : {&section->LevelRewards, &section->SlidesRewards}) {
        ASSERT_FALSE(pool->empty());
        for (const ItemAmount& item : *pool) EXPECT_GE(item.Amount, 1) << item.ItemId;
    }
    EXPECT_FALSE(section->FeatureNotificationSettings.GetNotificationTimes().empty());

    const auto setup = JsonSerializer::Decode<std::shared_ptr<SNL::SlidesAndLaddersSetup>>(ReadData("SlidesAndLadders/SlidesAndLaddersSetup.json"));
    ASSERT_NE(setup, nullptr);
    ClientErrors errors;
    // The wheel checks its slots while it is constructed and reports a list in which no slot
    // moves. An empty error list together with CanSpinWheel, over a new record that still has its
    // spin, shows that the shipped slots can move the avatar. No random source is passed because
    // nothing is rolled.
    SNL::SlidesAndLaddersWheelModel wheel(setup->wheelSlots, std::make_shared<Held<SlidesAndLaddersInstanceCustomData>>(), nullptr, errors.Reporter());
    EXPECT_TRUE(errors.reported.empty());
    EXPECT_TRUE(wheel.CanSpinWheel());
}

TEST_F(SlidesAndLaddersHandlerTest, TheStartDialogSeesTheChestsClaimedInTheRunningInstance) {
    auto map = std::make_shared<SNL::SlidesAndLaddersLevelDatabase>();
    // Three levels, with chests on 1 and 2. No level stubs are added, so the treasure answer below
    // comes from the connections alone.
    map->levelConnections = {{0, 0, false}, {0, 0, true}, {0, 0, true}};
    // The database asks the handler for the running instance. Until one is set, and also until an
    // instance is active, a chest counts as not claimed.
    map->SetHandler(handler);
    // The questions go through the interface that the dialog in the puzzle core knows, and not
    // through the event's own class.
    const VantrelModules::PuzzleCore::LevelPlaying::ISlidesAndLaddersLevels& dialog = *map;
    EXPECT_FALSE(dialog.IsChestClaimed(1)) << "no instance";
    ASSERT_TRUE(Activate());
    // The list holds level indexes and not chest ranks: 2 is the level, although its chest is also
    // the second on the map. Level 1 has a chest too and must stay unclaimed.
    handler->InstanceCustomData()->RewardsClaimed = {2};
    EXPECT_FALSE(dialog.IsChestClaimed(1));
    EXPECT_TRUE(dialog.IsChestClaimed(2));
    EXPECT_TRUE(dialog.IsTreasureLevel(1));
    const int saves = save->saves;
    // The database has no storage of its own; saving it reaches the save service that was handed
    // to the handler.
    map->Save();
    EXPECT_EQ(save->saves, saves + 1);
}

}  // namespace snl_handler_test
