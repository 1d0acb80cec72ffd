// What the store keeps of running purchases: the products whose platform purchase is under way
// (stored, so that one interrupted by a kill is recognised later), the running session's id, and
// the observers told of each purchase that completed in a session.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"
#include "runtime/prefs/ILocalStorageObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::InAppPurchase {

// Stored as compact JSON; its one list goes by the key "CurrentActivePurchases".
struct CurrentActivePurchases {
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.CurrentActivePurchases";
    static constexpr std::string_view kDomain = "VantrelModules.InAppPurchase.Data";
    static constexpr std::string_view kKey = "CurrentActivePurchases";
    std::vector<std::string> Purchases;
    static void Describe(core::reflection::Registry& registry);
};

using ActivePurchasesStorage = VantrelModules::VantrelPrefs::ILocalStorageObject<CurrentActivePurchases>;

// Loads its record once, when made (a missing or badly signed entry as an empty one), and stores
// the whole record after each change.
class ActivePurchases final : public IActivePurchases {
public:
    // std::invalid_argument without a storage.
    explicit ActivePurchases(std::shared_ptr<ActivePurchasesStorage> storage);
    // An identifier in the list already is not added twice.
    void Add(const std::string& identifier) override;
    // Stored only when it was there.
    void Remove(const std::string& identifier) override;
    bool HasActivePurchase(const std::string& identifier) const override;
    const std::vector<std::string>& Purchases() const { return record_.Purchases; }

private:
    std::shared_ptr<ActivePurchasesStorage> storage_;
    CurrentActivePurchases record_;
};

class ActiveSessionId final : public IActiveSessionId {
public:
    const std::string& SessionId() const override { return sessionId_; }
    void Set(std::string sessionId) override { sessionId_ = std::move(sessionId); }

private:
    std::string sessionId_;
};

// Observers are told in registration order; one registered twice is told once.
class ActivePurchaseCompletedNotifier final : public IActivePurchaseCompletedNotifier {
public:
    int ObserverCount() const override { return static_cast<int>(observers_.size()); }
    void Register(std::shared_ptr<IActivePurchaseCompletedObserver> observer) override;
    void NotifyAll(const InAppProduct& product, const IPurchaseResult& result) override;

private:
    std::vector<std::shared_ptr<IActivePurchaseCompletedObserver>> observers_;
};

}  // namespace VantrelModules::InAppPurchase
