// The inventory behind the ports that lower libraries declared for it.
#pragma once

#include "game/flow/start/PreGameBoosters.h"
#include "game/inventory/boosters/BoostersForSaga.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "game/inventory/care/UserCareManager.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/liveops/survey/SurveyPorts.h"
#include "game/mapevents/base/EventInventory.h"
#include "game/map/features/gamesclub/QuenbyGamesClub.h"
#include "game/map/features/reengagement/ReengagementPorts.h"
#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/screens/rewards/RewardsPorts.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace Fablewick::Economy {

// The developer tools' inventory: the manager, with its metadata list in load order.
class EditableInventory final : public DevTools::IEditableInventory {
public:
    // std::invalid_argument without the manager.
    explicit EditableInventory(std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager);

    engine::EventView<const economy::ItemChangeInfo*> InventoryChanged() override { return manager_->InventoryChanged(); }
    engine::EventView<const economy::InventoryItem&> InventoryReserveChanged() override { return manager_->InventoryReserveChanged(); }
    int Lives() const override { return manager_->Lives(); }
    int Coins() const override { return manager_->Coins(); }
    void Add(const economy::InventoryItem& item, int amount, const Tag& analyticsTag) override { manager_->Add(item, amount, analyticsTag); }
    void Add(const economy::InventoryItem& item, int amount, const Tag& analyticsTag, const Tag& purchaseSessionId,
             const Tag& transactionId) override {
        manager_->Add(item, amount, analyticsTag, purchaseSessionId, transactionId);
    }
    int GetAmount(const economy::InventoryItem& item) const override { return manager_->GetAmount(item); }
    void SetAmount(const economy::InventoryItem& item, int newAmount, const Tag& analyticsTag) override {
        manager_->SetAmount(item, newAmount, analyticsTag);
    }
    void Consume(const economy::InventoryItem& item, int amount, const Tag& analyticsTag) override { manager_->Consume(item, amount, analyticsTag); }
    void ConsumeCoins(int amount, const Tag& analyticsTag) override { manager_->ConsumeCoins(amount, analyticsTag); }
    std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const economy::InventoryItem& item) const override {
        return manager_->GetMetaData(item);
    }
    std::vector<std::pair<economy::InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> AllMetaData() const override;
    const std::shared_ptr<VantrelModules::Inventory::InventoryManager>& Manager() const { return manager_; }

private:
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager_;
};

