/*
 * Registers the ranked tournament's two enums by name and value, then lets four data classes add
 * their own descriptions to the same registry.
 */
#include "game/tournaments/ranked/RegisterRankedTournamentTypes.h"

#include "core/reflection/Registry.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"

namespace VantrelModules::Tournament {

void RegisterRankedTournamentTypes(core::reflection::Registry& registry) {
    registry.Enum<TournamentRank>("VantrelModules.Tournament.TournamentRank")
        .Value("None", TournamentRank::None)
        .Value("Bronze", TournamentRank::Bronze)
        .Value("Silver", TournamentRank::Silver)
        .Value("Gold", TournamentRank::Gold);
    registry.Enum<TournamentType>("VantrelModules.Tournament.TournamentType")
        .Value("Unknown", TournamentType::Unknown)
        .Value("Bronze", TournamentType::Bronze)
        .Value("Silver", TournamentType::Silver)
        .Value("Gold", TournamentType::Gold);
    // Each class describes its own members in its static Describe, so a new member is added there
    // and only a new class needs a line here.
    TournamentEntry::Describe(registry);
    TournamentState::Describe(registry);
    TournamentSetup::Describe(registry);
    TournamentPersistableState::Describe(registry);
}

}  // namespace VantrelModules::Tournament
