/*
 * Keeps item amounts in the user settings and reservations in memory only. Reads fetch the
 * settings object afresh through State, which also connects its merge listener to this manager's
 * change event. Add, SetAmount, Consume and the coin shorthands all end in ChangeAmount, the one
 * place here that alters a stored amount, tells listeners and saves. Reservations go through
 * SetReservation and reduce what GetAmount reports without touching the stored amount.
 */
#include "game/inventory/core/InventoryManager.h"

#include "game/inventory/core/InventoryPersistableState.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace VantrelModules::Inventory {

using economy::InventoryItem;
using economy::ItemChangeInfo;

namespace {
// Callers widen to long long before adding or negating, so the sum cannot overflow before it is
// brought into range. std::clamp requires that low is not above high.
int Clamped(long long value, long long low, long long high) { return static_cast<int>(std::clamp(value, low, high)); }
}  // namespace

InventoryManager::InventoryManager(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::string metaDataAssetFolder)
    : userSettings_(std::move(userSettings)), metaData_(std::move(metaDataAssetFolder)) {}

std::shared_ptr<InventoryManager> InventoryManager::CreateInstance(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                                   std::string metaDataAssetFolder) {
    if (!userSettings) throw std::invalid_argument("InventoryManager needs the user settings");
    std::shared_ptr<InventoryManager> manager(new InventoryManager(std::move(userSettings), std::move(metaDataAssetFolder)));
    // Called for its effect, connecting the merge listener before the first query. It cannot move
    // into the constructor, where weak_from_this would still be empty.
    manager->State();
    return manager;
}

std::shared_ptr<InventoryPersistableState> InventoryManager::State() const {
    std::shared_ptr<InventoryPersistableState> state = userSettings_->GetSettings<InventoryPersistableState>();
    // A merge raises the manager's event; held weakly, as the store outlives nothing it is told.
    if (state && state->mergeListenerOwner != this) {
        // Marks the state as connected so that later calls skip this. A new state object, or one
        // last connected to another manager, is connected again.
        state->mergeListenerOwner = this;
        state->mergeListener = [weak = weak_from_this()](const ItemChangeInfo& info) {
            if (const auto manager = weak.lock()) const_cast<InventoryManager&>(*manager).changed_.Invoke(&info);
        };
    }
    return state;
}

bool InventoryManager::HasStoredState() const { return State() != nullptr; }

int InventoryManager::GetStoredAmount(const InventoryItem& item) const {
    const std::shared_ptr<InventoryPersistableState> state = State();
    return state ? state->Amount(item) : 0;
}

std::map<std::string, int> InventoryManager::GetStoredItems() const {
    const std::shared_ptr<InventoryPersistableState> state = State();
    return state ? state->items : std::map<std::string, int>{};
}

int InventoryManager::GetReservedAmount(const InventoryItem& item) const {
    const auto found = reservations_.find(item);
    return found == reservations_.end() ? 0 : found->second;
}

int InventoryManager::GetAmount(const InventoryItem& item) const {
    const int stored = GetStoredAmount(item);
    // With 5 stored and 2 reserved this gives 3; with 1 stored and 2 reserved the min makes it 0
    // rather than -1.
    return stored - std::min(stored, GetReservedAmount(item));
}

void InventoryManager::Add(const InventoryItem& item, int amount, const Tag& analyticsTag) { Add(item, amount, analyticsTag, {}, {}); }

void InventoryManager::Add(const InventoryItem& item, int amount, const Tag& analyticsTag, const Tag& purchaseSessionId,
                           const Tag& transactionId) {
    ChangeAmount(ItemChangeInfo{item, amount, analyticsTag, purchaseSessionId, transactionId});
}

void InventoryManager::AddCoins(int amount, const Tag& analyticsTag) { Add(InventoryItem::Coin, amount, analyticsTag); }

