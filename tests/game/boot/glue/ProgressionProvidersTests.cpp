// The main progression's data over the user-settings store (its objects, cheats, the public farthest
// level, saving and the persisted level keys), the progression as the level analytics read it, and
// the tournament's lives on the regenerating-item service.
#include "tests/game/boot/glue/GlueFakes.h"
#include "tests/game/boot/glue/GlueStoreFixture.h"
#include "tests/game/boot/glue/ProviderFakes.h"

#include "game/board/tutorial/GameEventType.h"
#include "game/boot/glue/ProgressionProviders.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace glue_test {
namespace {

using Fablewick::MainProgressionProvider;
using ::testing::ElementsAre;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;
using progression_test::G;
using progression_test::L;

class MainProgressionProviderTest : public GlueStoreTest {};

TEST_F(MainProgressionProviderTest, AnswersFromTheStoresLiveObjectsAndSavesLocally) {
    // The provider is made before the store, so it has to find the store at each call. Without one
    // it throws.
    MainProgressionProvider provider;
    EXPECT_THROW(provider.GetPersistableState(), std::logic_error) << "no store yet";
    Vantrel::UserSettingsManager& store = Boot();
    // Equal pointers mean that the provider hands out the store's own object, so a change made
    // through it reaches the next save.
    EXPECT_EQ(provider.GetPersistableState(), store.GetSettings<MainLevels::MainProgressionPersistableState>());

    provider.SetPublicFarthestLevelId(41);
    EXPECT_EQ(store.GetSettings<MainLevels::MainProgressionPublicState>()->LatestUnlockedIndex, 41);
    // The stored public text must not contain 41 yet: setting the level changes the object in
    // memory, and the text follows with SaveUserSettings below.
    EXPECT_FALSE(device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PUBLIC_USER_SETTINGS).find("41") != std::string::npos)
        << "written to the object only";
    provider.SaveUserSettings();
    EXPECT_NE(device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PUBLIC_USER_SETTINGS).find("41"), std::string::npos);
}

TEST_F(MainProgressionProviderTest, ACheatEmitsTheDeveloperCheatedGameEvent) {
    MainProgressionProvider provider;
    provider.HandleDeveloperCheated();  // no bus: nothing to tell
    auto bus = std::make_shared<board::GameEventBus>();
    // The bus is registered after the first call, and the same provider then reaches it, so the
    // lookup happens at each call.
    Register(bus);
    std::vector<board::GameEvent> events;
    auto subscription = bus->Subscribe([&](const board::GameEvent& event) { events.push_back(event); });
    provider.HandleDeveloperCheated();
    ASSERT_EQ(events.size(), 1u);
    // The event is checked by its number, so changing the values of the enum would fail here even
    // if the names stayed.
    EXPECT_EQ(static_cast<int>(events[0].type), 23);
    EXPECT_EQ(events[0].value, 1);
}

TEST_F(MainProgressionProviderTest, LevelsAreKeyedByHumanNumberLessOneAndGatesByTheirIndex) {
    // The dot is the position in this list, and it parts from the level number at the gate. Dot 3
    // is level 3 with key "0_2", and dot 4 is level 12 with key "0_11". The gate at dot 2 keeps
    // its index 3 and gives "G_3".
    auto database = progression_test::MakeMainDatabase({L(1), L(2), G(3), L(3), L(12)}, 100, 100);
    levelData.collection->databases[levels::MapIdentifier("Main")] = database;
    MainProgressionProvider provider;
    struct Case {
        int dot;
        const char* key;
    };
    for (const Case& c : {Case{0, "0_0"}, Case{1, "0_1"}, Case{2, "G_3"}, Case{3, "0_2"}, Case{4, "0_11"}}) {
        SCOPED_TRACE(c.dot);
        EXPECT_EQ(provider.GetPersistedKeyForLevelProxy(database->GetLevel(c.dot)), c.key);
    }
}

TEST(MainProgressionForAnalyticsProviderTest, EachMemberIsTheProgressionsOfTheSameName) {
    // The three numbers set below are all different, so a member that forwards to the wrong one
    // would be noticed.
    auto progression = std::make_shared<FixedProgression>();
    progression->maxAvailable = 120;
    progression->farthestUnlockedIndex = 7;
    progression->farthestUnlockedHumanNumber = 6;
    Fablewick::MainProgressionForAnalyticsProvider provider(progression);
    EXPECT_EQ(provider.MaxAvailableLevel(), 120);
    EXPECT_EQ(provider.GetFarthestUnlockedLevelIndex(), 7);
    EXPECT_EQ(provider.GetFarthestUnlockedLevelHumanNumber(), 6);
    progression->farthestUnlockedIndex = 8;
    EXPECT_EQ(provider.GetFarthestUnlockedLevelIndex(), 8) << "asked at every call";
    // The rest reach the progression too (the fake refuses them, which shows the call went through).
    EXPECT_THROW(provider.MaxAvailableLevelHumanNumber(), std::logic_error);
    EXPECT_THROW(provider.GetFarthestCompletedLevelIndex(), std::logic_error);
    EXPECT_THROW(provider.GetFarthestCompletedLevelHumanNumber(), std::logic_error);
    EXPECT_THROW(provider.GetFarthestCompletedLevelProxy(), std::logic_error);
    // Once the fake has a proxy to return, the provider must pass on the same one.
    progression->farthestUnlocked = levels::LevelProxy(levels::MapIdentifier("MainLevels"), std::vector<int>{8});
    EXPECT_EQ(provider.GetFarthestUnlockedLevelProxy(), progression->farthestUnlocked);
    // The progression is required at construction, so the members can use it without a check.
    EXPECT_THROW(Fablewick::MainProgressionForAnalyticsProvider(nullptr), std::invalid_argument);
}

TEST(TournamentLivesRegenerationAdapterTest, InitializeMakesTheServiceAndASecondOneReplacesIt) {
    RegeneratingServices services;
    // The tracker is a null pointer. The adapter accepts it, while a null factory is refused at
    // the end of the test.
    auto tracker = std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>();
    Fablewick::TournamentLivesRegenerationAdapter adapter(tracker, services.Factory());
    // Before Initialize there is no service: nothing changes and nothing is left to wait for.
    adapter.ChangeMaxLives(9);
    EXPECT_EQ(adapter.GetSecondsLeftForRegeneration(), 0);
    EXPECT_TRUE(services.calls.empty());

    // Initialize makes a service through the factory and starts it at once, which gives the first
    // two entries of the log checked below.
    adapter.Initialize(5, 1800);
    services.secondsLeft = 240;
    EXPECT_EQ(adapter.GetSecondsLeftForRegeneration(), 240);
    adapter.ChangeMaxLives(7);
    // A second Initialize makes a new service with its own maximum and time, and later calls go to
    // that one.
    adapter.Initialize(3, 600);
    adapter.ChangeMaxLives(4);
    // The leading number tells the services apart. "1 max 7" comes before the replacement, and "2
    // max 4" shows that the last change reached the second service. The ChangeMaxLives(9) made
    // before Initialize left no entry.
    EXPECT_THAT(services.calls, ElementsAre("1 make TournamentLife 5 1800", "1 start", "1 seconds", "1 max 7", "2 make TournamentLife 3 600",
                                            "2 start", "2 max 4"));
    EXPECT_THROW(Fablewick::TournamentLivesRegenerationAdapter(tracker, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace glue_test
