/*
 * Works out from which amount to which a reward's counter runs. One resolver starts at the shown
 * amount and adds the reward, the other starts at the stored amount and subtracts it. The factory
 * picks by the transaction's runtime type, and PausesFor uses the same test, so a caller knows
 * whether it has a pause to undo.
 */
#include "game/rewards/controller/TransactionResolvers.h"

#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"

#include <stdexcept>

namespace VantrelModules::Rewards {

InventoryChangeDTO TransactionResolver::GetInventoryChange(const economy::ItemAmount& itemAmount) const {
    // 10 shown and a reward of 5 give 10 to 15.
    const int start = visualInventory->GetVisualAmount(itemAmount.ItemId);
    return {itemAmount.ItemId, start, start + itemAmount.Amount};
}

InventoryChangeDTO DeltaTransactionResolver::GetInventoryChange(const economy::ItemAmount& itemAmount) const {
    // The stored amount already holds the reward: 15 stored and a reward of 5 give 10 to 15,
    // whatever the counter shows.
    const int end = inventory->GetAmount(itemAmount.ItemId);
    return {itemAmount.ItemId, end - itemAmount.Amount, end};
}

namespace {

// A VisualInventoryDeltaValuesTransaction counts at once; any other VisualTransaction counts
// unless it is an InventoryTransaction.
bool IsDeltaKind(const rewards::IVisualTransaction& transaction) {
    return dynamic_cast<const VisualInventoryDeltaValuesTransaction*>(&transaction) ||
           (!dynamic_cast<const InventoryTransaction*>(&transaction) && dynamic_cast<const rewards::VisualTransaction*>(&transaction));
}

}  // namespace

bool TransactionResolverFactory::PausesFor(const rewards::IVisualTransaction& transaction) const { return IsDeltaKind(transaction); }

std::shared_ptr<ITransactionResolver> TransactionResolverFactory::CreateTransactionResolver(
    const std::shared_ptr<rewards::IVisualTransaction>& transaction) {
    if (transaction && IsDeltaKind(*transaction)) {
        auto resolver = std::make_shared<DeltaTransactionResolver>(inventory);
        // The counters step back to the amounts before the reward, to climb again as it lands.
        visualInventory->PauseUpdates();
        // The resolver reads the stored amounts, so setting the shown ones here does not alter the
        // changes it gives later.
        for (const economy::ItemAmount& item : dynamic_cast<const rewards::InventoryItemTransaction&>(*transaction).GetItems())
            visualInventory->SetVisualAmount(item.ItemId, resolver->GetInventoryChange(item).StartAmount);
        return resolver;
    }
    if (transaction && dynamic_cast<const InventoryTransaction*>(transaction.get())) return std::make_shared<TransactionResolver>(visualInventory);
    throw std::domain_error("Unrecognized transaction type");
}

}  // namespace VantrelModules::Rewards