// Every feature's grant is an Add with the feature's tag as the change's cause; a give-back of a
// booster that could not run is an Add of one with its source as the cause. Each std::invalid_argument
// without the inventory.
class InventoryGrants final : public VantrelModules::PuzzleGame::ReengagementRewards::IReengagementInventory,
                              public VantrelModules::QuenbyGamesClub::IClubInventory,
                              public VantrelModules::Survey::ISurveyInventory,
                              public powers::IEndlessInventory,
                              public powers::IBoosterRefund {
public:
    explicit InventoryGrants(std::shared_ptr<economy::IInventoryManager> inventory);
    // The re-engagement's and the games club's.
    void Add(const std::string& item, int amount, const std::string& source) override { inventory_->Add(item, amount, source); }
    void AddItem(const std::string& item, int amount, const std::string& analyticsTag) override { inventory_->Add(item, amount, analyticsTag); }
    void GiveBack(const board::InventoryItem& item, const std::string& source) override { inventory_->Add(item, 1, source); }

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

// The welcome reward's inventory. The reward builders are composed before the inventory is, so
// this is offered at start and the first registration step attaches the inventory. A grant before
// that is a std::logic_error: a reward is never dropped unseen.
class ReengagementInventory final : public VantrelModules::PuzzleGame::ReengagementRewards::IReengagementInventory {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Economy.ReengagementInventory";
    // std::invalid_argument without the inventory.
    void Attach(std::shared_ptr<economy::IInventoryManager> inventory);
    void Add(const std::string& item, int amount, const std::string& source) override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

// A map event's payouts: each entry added in list order with the payout's analytics id as the
// cause, or the event's own cause when the id is empty. An entry below 1 is left out: a reward
// never takes from what the player holds. std::invalid_argument without the inventory.
class EventInventoryGrants final : public VantrelModules::MapEvents::IEventInventory {
public:
    EventInventoryGrants(std::shared_ptr<economy::IInventoryManager> inventory, std::string defaultCause);
    void AddToInventory(std::vector<game::ItemAmount> items, std::string analyticsId) override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::string defaultCause_;
};

// The level start's consumption of the boosters chosen for it, the scheduled booster it starts
// with, the user care of the boosters the level spends, and whether super aim shows its monocular
// (the pre-game boosters' configuration).
class GameViewInventory final : public gameview::IGameViewInventory {
public:
    // std::invalid_argument without the inventory; without the care, no booster is cared for;
    // without the pre-game boosters, no monocular.
    explicit GameViewInventory(std::shared_ptr<economy::IInventoryManager> inventory,
                               std::shared_ptr<VantrelModules::Inventory::UserCareManager> care = nullptr,
                               std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters = nullptr);
    void Consume(const board::InventoryItem& item, int amount, const std::string& analyticsTag) override {
        inventory_->Consume(item, amount, analyticsTag);
    }
    bool ShouldUseSuperAimMonocular() const override { return preGameBoosters_ && preGameBoosters_->ShouldUseSuperAimMonocular(); }
    // The scheduled booster system in the manager repository uses its booster; none without it.
    std::vector<std::string> UseScheduledBooster(gameview::ScheduledBoosterLocation location, const board::ILevelProxy& level,
                                                 const std::string& sessionId, const std::string& context) override;
    void StartBoosterCare() override {
        if (care_) care_->StartBoosterCare();
    }
    void StopBoosterCare() override {
        if (!care_) return;
        care_->StopBoosterCare();
        care_->ClearSavedItems();
    }

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<VantrelModules::Inventory::UserCareManager> care_;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters_;
};

// The level screen's boosters as the inventory holds them: amounts as callers see them, the
// consumption and every change by item. Their booster metadata and the unlocked list come from
// the boosters for the saga (none and an empty list without them).
class BoosterBarInventory final : public hud::IBoosterInventory {
public:
    // std::invalid_argument without the inventory.
    explicit BoosterBarInventory(std::shared_ptr<economy::IInventoryManager> inventory,
                                 std::shared_ptr<VantrelModules::Inventory::BoostersForSaga> boosters = nullptr);
    int GetAmount(const hud::InventoryItem& item) const override { return inventory_->GetAmount(item); }
    void Consume(const hud::InventoryItem& item, int amount, const std::string& analyticsTag) override {
        inventory_->Consume(item, amount, analyticsTag);
    }
    engine::EventView<const hud::InventoryItem&> InventoryChanged() override { return changed_; }
    // The booster's asset with its logic template and picture; none without the unlocks.
    std::optional<hud::BoosterMetaData> GetBoosterMetaData(const hud::InventoryItem& item) const override;
    // Those unlocked at the farthest level; none without the unlocks.
    std::vector<hud::InventoryItem> GetUnlockedBoosters() const override;

private:
    engine::Event<const hud::InventoryItem&> changed_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<VantrelModules::Inventory::BoostersForSaga> boosters_;
    engine::Subscription subscription_;
};

// What a snapshot of the visual inventory copies: the stored amount of every item.
class StoredInventoryItems final : public rewards::IInventoryStoredState {
public:
    explicit StoredInventoryItems(std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager);
    std::map<std::string, int> items() const override { return manager_->GetStoredItems(); }

private:
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager_;
};

// The inventory as the manager repository holds it for screens and the developer tools: the
// editable face of the manager; any other inventory as it is.
std::shared_ptr<economy::IInventoryManager> InventoryForRepository(std::shared_ptr<economy::IInventoryManager> inventory);

// The adapters the composition takes before the inventory is built.
void RegisterInventoryAdapterTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Economy
