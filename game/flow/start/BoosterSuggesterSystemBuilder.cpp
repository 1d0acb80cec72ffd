// The booster suggester's composition over the play flow's events and the pre-game boosters.
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Accepts null services without complaint; they are tested in Build. In the initialisers the name
// inside std::move is the parameter, not the member it shares its name with.
BoosterSugesterSystemBuilder::BoosterSugesterSystemBuilder(std::shared_ptr<IPlayFlowEvents> playFlowEvents,
                                                           std::shared_ptr<IPreGameBoosters> preGameBoosters,
                                                           std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
                                                           std::shared_ptr<IBoosterSuggesterFactory> suggesters)
    : playFlowEvents(std::move(playFlowEvents)),
      preGameBoosters(std::move(preGameBoosters)),
      configuration(std::move(configuration)),
      suggesters(std::move(suggesters)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> BoosterSugesterSystemBuilder::Build() {
    if (!playFlowEvents || !preGameBoosters || !configuration || !suggesters)
        throw std::invalid_argument("BoosterSugesterSystemBuilder needs the play flow's events, the pre-game boosters, the "
                                    "configuration and the suggester factory");
    // The factory gets the configuration's getter and not a value read now. The services are
    // passed as copies, so the builder keeps its own. The system holds the returned suggester,
    // whose hooks on the play flow therefore last at least as long as the system does.
    return std::make_shared<BoosterSugesterSystem>(
        suggesters->Create(playFlowEvents, preGameBoosters, configuration->GetConfiguration<BoosterConfig>()));
}

// The types listed for the constructor must match its parameters in type and order, so a service
// added there has to be added here too. The factory's interface is registered ahead of the builder
// that names it.
void BoosterSugesterSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<BoosterSugesterSystem>().Implements<VantrelModules::Foundation::ISystem>();
    registry.Interface<IBoosterSuggesterFactory>();
    VantrelModules::Foundation::RegisterSystemBuilder<BoosterSugesterSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IPlayFlowEvents>, std::shared_ptr<IPreGameBoosters>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<IBoosterSuggesterFactory>>();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