void InventoryManager::SetAmount(const InventoryItem& item, int newAmount, const Tag& analyticsTag) {
    // Turned into a difference from the stored amount, reservations left out: setting 8 over 5
    // stored is a change of +3. A negative target ends at 0 through the clamp in ChangeAmount.
    ChangeAmount(ItemChangeInfo{item, Clamped(static_cast<long long>(newAmount) - GetStoredAmount(item), INT_MIN, INT_MAX), analyticsTag,
                                std::nullopt, std::nullopt});
}

void InventoryManager::Consume(const InventoryItem& item, int amount, const Tag& analyticsTag) {
    // Negated in long long because -INT_MIN does not fit an int. A negative amount comes out as a
    // gain.
    ChangeAmount(ItemChangeInfo{item, Clamped(-static_cast<long long>(amount), INT_MIN, INT_MAX), analyticsTag, std::nullopt, std::nullopt});
}

void InventoryManager::ConsumeCoins(int amount, const Tag& analyticsTag) { Consume(InventoryItem::Coin, amount, analyticsTag); }

void InventoryManager::ChangeAmount(ItemChangeInfo info) {
    // Comes before the state is fetched, so a change of 0 does not throw even when the settings
    // hold no inventory.
    if (info.ChangeByAmount == 0) return;
    const std::shared_ptr<InventoryPersistableState> state = State();
    if (!state) throw std::logic_error("The user settings hold no inventory (\"in\"): " + info.Item + " cannot be kept");
    const int stored = state->Amount(info.Item);
    // Never below 0; the change reported is the one made.
    const int after = Clamped(static_cast<long long>(stored) + info.ChangeByAmount, 0, INT_MAX);
    // Taking 5 from 3 stored leaves 0 and reports -3, so listeners that add up losses count only
    // what was really taken.
    info.ChangeByAmount = after - stored;
    // Taking from nothing changes nothing.
    if (info.ChangeByAmount == 0) return;
    state->items[info.Item] = after;
    // Taking uses up the reservation, which never goes below 0 nor above what is left.
    if (info.ChangeByAmount < 0) {
        // With 5 stored and 4 reserved, taking 2 leaves 3 stored and 2 reserved; with only 1
        // reserved, the reservation drops to 0.
        if (const auto reserved = reservations_.find(info.Item); reserved != reservations_.end() && reserved->second > 0)
            reserved->second = Clamped(static_cast<long long>(reserved->second) + info.ChangeByAmount, 0, after);
    }
    // Raised after the amount and the reservation are updated, so a handler that asks GetAmount
    // sees the new value. Saving follows, so settings changes made by handlers are in place by
    // then.
    changed_.Invoke(&info);
    userSettings_->SaveLocalSettings();
}

void InventoryManager::SetReservation(const InventoryItem& item, long long reserved) {
    // Asking for more than is stored reserves what there is, and releasing more than is reserved
    // ends at 0. The event below is raised even when the value stays the same.
    reservations_[item] = Clamped(reserved, 0, GetStoredAmount(item));
    reserveChanged_.Invoke(item);
}

void InventoryManager::Reserve(const InventoryItem& item, int amount) {
    SetReservation(item, static_cast<long long>(GetReservedAmount(item)) + amount);
}

void InventoryManager::Unreserve(const InventoryItem& item, int amount) {
    SetReservation(item, static_cast<long long>(GetReservedAmount(item)) - amount);
}

void InventoryManager::ClearReservations() {
    // Raised from a copy: a handler may reserve again.
    const std::map<InventoryItem, int> cleared = std::exchange(reservations_, {});
    // All reservations are already gone when the first handler runs, and items whose reservation
    // had fallen to 0 are announced too.
    for (const auto& [item, reserved] : cleared) reserveChanged_.Invoke(item);
}

std::shared_ptr<const economy::InventoryItemMetaData> InventoryManager::GetMetaData(const InventoryItem& item) const {
    return metaData_.GetMetaData(item);
}

}  // namespace VantrelModules::Inventory
