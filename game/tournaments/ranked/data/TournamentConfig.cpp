/*
 * Looks up a rank's prize configuration by name and describes the configuration section with its
 * nested prize and rank classes, so that the reflection registry knows their JSON properties.
 */
#include "game/tournaments/ranked/data/TournamentConfig.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::Tournament {

// The pointer refers to an element of Ranks, so it is valid only while that list is unchanged.
// Callers must handle null, which a rank without an entry gives.
const TournamentRankConfig* TournamentConfig::GetRankConfig(TournamentRank rank) const {
    for (const TournamentRankConfig& config : Ranks)
        if (config.Identifier == RankName(rank)) return &config;
    return nullptr;
}

void DescribeTournamentConfig(core::reflection::Registry& registry) {
    registry.Class<TournamentPrizeConfig>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(TournamentPrizeConfig, RankTo)
        .BUBBLES_JSON_PROPERTY(TournamentPrizeConfig, RankFrom)
        .Property("Rewards", &TournamentPrizeConfig::Rewards, JsonSerializable("Reward"));
    registry.Class<TournamentRankConfig>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(TournamentRankConfig, Identifier)
        .BUBBLES_JSON_PROPERTY(TournamentRankConfig, Prizes);
    Vantrel::RegisterConfigSection<TournamentConfig>(registry, "TournamentConfig")
        .BUBBLES_JSON_PROPERTY(TournamentConfig, LevelNrRequiredForTournament)
        .BUBBLES_JSON_PROPERTY(TournamentConfig, LevelNrRequiredForSilverTournament)
        .BUBBLES_JSON_PROPERTY(TournamentConfig, LevelNrRequiredForGoldTournament)
        .BUBBLES_JSON_PROPERTY(TournamentConfig, LifeRegenerationTime)
        .BUBBLES_JSON_PROPERTY(TournamentConfig, LifeRegenerationMaxCount)
        .BUBBLES_JSON_PROPERTY(TournamentConfig, Ranks);
}

}  // namespace VantrelModules::Tournament
