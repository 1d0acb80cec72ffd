// The game's puzzle-game object behind the access point: its five objects, the player state read
// from the managers of the run, the settings save with its cloud run, the level unlocks taken from
// the game event bus, and the two sync points.
#include "tests/game/boot/glue/GlueFakes.h"
#include "tests/game/boot/glue/GlueRepositoryFixture.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/boot/dialogs/DialogViewProvider.h"
#include "game/boot/glue/PuzzleGameImplementation.h"
#include "services/device/bridges/ActivityManager.h"
#include "services/economy/ports/InMemoryInventory.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace glue_test {
namespace {

using core::reflection::TypeOf;
using Fablewick::PuzzleGameImplementation;
using runtime::util::PuzzleGame;
using VantrelModules::DeviceUtils::ActivityManager;
using VantrelModules::Foundation::ManagerRepository;
using ::testing::ElementsAre;

// Drives the puzzle-game object through PuzzleGame, its static access point, with fakes registered
// in the manager repository. Each test calls Initialize itself, because what is registered before
// and after it matters: the bus is picked up at construction only, while the player state and the
// settings look their managers up on each call and find ones registered later. The recording fakes
// write into one shared log, so the settings test can compare the order of calls across two
// services. The last two tests cover an object made without a bus and the two sync points.
class PuzzleGameImplementationTest : public GlueRepositoryTest<toolkit_test::ViewsTest> {
protected:
    // The access point is static, so an object left there by a test outside this fixture would
    // still be in place. Resetting here as well as in the destructor covers both directions.
    PuzzleGameImplementationTest() { PuzzleGame::Reset(); }
    ~PuzzleGameImplementationTest() override { PuzzleGame::Reset(); }

    // Registers the bus before the object is made, as boot does.
    std::shared_ptr<board::GameEventBus> InitializeWithBus() {
        auto bus = std::make_shared<board::GameEventBus>();
        Register(bus);
        // Initialize constructs the object, which subscribes to the bus at that moment, so
        // Register has to come first. With the two lines swapped, no test using this helper would
        // see a level unlocked.
        PuzzleGame::Initialize<PuzzleGameImplementation>();
        return bus;
    }

