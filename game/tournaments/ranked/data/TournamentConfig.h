// The ranked tournament's configuration section "TournamentConfig": the main levels that unlock
// each rank, the tournament lives, and the prizes of each rank by final position.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "game/tournaments/ranked/data/TournamentData.h"

namespace VantrelModules::Tournament {

// One band of final positions and its prize.
struct TournamentPrizeConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentPrizeConfig";
    int RankFrom = 0;                       // "RankFrom": the band's first position
    // "RankTo": its last position; 0 or less leaves the band open towards the last place.
    int RankTo = 0;
    std::vector<game::ItemAmount> Rewards;  // "Reward"

    bool Covers(int position) const { return position >= RankFrom && (RankTo <= 0 || position <= RankTo); }
};

struct TournamentRankConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentRankConfig";
    std::string Identifier;  // "Bronze", "Silver" or "Gold"
    std::vector<TournamentPrizeConfig> Prizes;
};

struct TournamentConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentConfig";
    virtual ~TournamentConfig() = default;

    // The farthest unlocked main level (human number) that unlocks each rank.
    int LevelNrRequiredForTournament = 0;
    int LevelNrRequiredForSilverTournament = 0;
    int LevelNrRequiredForGoldTournament = 0;
    int LifeRegenerationTime = 0;  // seconds per life
    int LifeRegenerationMaxCount = 0;
    std::vector<TournamentRankConfig> Ranks;

    // The first rank config named exactly as the rank; none otherwise.
    const TournamentRankConfig* GetRankConfig(TournamentRank rank) const;
};

// The section and its parts, under their class names.
void DescribeTournamentConfig(core::reflection::Registry& registry);

}  // namespace VantrelModules::Tournament
