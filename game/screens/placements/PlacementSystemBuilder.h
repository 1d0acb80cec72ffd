// PlacementSystemBuilder: wires the placement module and publishes its runner, its runnable registry
// and its blocker registry to the other builders.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "game/screens/placements/PlacementRunners.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace placements {

struct PlacementSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Placements.PlacementSystem";

    std::shared_ptr<IPlacementRunner> placementRunner;
    // The registry with categories: the very one the runners take runnables from.
    std::shared_ptr<IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<IPlacementBlockerRegistry> placementBlockerRegistry;
};

class PlacementSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<PlacementSystem> {
public:
    static constexpr std::string_view QualifiedName = "Placements.PlacementSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument from Build when a service is missing.
    PlacementSystemBuilder(std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager,
                           std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                           std::shared_ptr<IViewPresentation> viewPresentation,
                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);

    // Every object is made once per build; the system keeps them all alive for the game's run.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<IViewPresentation> viewPresentation;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

// The placement module's registry entries: the section, its interfaces, the system and its builder,
// then the map popups'.
void RegisterPlacementsTypes(core::reflection::Registry& registry);

}  // namespace placements
