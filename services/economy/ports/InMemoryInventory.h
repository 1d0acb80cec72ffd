// InMemoryInventory: amounts kept in memory, raising the inventory's events as a real one would.
#pragma once

#include "services/economy/ports/IInventoryManager.h"

#include <map>

namespace economy {

class InMemoryInventory : public IInventoryManager {
public:
    int GetAmount(const InventoryItem& item) const override;
    engine::EventView<const ItemChangeInfo*> InventoryChanged() override { return changed; }
    engine::EventView<const InventoryItem&> InventoryReserveChanged() override { return reserveChanged; }
    std::shared_ptr<const InventoryItemMetaData> GetMetaData(const InventoryItem& item) const override;

    // Each changes the amount (never below 0) and raises InventoryChanged with the change made and
    // its tags; a change of 0 raises nothing.
    void Add(const InventoryItem& item, int amount, const Tag& analyticsTag) override { Add(item, amount, analyticsTag, {}, {}); }
    void Add(const InventoryItem& item, int amount, const Tag& analyticsTag, const Tag& purchaseSessionId, const Tag& transactionId) override;
    void SetAmount(const InventoryItem& item, int newAmount, const Tag& analyticsTag) override;
    void Consume(const InventoryItem& item, int amount, const Tag& analyticsTag) override { Add(item, -amount, analyticsTag); }
    void ConsumeCoins(int amount, const Tag& analyticsTag) override { Consume(InventoryItem::Coin, amount, analyticsTag); }

    // Untagged, for tests that only set the scene.
    void Add(const InventoryItem& item, int amount) { Add(item, amount, std::nullopt); }
    void SetAmount(const InventoryItem& item, int amount) { SetAmount(item, amount, std::nullopt); }

    void SetMetaData(const InventoryItem& item, std::shared_ptr<const InventoryItemMetaData> metaData);
    void RaiseChangeWithoutItem() { changed.Invoke(nullptr); }
    void RaiseReserveChanged(const InventoryItem& item) { reserveChanged.Invoke(item); }

private:
    std::map<InventoryItem, int, std::less<>> amounts;
    std::map<InventoryItem, std::shared_ptr<const InventoryItemMetaData>, std::less<>> metaData;
    engine::Event<const ItemChangeInfo*> changed;
    engine::Event<const InventoryItem&> reserveChanged;
};

}  // namespace economy
