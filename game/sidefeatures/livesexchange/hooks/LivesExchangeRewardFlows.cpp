/*
 * Presents lives exchange rewards by handing them to the SagaRewardFlowsManager singleton and
 * awaiting the coroutine it returns. Both flows look the manager up on each run and cope with
 * there being none.
 */
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeRewardFlows.h"

#include "core/fibers/FiberHelper.h"
#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeAnalytics.h"
#include "services/localisation/L.h"

namespace Lindqvale::LivesExchangeClient {

using VantrelModules::Localization::L;
using VantrelModules::Rewards::SagaRewardFlowsManager;

Fibers::Coroutine LivesExchangeRewardFlow::Run(std::vector<game::ItemAmount> items) {
    // The local pointer keeps the manager alive while its present is awaited. Without a manager
    // the flow ends at once, and the caller carries on as if the present had been shown.
    const std::shared_ptr<SagaRewardFlowsManager> manager = SagaRewardFlowsManager::Instance();
    if (!manager) co_return;
    // Shown only: the screen logic has put the items into the inventory already.
    auto transaction = std::make_shared<rewards::VisualTransaction>();
    transaction->Add(items, "");
    Fibers::Coroutine present = manager->GivePresent(std::move(transaction), L::Get("Community Reward"), L::Get("Thank you for helping!"), false,
                                                     rewards::GiftRewardTier::BRONZE, "");
    co_yield std::move(present);
}

Fibers::Coroutine LivesExchangeQuickRewardFlow::Run(game::ItemAmount itemAndAmount, engine::Vector3 worldPosition) {
    if (const std::shared_ptr<SagaRewardFlowsManager> manager = SagaRewardFlowsManager::Instance()) {
        Fibers::Coroutine quick = manager->RunQuickReward(itemAndAmount, worldPosition,
                                                          std::string(VantrelModules::LivesExchange::LivesExchangeAnalyticsConstants::INBOX_ITEM_CLAIMED));
        co_yield std::move(quick);
    }
    // Outside the manager test, so the one-second pause also happens when no quick reward could
    // run.
    Fibers::Coroutine wait = Fibers::FiberHelper::WaitForRealtime(1.0f);
    co_yield std::move(wait);
}

}  // namespace Lindqvale::LivesExchangeClient
