/*
 * Records what is spent of chosen items in stored preferences, so that it can be returned at a
 * later start. CreateInstance either restores or clears the records, depending on the crash
 * reporter. After that, StartCare and StopCare edit a set of items, and UpdateListening keeps one
 * inventory subscription in step with that set. InventoryChanged adds each loss to the item's
 * record, and ClearSavedItems empties both the set and the records.
 */
#include "game/inventory/care/UserCareManager.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/diagnostics/crash/CrashRepository.h"

#include <climits>
#include <stdexcept>
#include <utility>

namespace VantrelModules::Inventory {

const std::vector<economy::InventoryItem>& UserCareManager::boosterItems() {
    static const std::vector<economy::InventoryItem> items{"BoosterRainbow", "BoosterSuperQueue", "BoosterFinalPower", "BoosterShield",
                                                           "BoosterSuperAim", "BoosterExtraMoves", "BoosterPaintbrush"};
    return items;
}

const std::vector<economy::InventoryItem>& UserCareManager::userCareItems() {
    static const std::vector<economy::InventoryItem> items{"Coin"};
    return items;
}

// Restoring and clearing both walk this list, so an item cared for but absent from it would be
// recorded and never given back or reset. The coin comes first, then the seven boosters.
const std::vector<economy::InventoryItem>& UserCareManager::AllItems() {
    static const std::vector<economy::InventoryItem> items = [] {
        std::vector<economy::InventoryItem> all = userCareItems();
        all.insert(all.end(), boosterItems().begin(), boosterItems().end());
        return all;
    }();
    return items;
}

std::string UserCareManager::RecordName(const economy::InventoryItem& item) { return kRecordPrefix + item; }

UserCareManager::UserCareManager(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("UserCareManager needs the inventory");
}

std::shared_ptr<UserCareManager> UserCareManager::CreateInstance(CrashReporting::ICrashReporter& crashReporter,
                                                                 std::shared_ptr<economy::IInventoryManager> inventory) {
    // Plain new, because the constructor is private and std::make_shared could not reach it.
    std::shared_ptr<UserCareManager> manager(new UserCareManager(std::move(inventory)));
    if (crashReporter.DidCrashInLastSession())
        manager->RestoreAfterCrash();
    else
        manager->ClearSavedItems();
    return manager;
}

void UserCareManager::RestoreAfterCrash() {
    std::vector<std::pair<economy::InventoryItem, int>> spent;
    // A record never written reads as 0 and is skipped, so only items with something to return are
    // kept.
    for (const economy::InventoryItem& item : AllItems())
        if (const int amount = VantrelPrefStore::GetInt(RecordName(item), 0); amount > 0) spent.emplace_back(item, amount);
    // The inventory saves as it adds: were the records still on disk then, a crash in the middle
    // of giving back would give back again at the next start.
    ClearSavedItems();
    // The amounts come from the copy taken above, since the records already read 0. These
    // additions are not recorded again: nothing is cared for yet, and InventoryChanged ignores
    // gains.
    for (const auto& [item, amount] : spent) {
        inventory_->Add(item, amount, std::string(kRestoreCause));
        crashedInLastSession_ = true;
    }
}

void UserCareManager::StartCare(const economy::InventoryItem& item) {
    cared_.insert(item);
    UpdateListening();
}

void UserCareManager::StopCare(const economy::InventoryItem& item) {
    cared_.erase(item);
    UpdateListening();
}

void UserCareManager::StartBoosterCare() {
    for (const economy::InventoryItem& item : boosterItems()) StartCare(item);
}

void UserCareManager::StopBoosterCare() {
    for (const economy::InventoryItem& item : boosterItems()) StopCare(item);
}

void UserCareManager::ClearSavedItems() {
    cared_.clear();
    UpdateListening();
    bool heldSomething = false;
    for (const economy::InventoryItem& item : AllItems()) {
        const std::string name = RecordName(item);
        // Read before the next line overwrites it; the flag spares a disk write when every record
        // was already 0.
        heldSomething |= VantrelPrefStore::GetInt(name, 0) != 0;
        VantrelPrefStore::SetInt(name, 0);
    }
    // Every spend went to disk at once; so must its clearing, or a crash later in the run gives
    // back what a finished level used.
    if (heldSomething) VantrelPrefStore::SaveNow();
}

void UserCareManager::UpdateListening() {
    if (cared_.empty()) {
        listening_.Unsubscribe();
    } else if (!listening_.Connected()) {
        // One subscription serves all cared items, and the handler filters by item. The Connected
        // check above keeps a second StartCare from subscribing again.
        listening_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) { InventoryChanged(change); });
    }
}

void UserCareManager::InventoryChanged(const economy::ItemChangeInfo* change) {
    // Gains are ignored, so buying an item back during a level does not lower its record.
    if (!change || change->ChangeByAmount >= 0 || !cared_.contains(change->Item)) return;
    const std::string name = RecordName(change->Item);
    // The change is negative, so subtracting it adds the loss: a record of 2 and a change of -3
    // give 5. The sum is made in long long so that it can be capped at INT_MAX instead of
    // overflowing.
    const long long total = static_cast<long long>(VantrelPrefStore::GetInt(name, 0)) - change->ChangeByAmount;
    VantrelPrefStore::SetInt(name, total > INT_MAX ? INT_MAX : static_cast<int>(total));
    // At once: the crash this guards against may come in the next frame.
    VantrelPrefStore::SaveNow();
}

void UserCareManager::Describe(core::reflection::Registry& registry) { registry.Class<UserCareManager>(); }

}  // namespace VantrelModules::Inventory
