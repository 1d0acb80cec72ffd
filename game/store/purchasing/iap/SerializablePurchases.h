// The stored records of real-money purchases: the pending ones, written before the player pays and
// kept until the items are stored, and the ones the deferred path delivered.
#pragma once

#include "game/store/purchasing/iap/fwd.h"
#include "game/inventory/items/GameItems.h"
#include "runtime/prefs/ILocalStorageObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Purchasing {

struct SerializablePurchase {
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.SerializablePurchase";
    std::string AnalyticsTag;
    // The full store identifier, prefix included.
    std::string IapIdentifier;
    std::vector<GameItems::GameItem> GameItems;
};

// Both stored lists use it, so the delivered list is kept under "pendingIapPurchases" too.
struct SerializablePurchases {
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.SerializablePurchases";
    static constexpr std::string_view kDomain = "VantrelModules.Purchasing";
    static constexpr std::string_view kPendingKey = "PendingIAPPurchases";
    static constexpr std::string_view kCompletedKey = "CompletedIAPPurchases";
    std::vector<SerializablePurchase> IapPurchases;
};

void DescribeSerializablePurchases(core::reflection::Registry& registry);

using PurchasesStorage = VantrelPrefs::ILocalStorageObject<SerializablePurchases>;
// The signed stored preference "VantrelModules.Purchasing" + key.
std::shared_ptr<PurchasesStorage> SignedPurchasesStorage(std::string_view key);

using PurchaseRecord = std::shared_ptr<SerializablePurchase>;

class IPersistedPendingIapPurchases {
public:
    virtual ~IPersistedPendingIapPurchases() = default;
    virtual void Add(PurchaseRecord purchase) = 0;
    // That very record; stored only if it was there.
    virtual void Remove(const PurchaseRecord& purchase) = 0;
    // The first record of the identifier; none without one.
    virtual PurchaseRecord Get(const std::string& iapIdentifier) const = 0;
};

class ICompletedDeferredPurchases {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.ICompletedDeferredPurchases";
    virtual ~ICompletedDeferredPurchases() = default;
    virtual void Add(PurchaseRecord purchase) = 0;
    virtual std::vector<SerializablePurchase> GetCompletedDeferredIapPurchases() const = 0;
    virtual void Remove(const PurchaseRecord& purchase) = 0;
    virtual void RemoveAll() = 0;
};

// Loads its list once, when made (a missing or badly signed entry as an empty list), and stores the
// whole list after each change.
class PersistedPurchaseList {
public:
    // std::invalid_argument without a storage.
    explicit PersistedPurchaseList(std::shared_ptr<PurchasesStorage> storage);
    void Append(PurchaseRecord purchase);
    bool Erase(const PurchaseRecord& purchase);
    void Clear();
    const std::vector<PurchaseRecord>& Records() const { return records_; }

private:
    void Store();
    std::shared_ptr<PurchasesStorage> storage_;
    std::vector<PurchaseRecord> records_;
};

class PersistedPendingDeferredIapPurchases final : public IPersistedPendingIapPurchases {
public:
    explicit PersistedPendingDeferredIapPurchases(std::shared_ptr<PurchasesStorage> storage) : list_(std::move(storage)) {}
    void Add(PurchaseRecord purchase) override { list_.Append(std::move(purchase)); }
    void Remove(const PurchaseRecord& purchase) override { list_.Erase(purchase); }
    PurchaseRecord Get(const std::string& iapIdentifier) const override;
    const std::vector<PurchaseRecord>& Records() const { return list_.Records(); }

private:
    PersistedPurchaseList list_;
};

class PersistedCompletedDeferredPurchases final : public ICompletedDeferredPurchases {
public:
    explicit PersistedCompletedDeferredPurchases(std::shared_ptr<PurchasesStorage> storage) : list_(std::move(storage)) {}
    void Add(PurchaseRecord purchase) override { list_.Append(std::move(purchase)); }
    std::vector<SerializablePurchase> GetCompletedDeferredIapPurchases() const override;
    void Remove(const PurchaseRecord& purchase) override { list_.Erase(purchase); }
    void RemoveAll() override { list_.Clear(); }

private:
    PersistedPurchaseList list_;
};

}  // namespace VantrelModules::Purchasing
