// Fixture of the reward flows' tests: the real inventory over a one-object store, the real visual
// inventory over it, a recording coin counter and the recording reward view, all on fake time.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/rewards/animators/SagaRewardSpriteAnimator.h"
#include "game/rewards/controller/RecordingSagaRewardView.h"
#include "game/rewards/controller/SagaRewardController.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/VisualInventory.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rewardflows_test {

using VantrelModules::Inventory::InventoryPersistableState;
using Store = settings_test::OneObjectUserSettings<InventoryPersistableState>;
namespace R = VantrelModules::Rewards;

// What the visual inventory's snapshot copies: the store's amounts.
class StoreAmounts final : public rewards::IInventoryStoredState {
public:
    explicit StoreAmounts(std::shared_ptr<Store> store) : store(std::move(store)) {}
    // Returns a fresh copy of the map on each call. A snapshot made from it does not change when
    // the store does, so a later grant stays invisible until another snapshot is taken.
    std::map<std::string, int> items() const override { return store->state->items; }

private:
    std::shared_ptr<Store> store;
};

// Keeps the pause and resume requests in order, true for a pause, so a test can check that they
// come in pairs.
class RecordingCoinCounter final : public R::ICoinCounter {
public:
    void PauseRefreshingCoins(bool pause) override { calls.push_back(pause); }
    std::vector<bool> calls;
};

// Life, Coin and the unlimited lives are told apart from the rest.
class LivesUnlimited final : public rewards::IUnlimitedItems {
public:
    bool HasUnlimitedTime(const rewards::InventoryItem& item) const override { return IsUnlimitedType(item); }
    // Looks for "Unlimited" anywhere in the id, with exact case: "UnlimitedLives" matches and
    // "Coin" does not. HasUnlimitedTime gives the same answer, so an unlimited item always counts
    // as running.
    bool IsUnlimitedType(const rewards::InventoryItem& item) const override { return item.ToString().find("Unlimited") != std::string::npos; }
    rewards::InventoryItem GetCorrespondingNonUnlimitedItem(const rewards::InventoryItem& item) const override { return item; }
};

// Each quick reward record it is given, run in one frame.
class RecordingQuickFlows final : public R::IRewardFlowFactory {
public:
    class Flow final : public R::IRewardFlow {
    public:
        // Yields once, so the flow lives for one frame instead of ending on its first step.
        Fibers::Coroutine Run() override { co_yield nullptr; }
    };
    std::shared_ptr<R::IRewardFlow> CreateRewardFlow(std::shared_ptr<rewards::IRewardData> rewardData) override {
        // The cast gives null for a record of another kind, and that null is stored too. The
        // number of entries is therefore the number of calls, but an entry has to be checked
        // before it is read.
        records.push_back(std::dynamic_pointer_cast<R::QuickRewardData>(rewardData));
        return std::make_shared<Flow>();
    }
    std::vector<std::shared_ptr<R::QuickRewardData>> records;
};

// Wires the flows manager to the real inventories and to the recording ends. A test starts from
// 500 coins and 3 lives, makes transactions, steps a flow with RunToEnd and reads what the
// recorders kept.
class RewardFlowsTest : public ::testing::Test {
protected:
    RewardFlowsTest() {
        // Written straight into the store that the inventory and the visual inventory were built
        // over, so no grant is recorded for these amounts.
        store->state->items = {{"Coin", 500}, {"Life", 3}};
        R::SagaRewardServices services;
        services.viewFactory = views;
        services.inventory = inventory;
        services.visualInventory = visual;
        services.sorter = std::make_shared<R::RewardsSorter>(std::vector<economy::InventoryItem>{"Life", "UnlimitedLives", "Coin"});
        services.spriteAnimatorFactory = std::make_shared<R::SagaRewardSpriteAnimatorFactory>(std::make_shared<LivesUnlimited>());
        services.resolverFactory = resolvers;
        services.coinCounter = coins;
        controllers = std::make_shared<R::SagaRewardControllerFactory>(services);
        manager = R::SagaRewardFlowsManager::CreateInstance(controllers, quickFlows, transactions, visual, coins);
        // Runs at the moment a view is shown. It notes both the stored and the displayed coins, so
        // a test can tell whether a grant was stored while the display still held the old amount.
        // The tap setting is read here too, so a test has to choose it before the view appears.
        heard = views->ViewShown().Subscribe([this](R::RecordingSagaRewardView& view, const rewards::SagaRewardData&) {
            view.waitForTap = waitForTap;
            storedWhenShown.push_back(inventory->Coins());
            shownWhenShown.push_back(visual->GetVisualAmount("Coin"));
        });
    }
    // The manager is a static instance. It is released before this fixture's members go, and the
    // next test creates its own.
    ~RewardFlowsTest() override { R::SagaRewardFlowsManager::ResetInstance(); }

    // Steps the coroutine once per frame of dt seconds until it ends; the frames it took.
    int RunToEnd(Fibers::Coroutine routine, float dt = 0.1f, int limit = 500) {
        fiber.Start(std::move(routine));
        int frames = 0;
        // A coroutine that does not end makes this return `limit`, so a test can tell it from a
        // short run. With the defaults that is 500 frames of 0.1 s, or 50 s of fake time.
        while (fiber.Step() && frames < limit) {
            engine.Step(dt);
            ++frames;
        }
        return frames;
    }
    std::shared_ptr<R::RecordingSagaRewardView> LastView() const { return views->last; }
    std::shared_ptr<R::InventoryTransaction> NewTransaction() {
        // An unchecked cast, which relies on this factory creating InventoryTransaction objects.
        return std::static_pointer_cast<R::InventoryTransaction>(transactions->CreateTransaction());
    }

    engine::Engine engine;
    std::shared_ptr<Store> store = std::make_shared<Store>("the reward flows");
    // From here on, members are built out of earlier ones: the inventory from the store, the
    // visual inventory from both, and the transactions and resolvers from the two inventories.
    // Reordering the declarations would hand empty pointers to the later ones.
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
    std::shared_ptr<rewards::VisualInventory> visual =
        std::make_shared<rewards::VisualInventory>(std::make_shared<rewards::RewardAreaModel>(), inventory, nullptr, std::make_shared<StoreAmounts>(store));
    std::shared_ptr<R::InventoryTransactionFactory> transactions = std::make_shared<R::InventoryTransactionFactory>(inventory, visual);
    std::shared_ptr<R::RecordingViewFactory> views = std::make_shared<R::RecordingViewFactory>();
    std::shared_ptr<R::TransactionResolverFactory> resolvers = std::make_shared<R::TransactionResolverFactory>(visual, inventory);
    std::shared_ptr<RecordingCoinCounter> coins = std::make_shared<RecordingCoinCounter>();
    std::shared_ptr<RecordingQuickFlows> quickFlows = std::make_shared<RecordingQuickFlows>();
    std::shared_ptr<R::SagaRewardControllerFactory> controllers;
    std::shared_ptr<R::SagaRewardFlowsManager> manager;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    bool waitForTap = false;
    // One entry in each list per view shown, so equal indexes belong to the same view.
    std::vector<int> storedWhenShown, shownWhenShown;
    // Declared last and so destroyed first, before the lists its callback writes to.
    engine::Subscription heard;
};

}  // namespace rewardflows_test
