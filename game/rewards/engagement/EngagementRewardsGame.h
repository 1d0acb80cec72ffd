// The game's side of the claim flow: the waiting indicator over the shared spinner, the hand-over
// of the prizes as a gold present, and the placement runnable "EngagementRewards".
#pragma once

#include <memory>
#include <string>

#include "game/rewards/engagement/ClaimFlow.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace Fablewick::EngagementRewards {

namespace EF = VantrelModules::EngagementRewardsFlow;

class WaitForProgressViewController : public EF::IEngagementRewardsFlowWaitForProgressViewController {
public:
    explicit WaitForProgressViewController(std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner)
        : spinner_(std::move(spinner)) {}
    void ShowView(const std::string& text) override;
    void CloseView() override;

private:
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner_;
    OmbrelUI::IUIView* shown_ = nullptr;
};

// Grants the prizes at once (cause "EngagementReward"), then presents them as a gold gift.
class RewardFlowProvider : public EF::IEngagementRewardsFlowRewardFlowProvider {
public:
    static constexpr const char* kAnalyticsTag = "EngagementReward";
    static constexpr const char* kTitle = "Reward!";
    static constexpr const char* kText = "Look how far mew have come!";
    explicit RewardFlowProvider(std::shared_ptr<VantrelModules::Rewards::IInventoryTransactionFactory> transactions)
        : transactions_(std::move(transactions)) {}
    Fibers::Coroutine GiveItems(std::vector<game::ItemAmount> itemAmounts) override;

private:
    std::shared_ptr<VantrelModules::Rewards::IInventoryTransactionFactory> transactions_;
};

class PlacementRunnable : public placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* kId = "EngagementRewards";
    explicit PlacementRunnable(std::shared_ptr<EF::IEngagementRewardsFlowClaimFlowFactory> factory) : factory_(std::move(factory)) {}
    std::string ID() const override { return kId; }
    // The mediator is not used: the flow shows its views itself.
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    std::shared_ptr<EF::IEngagementRewardsFlowClaimFlowFactory> factory_;
};

}  // namespace Fablewick::EngagementRewards
