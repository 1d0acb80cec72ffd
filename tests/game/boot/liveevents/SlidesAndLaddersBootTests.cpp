// Slides and ladders as the boot composes it: its handler in the feature manager's list over the
// shipped event map, whose chests the level start dialog asks about, and its reward side paying
// into the game's inventory.
#include <gtest/gtest.h>

#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/Boot.h"
#include "game/flow/start/StartViewServices.h"
#include "game/map/features/sidebuttons/SideMapButtonSystem.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersSystem.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "services/sync/cloud/friends/FriendsSynchronization.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardFlow.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardsFactory.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "tests/game/boot/BootGameRun.h"

namespace {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;
using boot_test::Composed;
using boot_test::GameRun;
using boot_test::TempFolder;

// A composed game three frames in.
class SlidesAndLaddersBootTest : public ::testing::Test {
protected:
    // The folder and the run are members and so already exist when this is called. A failed ASSERT
    // here makes the test framework skip the test body, which is why the tests use the boot
    // pointer without checking it again. The exception is checked before the pointer, so that a
    // failed boot shows its message first.
    void SetUp() override {
        boot = run.Open();
        run.Frames(3);
        ASSERT_EQ(run.FirstException(), "");
        ASSERT_NE(boot, nullptr);
    }
    // Must stay declared before the run: members are initialised in order and the run takes its
    // path from here. Destruction goes the other way, so the folder outlives the game that uses
    // it.
    TempFolder prefs{"snl"};
    GameRun run{prefs.path};
    // Points at what the run opened; the fixture does not delete it.
    Fablewick::Boot* boot = nullptr;
};

TEST_F(SlidesAndLaddersBootTest, TheHandlerJoinsTheFeatureManagerOverTheShippedMapAndAnswersTheStartDialog) {
    const auto manager = Composed<VantrelModules::FeatureManager::IFeatureManager>(*boot);
    ASSERT_NE(manager, nullptr);
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    int found = 0;
    // Goes through the whole list instead of stopping at the first match, so a handler registered
    // twice gives 2 and fails. With a count of 1, the handler kept is the only one.
    for (const auto& each : manager->GetAllFeatureHandlers())
        if (auto typed = std::dynamic_pointer_cast<SNL::SlidesAndLaddersHandler>(each)) {
            handler = typed;
            ++found;
        }
    ASSERT_EQ(found, 1);
    EXPECT_EQ(handler->FeatureType(), "slides-and-ladders");
    // Kept under its concrete class because it is needed again at the end, where the start dialog
    // must turn out to hold this very object.
    const auto map = std::dynamic_pointer_cast<SNL::SlidesAndLaddersLevelDatabase>(handler->LevelDatabase());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->NumberOfLevels(), 20);
    EXPECT_FALSE(handler->InstanceCustomData()) << "no instance scheduled";
    ASSERT_NE(handler->MapStreamerCollection(), nullptr);
    // Compares pointers: the handler has to share the collection the boot composed, and an equal
    // copy of its own would fail.
    EXPECT_EQ(handler->MapStreamerCollection(), Composed<VantrelModules::PuzzleGame::MapStreaming::IMapStreamerCollection>(*boot));
    // The map view's provider: the run's collections, and a callback for every synchronisation of
    // friends and settings while subscribed.
    const auto views = handler->MapViewProvider();
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->MapStreamerCollection(), handler->MapStreamerCollection());
    EXPECT_EQ(views->LevelDatabaseCollection(), levels::ILevelDatabaseCollection::Current());
    EXPECT_NE(views->LevelDatabaseCollection(), nullptr);
    // The downloader raises the synchronisations the account passes on.
    const core::reflection::Value* downloader =
        boot->BuildResults()->Find(core::reflection::TypeOf<VantrelModules::FriendsSynchronization::IFriendsDataDownloader>());
    ASSERT_NE(downloader, nullptr);
    // Found under its interface but read as the concrete class, whose OnNewData the test calls to
    // play a synchronisation.
    const auto friends = downloader->As<std::shared_ptr<VantrelModules::FriendsSynchronization::FriendsDataDownloader>>();
    ASSERT_NE(friends, nullptr);
    int synced = 0;
    {
        // The subscription lives only as long as this block, and its end is what unsubscribes. The
        // counter is captured by reference and therefore declared outside, where it outlives the
        // subscription.
        engine::Subscription subscribed = views->SubscribeToFriendsAndSettingsSynced([&synced] { ++synced; });
        friends->OnNewData(std::make_shared<VantrelModules::VantrelCloud::Api::GetFriendsDataResult>());
        EXPECT_EQ(synced, 1);
    }
    // The same call as inside the block, now with nobody listening: the counter has to stay at 1
    // and not reach 2.
    friends->OnNewData(std::make_shared<VantrelModules::VantrelCloud::Api::GetFriendsDataResult>());
    EXPECT_EQ(synced, 1) << "no callback once unsubscribed";

    const auto startView = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::PuzzleCore::LevelPlaying::LevelStartViewServices>();
    ASSERT_NE(startView, nullptr);
    // The same object and not just an equal one, so the dialog and the handler cannot disagree
    // about which chests are claimed.
    ASSERT_EQ(startView->slidesAndLadders, map);
    // Levels 4 and 3 are places on the shipped map of 20 levels, so a change to that map can break
    // these checks with no change in code.
    EXPECT_TRUE(startView->slidesAndLadders->IsTreasureLevel(4));
    EXPECT_FALSE(startView->slidesAndLadders->IsChestClaimed(4));
    EXPECT_TRUE(startView->slidesAndLadders->IsSlideLevel(3));
}

