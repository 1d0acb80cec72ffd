/*
 * Keeps the list of purchases under way in step with its storage and passes each purchase answer
 * on to observers. The list is read once at construction; after that memory is the working copy,
 * and each real change saves it whole.
 */
#include "game/store/iap/store/PurchaseBookkeeping.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::InAppPurchase {

void CurrentActivePurchases::Describe(core::reflection::Registry& registry) {
    registry.Class<CurrentActivePurchases>()
        .Constructor<>()
        .Property("Purchases", &CurrentActivePurchases::Purchases, JsonSerializable("CurrentActivePurchases"));
}

ActivePurchases::ActivePurchases(std::shared_ptr<ActivePurchasesStorage> storage) : storage_(std::move(storage)) {
    if (!storage_) throw std::invalid_argument("ActivePurchases needs its storage");
    // Loaded only after the null check, and taken as it is, without a search for duplicates.
    record_ = storage_->Load();
}

void ActivePurchases::Add(const std::string& identifier) {
    // Leaving early also spares a save that would change nothing.
    if (HasActivePurchase(identifier)) return;
    record_.Purchases.push_back(identifier);
    storage_->Save(record_);
}

void ActivePurchases::Remove(const std::string& identifier) {
    const auto found = std::find(record_.Purchases.begin(), record_.Purchases.end(), identifier);
    if (found == record_.Purchases.end()) return;
    // Add never makes duplicates, so erasing the first match is enough for entries it made.
    record_.Purchases.erase(found);
    storage_->Save(record_);
}

bool ActivePurchases::HasActivePurchase(const std::string& identifier) const {
    return std::find(record_.Purchases.begin(), record_.Purchases.end(), identifier) != record_.Purchases.end();
}

void ActivePurchaseCompletedNotifier::Register(std::shared_ptr<IActivePurchaseCompletedObserver> observer) {
    // Observers are compared by pointer, so two equal but separate objects are both kept.
    if (!observer || std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(std::move(observer));
}

void ActivePurchaseCompletedNotifier::NotifyAll(const InAppProduct& product, const IPurchaseResult& result) {
    // The status is passed on unfiltered: Store::Purchase also notifies of failed, cancelled and
    // pending answers, so observers must read Status.
    const PurchaseEventData purchase(product.Identifier(), result.SessionId(), result.TransactionData(), result.Status());
    // A copy: an observer may register another while it is told.
    const auto observers = observers_;
    // One registered during this loop hears only of later purchases.
    for (const auto& observer : observers) observer->OnActivePurchaseCompleted(purchase);
}

}  // namespace VantrelModules::InAppPurchase
