/*
 * Enters the star tournament's feature types in the reflection registry through their own Describe
 * calls, after the shared item amount if that is not there yet. Element types go before the types
 * that hold them, such as Reward before StarTournamentConfig.
 */
#include "game/tournaments/star/feature/RegisterStarTournamentFeatureTypes.h"

#include <typeindex>

#include "core/reflection/Registry.h"
#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"

namespace VantrelModules::StarTournament {

void RegisterStarTournamentFeatureTypes(core::reflection::Registry& registry) {
    // The item amounts may be registered already by the core game's types.
    if (!registry.Find(std::type_index(typeid(game::ItemAmount)))) game::ItemAmount::Describe(registry);
    StarTournamentConfig::Reward::Describe(registry);
    StarTournamentConfig::Describe(registry);
    StarTournamentInstanceCustomData::Describe(registry);
    GroupRewardInfo::Describe(registry);
    StarTournamentMetaData::Describe(registry);
    StarTournamentFeatureHandler::Describe(registry);
}

}  // namespace VantrelModules::StarTournament