TEST_F(SlidesAndLaddersBootTest, TheRewardSidePaysThroughTheGamesGiftsAndInventory) {
    const auto inventory = Composed<economy::IInventoryManager>(*boot);
    ASSERT_NE(inventory, nullptr);
    const auto rewards = VantrelModules::Foundation::ManagerRepository::TryGet<SNL::SlidesAndLaddersRewardsFactory>();
    ASSERT_NE(rewards, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SNL::SlidesAndLaddersRewardFlow>(rewards->RewardFlow()), nullptr) << "the game's gifts, not the module's view";

    // Declared before the subscription that fills it, so it is destroyed after it and the callback
    // never writes into a dead vector.
    std::vector<std::string> causes;
    // Keeps coin changes only and passes over a null change. A change without a cause is noted as
    // "-", so it still shows up in the final comparison instead of vanishing.
    engine::Subscription heard = inventory->InventoryChanged().Subscribe([&causes](const economy::ItemChangeInfo* change) {
        if (change && change->Item == economy::InventoryItem::Coin) causes.push_back(change->ProductOrCause.value_or("-"));
    });
    // The starting amount is read and not assumed, so the checks hold whatever a new player begins
    // with.
    const int coins = inventory->Coins();
    rewards->Inventory()->AddToInventory({{"Coin", 7}}, "");
    EXPECT_EQ(inventory->Coins(), coins + 7);

    // The wheel's payout runs on its own fiber: the gift grants as the frames go on.
    const auto controller = rewards->CreateRewardController();
    // A coin slot pays a single coin: 7 from the direct payment and 1 from here give the 8
    // expected after the frames have run.
    controller->AddWheelRewardToInventory(SNL::WheelSlot{0, "Coin"});
    run.Frames(3);
    ASSERT_EQ(run.FirstException(), "");
    EXPECT_EQ(inventory->Coins(), coins + 8);
    // One entry for each payment, in order. This also fails if a payment is announced twice, which
    // the coin total alone would not show.
    EXPECT_EQ(causes, (std::vector<std::string>{"SlidesAndLadders", "snlWheelReward"}));
}

// The main map's side of the event: the system under its own class with the feature manager's
// handler, the side button's provider, and the season pass's provider of the event's map, which
// names no instance while none runs.
TEST_F(SlidesAndLaddersBootTest, TheSystemSideButtonAndSeasonPassMapAreComposed) {
    const auto system = VantrelModules::Foundation::ManagerRepository::TryGet<SNL::SlidesAndLaddersSystem>();
    ASSERT_NE(system, nullptr);
    // The typed lookup below is made on the concrete manager, hence the cast from the interface
    // the boot composes.
    const auto features = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
        Composed<VantrelModules::FeatureManager::IFeatureManager>(*boot));
    ASSERT_NE(features, nullptr);
    // The system and the feature manager must hold one and the same handler; with two, the map's
    // side and the event's side would each follow their own state.
    EXPECT_EQ(features->GetFeatureHandler<SNL::SlidesAndLaddersHandler>(), system->Handler);
    ASSERT_NE(system->GetControllerFactory(), nullptr);

    const auto buttons = Composed<VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry>(*boot);
    ASSERT_NE(buttons, nullptr);
    int providers = 0;
    // Each comparison adds 1 or 0, so the sum is the number of providers of this class and a
    // double registration shows as 2.
    for (const auto& provider : buttons->Providers())
        providers += std::dynamic_pointer_cast<SNL::SlidesAndLaddersMapButtonProvider>(provider) != nullptr;
    EXPECT_EQ(providers, 1);

    const auto seasonPass = Composed<VantrelModules::SeasonPass::IMapEntityDataProviderRegistry>(*boot);
    ASSERT_NE(seasonPass, nullptr);
    // Only the map type is filled in, so that is all the registry gets to choose a provider by.
    VantrelModules::SeasonPass::LevelFacts level;
    level.mapType = std::string(SNL::kMapId);
    const VantrelModules::SeasonPass::MapEntity entity = seasonPass->GetMapEntity(level);
    // The type shows that the event's provider answered, which gives the missing GUID below its
    // meaning: no running instance, and not an unknown map.
    EXPECT_EQ(entity.Type, "SlidesAndLadders");
    EXPECT_EQ(entity.GUID, std::nullopt) << "the event's provider answers, with no instance running";
    EXPECT_FALSE(seasonPass->ShouldStoreAlreadyCompletedLevels(entity));
}

}  // namespace
