#include "game/rewards/engagement/EngagementRewardsGame.h"

#include "game/rewards/flows/SagaRewardFlowsManager.h"

namespace Fablewick::EngagementRewards {

void WaitForProgressViewController::ShowView(const std::string& text) {
    if (shown_) return;
    shown_ = spinner_->ShowSpinnerView(text);
}

void WaitForProgressViewController::CloseView() {
    if (!shown_) return;
    spinner_->CloseSpinnerView(shown_);
    shown_ = nullptr;
}

Fibers::Coroutine RewardFlowProvider::GiveItems(std::vector<game::ItemAmount> itemAmounts) {
    std::shared_ptr<rewards::IInventoryItemTransaction> transaction = transactions_->CreateTransaction();
    transaction->Add(itemAmounts, kAnalyticsTag);
    std::shared_ptr<VantrelModules::Rewards::SagaRewardFlowsManager> manager = VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    // Granted already; without the manager (no reward screens composed) nothing is presented.
    if (!manager) co_return;
    co_yield manager->GivePresent(transaction, EF::Localised(kTitle), EF::Localised(kText), false, rewards::GiftRewardTier::GOLD, "");
}

namespace {

// The flow's routine runs on its object: the frame holds the flow for as long as it runs.
Fibers::Coroutine RunHeld(std::shared_ptr<EF::IClaimFlow> flow) {
    if (!flow) co_return;
    co_yield flow->Run();
}

}  // namespace

Fibers::Coroutine PlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator>) { return RunHeld(factory_->CreateClaimFlow()); }

}  // namespace Fablewick::EngagementRewards
