// The support claimers' test world: recording stand-ins of the present, the endless offer, the
// map and the cloud synchronisation, and a device whose store holds the real "le", "in" and "iap"
// objects with the main progression over a small main database.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/inventory/InventorySystemBuilder.h"
#include "game/inventory/boosters/BoosterManagerPersistableState.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/store/iap/InAppPurchaseSystemBuilder.h"
#include "game/store/iap/store/PersistableState.h"
#include "game/support/claimers/GameClaimers.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/support/BracketLocalization.h"

namespace support_game_test {

namespace Claimers = Saga::UserSupport;
using game::ItemAmount;
using Amounts = std::vector<ItemAmount>;

// Records each present and, like the reward flows, grants the items before it is shown; the
// presentation lasts one frame.
class RecordingPresents final : public Claimers::ISupportPresents {
public:
    // One call's arguments as they were passed. The fields stand in the order of the braced list
    // in GivePresent, which fills them by position.
    struct Present {
        Amounts rewards;
        std::string title, text;
        bool tapToOpen = true;
        rewards::GiftRewardTier tier = rewards::GiftRewardTier::DEFAULT;
        std::string tag;
    };
    // Without an inventory the presents are still recorded and closed, but nothing is granted. The
    // field is read at each GivePresent, so a test may set it after construction.
    explicit RecordingPresents(std::shared_ptr<economy::IInventoryManager> inventory = nullptr) : inventory(std::move(inventory)) {}
    // Not a coroutine itself, as it holds no co_yield: the present is recorded during the call,
    // even if the returned coroutine is never run.
    Fibers::Coroutine GivePresent(Amounts rewards, std::string title, std::string text, bool tapToOpen, rewards::GiftRewardTier tier,
                                  std::string tag) override {
        // Copies the rewards and the tag, which the next statement moves away. Recording after the
        // move would leave them empty.
        presents.push_back({rewards, title, text, tapToOpen, tier, tag});
        // The coroutine keeps a pointer to closed, so this object must outlive any presentation
        // still running.
        return Show(inventory, std::move(rewards), std::move(tag), &closed);
    }
    // Static and by value, so that the arguments live in the coroutine's frame across the yield.
    // Only the counter is reached through a pointer.
    static Fibers::Coroutine Show(std::shared_ptr<economy::IInventoryManager> inventory, Amounts rewards, std::string tag, int* closed) {
        if (inventory) {
            for (const ItemAmount& item : rewards) inventory->Add(item.ItemId, item.Amount, tag);
        }
        // The grant is done by this point but closed is not yet raised, so a test can look at the
        // state between the two. A coroutine dropped here never counts as closed.
        co_yield nullptr;
        ++*closed;
    }
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::vector<Present> presents;
    int closed = 0;
};

// Constantly active with a fixed time left, so progress is the only thing a claim can change.
class FakeEndlessOffer final : public VantrelModules::EndlessOffer::IEndlessOffer {
public:
    std::string GetTimeLeft() override { return "1d"; }
    bool IsActivated() override { return true; }
    std::int32_t GetProgress() override { return progress; }
    void IncrementProgress() override { ++progress; }
    // Stores the value without a limit. From progress 1, SetProgress(3) gives 3 and sets {3}; an
    // IncrementProgress after it gives 4 and leaves sets at {3}, which tells the two kinds of
    // write apart.
    void SetProgress(std::int32_t value) override {
        progress = value;
        sets.push_back(value);
    }
    std::int32_t progress = 0;
    std::vector<std::int32_t> sets;
};

class FakeEndlessOfferController final : public VantrelModules::EndlessOffer::IEndlessOfferController {
public:
    // The same offer at each call, so a test reads through the offer field what a claimer changed.
    std::shared_ptr<VantrelModules::EndlessOffer::IEndlessOffer> GetEndlessOffer() override { return offer; }
    std::shared_ptr<FakeEndlessOffer> offer = std::make_shared<FakeEndlessOffer>();
};

class RecordingMap final : public Claimers::ILevelProgressMap {
public:
    // Keeps the indexes in call order, repeats included.
    void ShowProgress(int levelIndex) override { shown.push_back(levelIndex); }
    std::vector<int> shown;
};

class RecordingCloudSynchronization final : public VantrelModules::CloudSynchronization::ICloudSynchronizationHandler {
public:
    // Stays false whatever SetHasSynced is given; only the number of runs is recorded.
    bool HasSynced() const override { return false; }
    void SetHasSynced(bool) override {}
    void SynchronizeCloud() override { ++runs; }
    int runs = 0;
};

// The game's settings registry with the progression's, the inventory's and the purchases' classes.
inline Vantrel::SettingsRegistry SupportRegistry() {
    Vantrel::SettingsRegistry registry = progression_test::ProgressionRegistry();
    VantrelModules::Inventory::RegisterInventorySettings(registry);
    VantrelModules::InAppPurchase::RegisterInAppPurchaseSettings(registry);
    return registry;
}

// A device with the real store, inventory and main progression over `levels` plain levels.
class SupportWorld {
public:
    // The persistable states are described once, before the first Boot creates the store and the
    // inventory that use them. Later boots leave world.registry alone.
    explicit SupportWorld(int levels = 20) : levelCount(levels) {
        // The runtime is static and the destructor clears it, so one world should stand at a time.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        VantrelModules::Inventory::InventoryPersistableState::Describe(world.registry.Get());
        VantrelModules::Inventory::BoosterManagerPersistableState::Describe(world.registry.Get());
        VantrelModules::InAppPurchase::Data::PersistableState::Describe(world.registry.Get());
        Boot();
    }
    ~SupportWorld() {
        // The inventory goes while the localization runtime is still set.
        inventory.reset();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // A new process over the same preferences.
    void Boot() {
        // Takes the old process down from the inventory to the store it was created from, then
        // builds up in the opposite direction. The preferences are not cleared, so the new store
        // can load what was saved.
        inventory.reset();
        progression_test::MainProgressionManager::ResetInstance();
        world.progression.reset();
        world.device.store.reset();
        world.device.Boot(SupportRegistry());
        world.database = progression_test::MakeMainDatabase(progression_test::PlainLevels(levelCount), 30, 500);
        world.levelData.collection->databases[levels::MapIdentifier("Main")] = world.database;
        // A new provider at each boot, so a save count read from an earlier one cannot be compared
        // with it.
        world.provider = std::make_shared<progression_test::StoreDataProvider>(*world.device.store);
        namespace Gates = VantrelModules::PuzzleGame::Gates;
        namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;
        auto gates = std::static_pointer_cast<Gates::GateSystem>(
            Gates::GateSystemBuilder(world.playerState, world.levelData.collection, world.sections, world.device.store).Build());
        // The built system is not kept; the progression is fetched through Instance() just below,
        // which is why the old instance has to be reset first.
        MainLevels::MainLevelsSystemBuilder(gates->GateManager, world.provider, world.analytics, world.levelData.collection, world.levelAmount).Build();
        world.progression = progression_test::MainProgressionManager::Instance();
        // A copy of this pointer taken before a boot goes on holding the earlier manager.
        inventory = VantrelModules::Inventory::InventoryManager::CreateInstance(world.device.store);
    }
    // A new player's device.
    void NewPlayer() {
        // Emptied before the boot; the other way round, the new store would load the former
        // player's settings.
        world.device.prefs->DeleteAll();
        Boot();
    }
    std::shared_ptr<Vantrel::UserSettingsManager> Store() { return world.device.store; }
    // Dots 0 to `index` completed with 100 points.
    void CompleteUpTo(int index) {
        // The end is included: CompleteUpTo(6) saves seven dots, 0 to 6. A later CompleteUpTo(8)
        // saves those again and adds 7 and 8; a negative index saves none.
        for (int dot = 0; dot <= index; ++dot) world.progression->SaveLevelAccomplishments(world.Dot(dot), 100);
    }
    // Null for a dot without a result.
    std::shared_ptr<levels::ILevelAccomplishment> Result(int index) { return world.progression->GetLevelData(false, world.Dot(index)); }

    int levelCount;
    progression_test::ProgressionWorld world;
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> inventory;
};

// Runs a claim on a manual fiber to its end; the frames it took.
inline int RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    // Counts the steps after which the claim was still running; the step that ends it is not
    // counted. A claim that never ends is stepped 101 times, returns 100 and fails the check below
    // instead of hanging the test.
    int frames = 0;
    while (fiber.Step() && frames < 100) ++frames;
    EXPECT_TRUE(fiber.IsTerminated()) << "the claim did not end";
    return frames;
}

}  // namespace support_game_test
