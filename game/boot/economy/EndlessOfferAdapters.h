// The endless offer behind the game's boot: the module built by hand over the composed feature
// manager, shop and placements, with no screen yet (the offer activates, pops up silently and
// delivers its tiers), and its side map button, made in code until its template is shipped.
#pragma once

#include <memory>

#include "game/store/endlessoffer/button/EndlessOfferSideMapButton.h"
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"

namespace Fablewick::Economy {

// std::invalid_argument naming the first missing service.
std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferSystem> BuildEndlessOffer(
    VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services services);

// A right-side button object with its timer label, made on each call.
class CodeBuiltEndlessOfferButton final : public VantrelModules::EndlessOffer::IEndlessOfferButtonTemplates {
public:
    VantrelModules::EndlessOffer::EndlessOfferSideMapButton* CreateEndlessOfferButton() override;
};

// Registers the button's provider over the built offer.
void BuildEndlessOfferButton(VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& registry,
                             const VantrelModules::EndlessOffer::EndlessOfferSystem& system);

}  // namespace Fablewick::Economy
