// Each reward's shown start and end amount, by the kind of transaction that carries it.
#pragma once

#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/VisualInventory.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>

namespace VantrelModules::Rewards {

struct InventoryChangeDTO {
    economy::InventoryItem Item;
    int StartAmount = 0;
    int EndAmount = 0;
    int ChangeAmount() const { return EndAmount - StartAmount; }
    friend bool operator==(const InventoryChangeDTO&, const InventoryChangeDTO&) = default;
};

class ITransactionResolver {
public:
    virtual ~ITransactionResolver() = default;
    virtual InventoryChangeDTO GetInventoryChange(const economy::ItemAmount& itemAmount) const = 0;
};

// For items granted while the counters were paused: they start at the shown amount.
class TransactionResolver final : public ITransactionResolver {
public:
    explicit TransactionResolver(std::shared_ptr<rewards::IVisualInventory> visualInventory) : visualInventory(std::move(visualInventory)) {}
    InventoryChangeDTO GetInventoryChange(const economy::ItemAmount& itemAmount) const override;

private:
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
};

// For items the caller granted before the presentation: they end at the stored amount.
class DeltaTransactionResolver final : public ITransactionResolver {
public:
    explicit DeltaTransactionResolver(std::shared_ptr<economy::IInventoryManager> inventory) : inventory(std::move(inventory)) {}
    InventoryChangeDTO GetInventoryChange(const economy::ItemAmount& itemAmount) const override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory;
};

class ITransactionResolverFactory {
public:
    virtual ~ITransactionResolverFactory() = default;
    // Raises std::domain_error "Unrecognized transaction type" for any other kind or none; a
    // resolver that winds the counters back has paused the visual inventory once by then.
    virtual std::shared_ptr<ITransactionResolver> CreateTransactionResolver(const std::shared_ptr<rewards::IVisualTransaction>& transaction) = 0;
    // Whether the resolver for the transaction pauses the visual inventory itself.
    virtual bool PausesFor(const rewards::IVisualTransaction& transaction) const = 0;
};

class TransactionResolverFactory final : public ITransactionResolverFactory {
public:
    TransactionResolverFactory(std::shared_ptr<rewards::IVisualInventory> visualInventory, std::shared_ptr<economy::IInventoryManager> inventory)
        : visualInventory(std::move(visualInventory)), inventory(std::move(inventory)) {}
    std::shared_ptr<ITransactionResolver> CreateTransactionResolver(const std::shared_ptr<rewards::IVisualTransaction>& transaction) override;
    bool PausesFor(const rewards::IVisualTransaction& transaction) const override;

private:
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

}  // namespace VantrelModules::Rewards
