/*
 * Creates the controller for quit consequences and describes it, its system and its builder to the
 * reflection registry. Types and scene components have separate entry points because they go into
 * two different registries.
 */
#include "game/progression/quit/PlayLevelSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "game/progression/quit/QuitConsequencesContainer.h"

namespace VantrelModules::PlayLevel {

std::shared_ptr<VantrelModules::Foundation::ISystem> PlayLevelSystemBuilder::Build() {
    auto system = std::make_shared<PlayLevelSystem>();
    // A new controller starts with no plugins, so a second Build would give a system that knows
    // none of those registered with the first.
    system->QuitConsequencesController = std::make_shared<PlayLevel::QuitConsequencesController>();
    return system;
}

void PlayLevelSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<PlayLevelSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("QuitConsequencesController", &PlayLevelSystem::QuitConsequencesController);
    VantrelModules::Foundation::RegisterSystemBuilder<PlayLevelSystemBuilder>(registry).Constructor<>();
}

void RegisterQuitConsequencesTypes(core::reflection::Registry& registry) {
    QuitConsequencesController::Describe(registry);
    PlayLevelSystemBuilder::Describe(registry);
}

void RegisterQuitConsequencesComponents(engine::ComponentRegistry& registry) { QuitConsequencesContainer::Describe(registry); }

}  // namespace VantrelModules::PlayLevel
