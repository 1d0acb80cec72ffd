// The reward flows' stand-in: a present's items are in the inventory before anyone hears
// of it, whichever port presents it, and a present that cannot be kept gives nothing.
#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/rewards/SagaRewardFlowsSystemBuilder.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Inventory::InventoryPersistableState;
using VantrelModules::Rewards::InventoryGifts;
using Store = settings_test::OneObjectUserSettings<InventoryPersistableState>;

// Runs a coroutine on a fiber to its end; the frames it took.
int RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    int frames = 0;
    while (!fiber.IsTerminated() && frames < 10) {
        fiber.Step();
        ++frames;
    }
    return frames;
}

class RewardFlowsTest : public ::testing::Test {
protected:
    RewardFlowsTest() {
        store->state->items["Coin"] = 10;
        auto system = std::dynamic_pointer_cast<VantrelModules::Rewards::SagaRewardFlowsSystem>(
            VantrelModules::Rewards::SagaRewardFlowsSystemBuilder(inventory).Build());
        sagaFlows = system->sagaRewardFlows;
        giftPresenter = system->giftPresenter;
        heard = dynamic_cast<InventoryGifts&>(*sagaFlows).PresentGiven().Subscribe([this](const InventoryGifts::Given& given) {
            heardCoins.push_back(inventory->Coins());
            heardGifts.push_back(given);
        });
    }
    engine::Engine engine;
    std::shared_ptr<Store> store = std::make_shared<Store>("the reward flows");
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
    std::shared_ptr<LevelPlaying::ISagaRewardFlows> sagaFlows;
    std::shared_ptr<VantrelModules::SagaCore::IGiftPresenter> giftPresenter;
    std::vector<int> heardCoins;
    std::vector<InventoryGifts::Given> heardGifts;
    engine::Subscription heard;
};

TEST_F(RewardFlowsTest, APresentIsInTheInventoryBeforeItIsHeardOfFromEitherPort) {
    ASSERT_EQ(dynamic_cast<void*>(sagaFlows.get()), dynamic_cast<void*>(giftPresenter.get()));
    EXPECT_EQ(RunToEnd(sagaFlows->GivePresent({{"Coin", 5}, {"BoosterShield", 1}, {"Coin", 2}}, "BoosterUnlocked", "", true,
                                              LevelPlaying::GiftRewardTier::BRONZE, "tag")),
              2)
        << "given in the first frame, ended in the next";
    EXPECT_EQ(inventory->Coins(), 17);
    EXPECT_EQ(inventory->GetAmount("BoosterShield"), 1);
    EXPECT_EQ(RunToEnd(giftPresenter->GivePresent({{"Life", 3}}, "Victory", "", false, "Bronze", "tag")), 2);
    EXPECT_EQ(store->state->items["Life"], 3);

    ASSERT_EQ(heardGifts.size(), 2u);
    EXPECT_EQ(heardCoins[0], 17) << "given before it is heard of";
    EXPECT_EQ(heardGifts[0].title, "BoosterUnlocked");
    EXPECT_EQ(heardGifts[0].items, (std::map<std::string, int>{{"BoosterShield", 1}, {"Coin", 7}}));
    EXPECT_EQ(heardGifts[1].items, (std::map<std::string, int>{{"Life", 3}}));
}

TEST_F(RewardFlowsTest, APresentThatCannotBeKeptIsNotHeardOf) {
    store->state = nullptr;
    Fibers::Coroutine present = giftPresenter->GivePresent({{"Coin", 5}}, "Victory", "", false, "Bronze", "tag");
    EXPECT_THROW(present.MoveNext(), std::logic_error);
    EXPECT_TRUE(heardGifts.empty());
    EXPECT_THROW(InventoryGifts(nullptr), std::invalid_argument);
}

}  // namespace