    CallLog calls;
};

TEST_F(PuzzleGameImplementationTest, TheAccessPointHandsOutTheSameFiveObjectsForTheWholeRun) {
    PuzzleGame::Initialize<PuzzleGameImplementation>();
    const auto player = PuzzleGame::PlayerState();
    const auto dialogs = PuzzleGame::DialogViews();
    const auto levelFlow = PuzzleGame::LevelFlow();
    const auto settings = PuzzleGame::UserSettings();
    const auto syncPoints = PuzzleGame::SyncPoints();
    // Stops on a missing object, since two null pointers would compare equal in the checks further
    // down.
    ASSERT_TRUE(player && dialogs && levelFlow && settings && syncPoints);
    EXPECT_NE(std::dynamic_pointer_cast<PuzzleGameImplementation::PlayerStateProvider>(player), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<DialogViewProvider>(dialogs), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PuzzleGameImplementation::LevelFlowProvider>(levelFlow), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PuzzleGameImplementation::UserSettingsProvider>(settings), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<PuzzleGameImplementation::SyncPointsProvider>(syncPoints), nullptr);
    // Shared pointers compare by address, so a getter that made a new object on each call would
    // fail here even if the objects behaved alike.
    EXPECT_EQ(PuzzleGame::PlayerState(), player);
    EXPECT_EQ(PuzzleGame::DialogViews(), dialogs);
    EXPECT_EQ(PuzzleGame::LevelFlow(), levelFlow);
    EXPECT_EQ(PuzzleGame::UserSettings(), settings);
    EXPECT_EQ(PuzzleGame::SyncPoints(), syncPoints);
}

TEST_F(PuzzleGameImplementationTest, ThePlayerStateAnswersFromTheManagersAtTheTimeOfAsking) {
    PuzzleGame::Initialize<PuzzleGameImplementation>();
    // Fetched once, before any manager exists, and used to the end. Its answers can follow the
    // later registrations only if it looks the managers up when asked.
    const auto player = PuzzleGame::PlayerState();
    // Nothing registered yet: a new player's answers.
    EXPECT_EQ(player->FarthestUnlockedLevelIndex(), 0);
    EXPECT_EQ(player->FarthestUnlockedLevelHumanNumber(), 0);
    EXPECT_FALSE(player->IsPayingUser());
    EXPECT_FALSE(player->IsVIP());
    EXPECT_EQ(player->Lives(), 0);

    auto progression = std::make_shared<FixedProgression>();
    // The index and the human number get different values, 41 and 40, so an answer read from the
    // wrong one shows.
    progression->farthestUnlockedIndex = 41;
    progression->farthestUnlockedHumanNumber = 40;
    auto settings = std::make_shared<RecordingUserSettings>(calls);
    auto vip = std::make_shared<FixedVip>();
    auto inventory = std::make_shared<economy::InMemoryInventory>();
    inventory->SetAmount(economy::kLife, 4);
    // The template argument names the interface as the type to register under; left to deduction
    // it would be the fake's own type.
    Register<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(progression);
    Register<Vantrel::IUserSettings>(settings);
    Register<Fablewick::IVipManager>(vip);
    Register<economy::IInventoryManager>(inventory);

    // The steps add up: a change stays in force for the rows after it, and the expected values
    // describe the state after all changes so far. "lost a life" therefore still expects a paying
    // VIP, now with 3 lives. A row that is moved or inserted needs the later rows checked again.
    struct Step {
        const char* name;
        std::function<void()> change;
        int index, humanNumber;
        bool paying, isVip;
        int lives;
    };
    const Step steps[] = {
        {"as registered", [] {}, 41, 40, false, false, 4},
        {"paid", [&] { settings->state->IsPayingUser = true; }, 41, 40, true, false, 4},
        {"became VIP", [&] { vip->vip = true; }, 41, 40, true, true, 4},
        {"lost a life", [&] { inventory->SetAmount(economy::kLife, 3); }, 41, 40, true, true, 3},
        {"unlocked the next level", [&] { progression->farthestUnlockedIndex = 42, progression->farthestUnlockedHumanNumber = 41; }, 42, 41,
         true, true, 3},
        // A store without the purchase object (a player from before purchases) is no paying user.
        {"no purchase object", [&] { settings->state = nullptr; }, 42, 41, false, true, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        EXPECT_EQ(player->FarthestUnlockedLevelIndex(), s.index);
        EXPECT_EQ(player->FarthestUnlockedLevelHumanNumber(), s.humanNumber);
        // In the last row the settings' state is null, so the provider has to test it before
        // reading the flag. Only this answer changes; VIP and lives come from other managers.
        EXPECT_EQ(player->IsPayingUser(), s.paying);
        EXPECT_EQ(player->IsVIP(), s.isVip);
        EXPECT_EQ(player->Lives(), s.lives);
    }
}

TEST_F(PuzzleGameImplementationTest, SavingWithTheCloudSavesLocallyFirstThenAsksTheHandlerToSynchronise) {
    PuzzleGame::Initialize<PuzzleGameImplementation>();
    // The provider is taken before a settings store exists and is reused after each registration
    // below.
    const auto settings = PuzzleGame::UserSettings();
    // Nothing registered: nothing to call, and no failure.
    settings->SaveLocalAndSyncCloud();
    settings->SaveLocal();
    EXPECT_TRUE(calls.empty());

    Register<Vantrel::IUserSettings>(std::make_shared<RecordingUserSettings>(calls));
    settings->SaveLocalAndSyncCloud();
    EXPECT_THAT(calls, ElementsAre("save")) << "without a handler only the local save";
    // Cleared so that the next comparison holds the calls of the next save alone.
    calls.clear();

    Register<Fablewick::ICloudSynchronizationHandler>(std::make_shared<RecordingCloudSynchronization>(calls));
    settings->SaveLocalAndSyncCloud();
    // ElementsAre checks order as well as content: "sync" before "save" would fail.
    EXPECT_THAT(calls, ElementsAre("save", "sync"));
    calls.clear();
    // The handler is still registered here, so a missing "sync" shows that the plain save leaves
    // the cloud alone.
    settings->SaveLocal();
    EXPECT_THAT(calls, ElementsAre("save"));
}

TEST_F(PuzzleGameImplementationTest, OnlyAFirstCompletionOfAMainMapLevelRaisesLevelUnlocked) {
    auto bus = InitializeWithBus();
    const levels::LevelProxy mainLevel(levels::MapIdentifier("Main"), std::vector<int>{7});
    // No subscriber yet: the raise goes nowhere and fails nothing.
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, mainLevel, 7);

    // Declared before the subscription, and so destroyed after it, because the callback holds this
    // vector by reference.
    std::vector<levels::LevelProxy> unlocked;
    const engine::Subscription listening =
        PuzzleGame::LevelFlow()->LevelUnlocked().Subscribe([&](const levels::LevelProxy& level) { unlocked.push_back(level); });
    struct Case {
        const char* name;
        board::GameEventType type;
        // std::any lets a row carry a proxy, nothing at all or a string, so the listener has to
        // check the held type before using it.
        std::any object;
        bool raises;
    };
    // Each row that raises nothing differs from the first in one respect: the event type, the map
    // or the object.
    const Case cases[] = {
        {"first completion of a main level", board::GameEventType::MainLevelCompletedFirstTime, mainLevel, true},
        {"the same level completed again", board::GameEventType::LevelEnded, mainLevel, false},
        {"a level of another map", board::GameEventType::MainLevelCompletedFirstTime,
         levels::LevelProxy(levels::MapIdentifier("Daily"), std::vector<int>{7}), false},
        {"no proxy", board::GameEventType::MainLevelCompletedFirstTime, std::any(), false},
        {"another kind of object", board::GameEventType::MainLevelCompletedFirstTime, std::string("Main"), false},
        {"a developer cheat", board::GameEventType::DeveloperCheated, mainLevel, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the level recorded by the first row would still be counted in the second.
        unlocked.clear();
        bus->Emit(c.type, c.object, 7);
        // An ASSERT, because the lines below read element 0.
        ASSERT_EQ(unlocked.size(), c.raises ? 1u : 0u);
        if (c.raises) {
            EXPECT_EQ(unlocked[0].MapId(), levels::MapIdentifier("Main"));
            EXPECT_EQ(unlocked[0].IndexPath(), std::vector<int>{7});
        }
    }
    // A context given as text is no object.
    unlocked.clear();
    // Here the text goes to Emit directly, whereas the table's string row wraps it in a std::any.
    bus->Emit(board::GameEventType::MainLevelCompletedFirstTime, "Main", 7);
    EXPECT_TRUE(unlocked.empty());
}

TEST_F(PuzzleGameImplementationTest, WithoutABusInTheRepositoryNoLevelIsEverUnlocked) {
    PuzzleGame::Initialize<PuzzleGameImplementation>();
    auto lateBus = std::make_shared<board::GameEventBus>();
    Register(lateBus);
    int raised = 0;
    const engine::Subscription listening = PuzzleGame::LevelFlow()->LevelUnlocked().Subscribe([&](const levels::LevelProxy&) { ++raised; });
    // This is an event that would raise LevelUnlocked on a bus known at construction, so the count
    // of 0 comes from the late registration alone.
    lateBus->Emit(board::GameEventType::MainLevelCompletedFirstTime,
                            levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{3}), 3);
    EXPECT_EQ(raised, 0) << "the bus is subscribed to at construction only";
}

TEST_F(PuzzleGameImplementationTest, AnActivityResumeAndTheViewManagersFadeToBlackAreTheSyncPoints) {
    UseViews({{"ViewA", "{}"}, {"ViewB", "{}"}});
    // The switch further down needs a view already on screen to fade from.
    auto shown = manager->ShowView<toolkit_test::ViewA>();
    Frames(2);
    PuzzleGame::Initialize<PuzzleGameImplementation>();
    // No subscribers: both are ignored.
    ActivityManager::onResume();

    int foreground = 0, faded = 0;
    const engine::Subscription s1 = PuzzleGame::SyncPoints()->OnApplicationWillEnterForeground().Subscribe([&] { ++foreground; });
    const engine::Subscription s2 = PuzzleGame::SyncPoints()->OnFadedToBlack().Subscribe([&] { ++faded; });
    ActivityManager::onResume();
    EXPECT_EQ(foreground, 1);
    EXPECT_EQ(faded, 0);

    // A switch over a shown view fades to black first.
    manager->FadeAndSwitchView<toolkit_test::ViewB>();
    // Steps until the first fade, at most 100 times 1/32 s, or 3.125 s of game time. A fade that
    // never comes then fails the check below instead of looping forever.
    for (int i = 0; i < 100 && faded == 0; ++i) engine.Step(1.0f / 32.0f);
    EXPECT_EQ(faded, 1);
    // Runs on past the fade, to show that one switch raises the event once and does not count as a
    // return to the foreground.
    Frames(40);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(foreground, 1);
}

}  // namespace
}  // namespace glue_test
