// The reward flows' shared records: a flow and its factory, the quick reward record, the coin
// counter's pause, and the sorter that puts lives and coins first.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"

#include <memory>
#include <vector>

namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::Rewards {

using rewards::GiftRewardTier;
using rewards::IRewardData;
using rewards::RewardContainerType;
using rewards::SagaRewardData;

class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    // The flow must outlive the returned coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

class IRewardFlowFactory {
public:
    virtual ~IRewardFlowFactory() = default;
    virtual std::shared_ptr<IRewardFlow> CreateRewardFlow(std::shared_ptr<IRewardData> rewardData) = 0;
};

// Small "+amount" icons that pop up at a world point.
struct QuickRewardData : IRewardData {
    std::shared_ptr<rewards::IVisualTransaction> transaction;
    engine::Vector3 WorldPos{};
    std::shared_ptr<rewards::IVisualTransaction> Transaction() const override { return transaction; }
};

// The coin counter above the views: paused, it keeps its amount while inventory changes arrive.
class ICoinCounter {
public:
    virtual ~ICoinCounter() = default;
    // Nothing while no currency overlay with a coin button is there.
    virtual void PauseRefreshingCoins(bool pause) = 0;
};

// The currency overlay's coin button among the view manager's overlays, found at each call.
class CurrencyOverlayCoinCounter final : public ICoinCounter {
public:
    // The view manager may be none (no overlay is ever found).
    explicit CurrencyOverlayCoinCounter(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) : viewManager(std::move(viewManager)) {}
    void PauseRefreshingCoins(bool pause) override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
};

class IRewardsSorter {
public:
    virtual ~IRewardsSorter() = default;
    // Sorts in place and returns the same list.
    virtual std::vector<economy::ItemAmount>& GetSortedRewards(std::vector<economy::ItemAmount>& rewards) const = 0;
};

// The items of the custom order first, in that order; the others after them, in no defined order.
class RewardsSorter final : public IRewardsSorter {
public:
    explicit RewardsSorter(std::vector<economy::InventoryItem> customSortOrder) : customSortOrder(std::move(customSortOrder)) {}
    std::vector<economy::ItemAmount>& GetSortedRewards(std::vector<economy::ItemAmount>& rewards) const override;

private:
    int IndexOf(const economy::InventoryItem& item) const;

    std::vector<economy::InventoryItem> customSortOrder;
};

}  // namespace VantrelModules::Rewards
