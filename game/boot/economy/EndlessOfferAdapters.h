// The endless offer behind the game's boot: the module built by hand over the composed feature
// manager, shop and placements, its screen over the view framework and the reward flows, and its
// side map button from its template.
#pragma once

#include <memory>

#include "game/store/endlessoffer/button/EndlessOfferSideMapButton.h"
#include "game/store/endlessoffer/model/EndlessOfferSystemBuilder.h"
#include "game/store/endlessoffer/views/EndlessOfferScreen.h"

#include <string>

namespace economy {
class IInventoryManager;
}
namespace rewards {
class IVisualInventory;
}

namespace Fablewick::Economy {

// std::invalid_argument naming the first missing service.
std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferSystem> BuildEndlessOffer(
    VantrelModules::EndlessOffer::EndlessOfferSystemBuilder::Services services);

// A claimed tier presented by the run's reward flows: each item's quick reward, or one chest,
// tagged "EndlessOffer"; nothing without the reward flows or the visual inventory.
class EndlessOfferRewardsOnScreen final : public VantrelModules::EndlessOffer::IEndlessOfferRewardPresenter {
public:
    explicit EndlessOfferRewardsOnScreen(std::shared_ptr<rewards::IVisualInventory> visualInventory) : visualInventory(std::move(visualInventory)) {}
    Fibers::Coroutine Quick(economy::ItemAmount item, engine::Vector3 from) override;
    Fibers::Coroutine Chest(std::vector<economy::ItemAmount> items, std::string title, std::string text, std::int32_t tier) override;

private:
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
};

// The UI's input, off and on, through the UI camera.
class UICameraInput final : public VantrelModules::EndlessOffer::IEndlessOfferInput {
public:
    void SetUIInput(bool enabled) override;
};

// The offer's screens over the run's view presentation, the inventory's display, the reward flows
// and the shipped chest setup under `dataPath`; SetSystem once the offer is built.
std::shared_ptr<VantrelModules::EndlessOffer::EndlessOfferScreens> MakeEndlessOfferScreens(
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation, std::shared_ptr<economy::IInventoryManager> inventory,
    std::shared_ptr<rewards::IVisualInventory> visualInventory, const std::string& dataPath);

// Registers the button's provider over the built offer.
void BuildEndlessOfferButton(VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry& registry,
                             const VantrelModules::EndlessOffer::EndlessOfferSystem& system);

}  // namespace Fablewick::Economy
