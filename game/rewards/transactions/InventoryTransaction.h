// The inventory's transactions: one that grants as it records, and one that winds the shown
// amounts back for items the caller granted already; each with its factory.
#pragma once

#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/VisualInventory.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Rewards {

class IInventoryTransactionFactory {
public:
    virtual ~IInventoryTransactionFactory() = default;
    virtual std::shared_ptr<rewards::IInventoryItemTransaction> CreateTransaction() = 0;
};

// Creating one pauses the visual inventory, so counters keep their amounts; adding grants each
// entry at once (one inventory change and save per entry) and records it; animating flies the
// items into the counters and releases the pause. Dropped unanimated, it releases the pause too.
class InventoryTransaction : public rewards::InventoryItemTransaction {
public:
    // std::invalid_argument without either service.
    InventoryTransaction(std::shared_ptr<economy::IInventoryManager> inventoryManager, std::shared_ptr<rewards::IVisualInventory> visualInventory);

    void Add(const economy::ItemAmount& item, const std::string& analyticsTag) override;
    void Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) override;
    [[nodiscard]] Fibers::Coroutine Animate(rewards::ItemPositions itemPositions) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<InventoryTransaction> self, rewards::ItemPositions itemPositions);

    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
};

// For items already in the inventory: adding records them and sets each shown amount below the
// shown one by the entry, so the counters climb back as the items land. The inventory is not
// touched. Pauses like InventoryTransaction.
class VisualInventoryDeltaValuesTransaction : public rewards::InventoryItemTransaction {
public:
    // std::invalid_argument without the visual inventory.
    explicit VisualInventoryDeltaValuesTransaction(std::shared_ptr<rewards::IVisualInventory> visualInventory);

    void Add(const economy::ItemAmount& item, const std::string& analyticsTag) override;
    void Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) override;
    [[nodiscard]] Fibers::Coroutine Animate(rewards::ItemPositions itemPositions) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<VisualInventoryDeltaValuesTransaction> self, rewards::ItemPositions itemPositions);

    std::shared_ptr<rewards::IVisualInventory> visualInventory;
};

class InventoryTransactionFactory final : public IInventoryTransactionFactory {
public:
    InventoryTransactionFactory(std::shared_ptr<economy::IInventoryManager> inventoryManager, std::shared_ptr<rewards::IVisualInventory> visualInventory)
        : inventoryManager(std::move(inventoryManager)), visualInventory(std::move(visualInventory)) {}
    std::shared_ptr<rewards::IInventoryItemTransaction> CreateTransaction() override {
        return std::make_shared<InventoryTransaction>(inventoryManager, visualInventory);
    }

private:
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
};

class VisualInventoryDeltaValuesTransactionFactory final : public IInventoryTransactionFactory {
public:
    explicit VisualInventoryDeltaValuesTransactionFactory(std::shared_ptr<rewards::IVisualInventory> visualInventory)
        : visualInventory(std::move(visualInventory)) {}
    std::shared_ptr<rewards::IInventoryItemTransaction> CreateTransaction() override {
        return std::make_shared<VisualInventoryDeltaValuesTransaction>(visualInventory);
    }

private:
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
};

}  // namespace VantrelModules::Rewards
