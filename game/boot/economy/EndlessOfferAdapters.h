// The endless offer behind the game's boot: the module built by hand over the composed feature
// manager, shop and placements, with no screen yet (the offer activates, pops up silently and
// delivers its tiers).
#pragma once

#include <memory>

#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"

namespace Fablewick::Economy {

// std::invalid_argument naming the first missing service.
std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferSystem> BuildEndlessOffer(
    VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services services);

}  // namespace Fablewick::Economy
