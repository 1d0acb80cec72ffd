// The start-up wiring of the quit consequences: one controller for the run, which the features'
// plugins register with as their modules are built.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/progression/quit/QuitConsequencesController.h"

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::PlayLevel {

struct PlayLevelSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayLevel.PlayLevelSystem";
    std::shared_ptr<IQuitConsequencesController> QuitConsequencesController;
};

class PlayLevelSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<PlayLevelSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlayLevel.PlayLevelSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

// The controller and its plugin interfaces, the system and its builder, in that order.
void RegisterQuitConsequencesTypes(core::reflection::Registry& registry);
// The container component.
void RegisterQuitConsequencesComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PlayLevel
