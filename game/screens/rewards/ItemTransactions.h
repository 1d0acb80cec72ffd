// Item transactions: grant now, show the items flying into the counters later. The interfaces and
// the recording base sit here, below the reward flows, so that the visual inventory can animate
// any transaction; the inventory's own transactions are game/rewards/transactions/.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rewards {

class IVisualInventory;

// What a reward record carries: the items to show. Asked of its kind by the reward controller.
class IVisualTransaction {
public:
    virtual ~IVisualTransaction() = default;
};

template <class T>
class IItemTransaction : public IVisualTransaction {
public:
    virtual std::vector<T> GetItems() const = 0;
    // Forgets the recorded items; what was granted stays granted.
    virtual void ClearItems() = 0;
    virtual void Add(const T& item, const std::string& analyticsTag) = 0;
    virtual void Add(const std::vector<T>& rewardItems, const std::string& analyticsTag) = 0;
};

// Where each item's flying pieces start, in world space.
using ItemPositions = std::function<engine::Vector3(const economy::InventoryItem&)>;

class IInventoryItemTransaction : public IItemTransaction<economy::ItemAmount> {
public:
    // The transaction must be held by a shared_ptr; the coroutine keeps it alive.
    [[nodiscard]] virtual Fibers::Coroutine Animate(ItemPositions itemPositions) = 0;
};

// Records item amounts, one entry per item in the order first added, amounts summed. A derived
// transaction that pauses the visual inventory holds that pause here, so that it is released
// exactly once: by the animation, by whoever ends the presentation, or when the transaction dies.
class InventoryItemTransaction : public IInventoryItemTransaction, public std::enable_shared_from_this<InventoryItemTransaction> {
public:
    ~InventoryItemTransaction() override;
    InventoryItemTransaction(const InventoryItemTransaction&) = delete;
    InventoryItemTransaction& operator=(const InventoryItemTransaction&) = delete;

    std::vector<economy::ItemAmount> GetItems() const override;
    void ClearItems() override { items.clear(); }
    // The base records only; the tag is ignored.
    void Add(const economy::ItemAmount& item, const std::string& analyticsTag) override;
    void Add(const std::vector<economy::ItemAmount>& rewardItems, const std::string& analyticsTag) override;
    void Add(const economy::InventoryItem& item, int amount);

    bool HoldsPause() const { return pausedInventory != nullptr; }
    // Unpauses the visual inventory if this transaction still holds its pause; later calls do nothing.
    void ReleasePause();

protected:
    InventoryItemTransaction() = default;
    // Pauses the visual inventory once for this transaction.
    void HoldPause(std::shared_ptr<IVisualInventory> visualInventory);
    std::shared_ptr<const IInventoryItemTransaction> Self() const { return shared_from_this(); }

    std::vector<std::pair<economy::InventoryItem, int>> items;

private:
    std::shared_ptr<IVisualInventory> pausedInventory;
};

}  // namespace rewards
