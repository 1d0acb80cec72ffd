/*
 * Keeps lists of purchase records in memory and in signed local storage. A list loads its records
 * once when it is built, and from then on each change is followed by a save of the whole list.
 * Records are shared pointers: lookup goes by product identifier, but removal goes by the pointer
 * itself, so callers must hand back the record they added or got from the list.
 */
#include "game/store/purchasing/iap/SerializablePurchases.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Purchasing {

void DescribeSerializablePurchases(core::reflection::Registry& registry) {
    registry.Class<SerializablePurchase>()
        .Constructor<>()
        .Property("AnalyticsTag", &SerializablePurchase::AnalyticsTag, JsonSerializable("tag"))
        .Property("IapIdentifier", &SerializablePurchase::IapIdentifier, JsonSerializable("iapIdentifier"))
        .Property("GameItems", &SerializablePurchase::GameItems, JsonSerializable("gameItems"));
    // Both lists use this type, so the completed one is also saved under "pendingIapPurchases";
    // the storage key tells them apart.
    registry.Class<SerializablePurchases>().Constructor<>().Property("IapPurchases", &SerializablePurchases::IapPurchases,
                                                                     JsonSerializable("pendingIapPurchases"));
}

std::shared_ptr<PurchasesStorage> SignedPurchasesStorage(std::string_view key) {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<SerializablePurchases>>(
        // Written at once: a record is what lets a purchase cut short by a kill be delivered later.
        std::make_shared<VantrelPrefs::SignedPrefString>(std::string(SerializablePurchases::kDomain), std::string(key), VantrelPrefs::FlushPolicy::Immediate));
}

PersistedPurchaseList::PersistedPurchaseList(std::shared_ptr<PurchasesStorage> storage) : storage_(std::move(storage)) {
    if (!storage_) throw std::invalid_argument("A stored purchase list needs its storage");
    // Each loaded record gets a new pointer, so identity lasts as long as this list object and is
    // not part of the saved data.
    for (SerializablePurchase& purchase : storage_->Load().IapPurchases) records_.push_back(std::make_shared<SerializablePurchase>(std::move(purchase)));
}

void PersistedPurchaseList::Append(PurchaseRecord purchase) {
    // Store and Get dereference every record, so null must not enter the list.
    if (!purchase) return;
    records_.push_back(std::move(purchase));
    Store();
}

bool PersistedPurchaseList::Erase(const PurchaseRecord& purchase) {
    // Compares pointers, not contents: two purchases of the same product with the same tag stay
    // separate, and removing one leaves the other.
    const auto at = std::find(records_.begin(), records_.end(), purchase);
    // An unknown record changes nothing, so nothing is written.
    if (at == records_.end()) return false;
    records_.erase(at);
    Store();
    return true;
}

void PersistedPurchaseList::Clear() {
    records_.clear();
    Store();
}

void PersistedPurchaseList::Store() {
    SerializablePurchases data;
    for (const PurchaseRecord& record : records_) data.IapPurchases.push_back(*record);
    storage_->Save(data);
}

PurchaseRecord PersistedPendingDeferredIapPurchases::Get(const std::string& iapIdentifier) const {
    // Searches in the order the records were added, so the oldest match wins.
    for (const PurchaseRecord& record : Records())
        if (record->IapIdentifier == iapIdentifier) return record;
    return nullptr;
}

std::vector<SerializablePurchase> PersistedCompletedDeferredPurchases::GetCompletedDeferredIapPurchases() const {
    // Returns copies, so a caller's changes do not reach the records the list saves.
    std::vector<SerializablePurchase> copy;
    for (const PurchaseRecord& record : list_.Records()) copy.push_back(*record);
    return copy;
}

}  // namespace VantrelModules::Purchasing
