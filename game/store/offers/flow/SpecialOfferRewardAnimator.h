// The game's presentation of a bought offer: its rewards, already in the inventory, shown as a
// bronze gift titled "Special Offer!" through the run's reward flows.
#pragma once

#include "game/store/offers/flow/SpecialOfferFlow.h"

namespace VantrelModules::SpecialOffers {

class SpecialOffersRewardAnimator final : public IRewardAnimator {
public:
    // Nothing is presented while the run has no reward flows.
    Fibers::Coroutine AnimateClaimingRewards(std::vector<Common::ItemAmount> rewards) override;
};

}  // namespace VantrelModules::SpecialOffers
