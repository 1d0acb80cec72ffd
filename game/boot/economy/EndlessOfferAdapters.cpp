#include "game/boot/economy/EndlessOfferAdapters.h"

namespace Fablewick::Economy {

std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferSystem> BuildEndlessOffer(
    VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services services) {
    return VantrelModules::EndlessOffer::EndlessOfferSystemBuilder(std::move(services)).Build();
}

}  // namespace Fablewick::Economy
