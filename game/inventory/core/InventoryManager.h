// InventoryManager: the one store of everything the player owns in counts. Amounts live in the
// user-settings object "in"; every change goes through one routine that keeps them at 0 or above,
// uses up reservations, raises InventoryChanged and saves. Reservations hold back part of an amount
// in memory while a purchase is pending. Serves the items' metadata by id.
#pragma once

#include "engine/scene/Event.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::Inventory {

class InventoryPersistableState;

// The inventory as purchase handlers take it.
class IInventoryService : public economy::IInventoryManager {};

class InventoryManager final : public IInventoryService, public std::enable_shared_from_this<InventoryManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.InventoryManager";

    // Reads the metadata assets once and starts listening to the merges of the store's object.
    // std::invalid_argument without the store.
    static std::shared_ptr<InventoryManager> CreateInstance(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                            std::string metaDataAssetFolder = std::string(InventoryMetaData::kMetaDataAssetFolder));

    engine::EventView<const economy::ItemChangeInfo*> InventoryChanged() override { return changed_; }
    engine::EventView<const economy::InventoryItem&> InventoryReserveChanged() override { return reserveChanged_; }
    void Add(const economy::InventoryItem& item, int amount, const Tag& analyticsTag) override;
    void Add(const economy::InventoryItem& item, int amount, const Tag& analyticsTag, const Tag& purchaseSessionId,
             const Tag& transactionId) override;
    // Stored less reserved, never below 0; 0 while the store holds no inventory object.
    int GetAmount(const economy::InventoryItem& item) const override;
    void SetAmount(const economy::InventoryItem& item, int newAmount, const Tag& analyticsTag) override;
    void Consume(const economy::InventoryItem& item, int amount, const Tag& analyticsTag) override;
    void ConsumeCoins(int amount, const Tag& analyticsTag) override;
    void AddCoins(int amount, const Tag& analyticsTag);

    // The amount kept, reservations not counted.
    int GetStoredAmount(const economy::InventoryItem& item) const;
    // Every item kept, by id; empty while the store holds no inventory object.
    std::map<std::string, int> GetStoredItems() const;
    // Whether the store holds the inventory's object (analytics stamp -1 lives without it).
    bool HasStoredState() const;

    // A reservation stays between 0 and the stored amount. Each raises InventoryReserveChanged.
    void Reserve(const economy::InventoryItem& item, int amount);
    void Unreserve(const economy::InventoryItem& item, int amount);
    // Raises InventoryReserveChanged for every reserved item, in id order, and forgets them all.
    void ClearReservations();
    int GetReservedAmount(const economy::InventoryItem& item) const;

    // None, with an error on the engine console, for an item without an asset.
    std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const economy::InventoryItem& item) const override;
    // None also when the asset is of another kind.
    template <class T>
    std::shared_ptr<const T> GetMetaData(const economy::InventoryItem& item) const {
        return metaData_.GetMetaData<T>(item);
    }
    std::vector<std::shared_ptr<economy::InventoryItemMetaData>> GetAllMetaData() const { return metaData_.GetAllMetaData(); }
    template <class T>
    auto GetAllMetaDataOf() const {
        return metaData_.GetAllMetaDataOf<T>();
    }

private:
    InventoryManager(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::string metaDataAssetFolder);

    // The store's current object (a download may have replaced the one read before), listened to.
    std::shared_ptr<InventoryPersistableState> State() const;
    void ChangeAmount(economy::ItemChangeInfo info);
    void SetReservation(const economy::InventoryItem& item, long long reserved);

    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    InventoryMetaData metaData_;
    std::map<economy::InventoryItem, int> reservations_;
    engine::Event<const economy::ItemChangeInfo*> changed_;
    engine::Event<const economy::InventoryItem&> reserveChanged_;
};

}  // namespace VantrelModules::Inventory
