/*
 * Presents rewards that are already granted as a single gift. The member call only forwards to a
 * coroutine that looks up the reward flows, wraps the rewards in a visual transaction and yields
 * the gift they build from it.
 */
#include "game/store/offers/flow/SpecialOfferRewardAnimator.h"

#include "game/rewards/flows/SagaRewardFlowsManager.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "services/localisation/L.h"

namespace VantrelModules::SpecialOffers {

namespace {

// A free function taking the rewards by value, so the coroutine frame owns them and does not
// depend on the animator object.
Fibers::Coroutine Present(std::vector<Common::ItemAmount> rewards) {
    const auto flows = Rewards::SagaRewardFlowsManager::Instance();
    // Checked when the coroutine runs, not when the animator is built, so the flows may appear or
    // go away between showings.
    if (!flows) co_return;
    // Shows only: the purchase put the rewards into the inventory.
    auto transaction = std::make_shared<rewards::VisualTransaction>();
    transaction->Add(rewards, "");
    using Localization::L;
    Fibers::Coroutine gift = flows->GivePresent(std::move(transaction), L::Get("Special Offer!"), L::Get("Use your paw-er for good!"), false,
                                                rewards::GiftRewardTier::BRONZE, "");
    co_yield std::move(gift);
}

}  // namespace

Fibers::Coroutine SpecialOffersRewardAnimator::AnimateClaimingRewards(std::vector<Common::ItemAmount> rewards) { return Present(std::move(rewards)); }

}  // namespace VantrelModules::SpecialOffers
