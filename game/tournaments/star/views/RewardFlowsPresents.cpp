/*
 * Wraps a present's items in a VisualTransaction, hands it to the reward flows manager and waits
 * for the coroutine that GiveRewards returns.
 */
#include "game/tournaments/star/views/RewardFlowsPresents.h"

#include <memory>
#include <utility>

#include "game/rewards/flows/SagaRewardFlowsManager.h"

namespace VantrelModules::StarTournament {

Fibers::Coroutine RewardFlowsPresents::ShowGranted(Present present) {
    // Kept in a local so that the manager stays alive while the coroutine is suspended at the
    // yield.
    const std::shared_ptr<::VantrelModules::Rewards::SagaRewardFlowsManager> manager = ::VantrelModules::Rewards::SagaRewardFlowsManager::Instance();
    if (!manager) co_return;
    auto transaction = std::make_shared<rewards::VisualTransaction>();
    transaction->Add(present.items, "");
    auto shown = manager->GiveRewards(std::move(transaction), std::move(present.title), std::move(present.text), present.tapToOpen, present.tier,
                                      present.container, "");
    co_yield std::move(shown);
}

}  // namespace VantrelModules::StarTournament
