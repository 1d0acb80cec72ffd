// The ranked tournament's link to the game web service, as the level database and the views read
// it: the reported state's derived values and the sorted score rows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/tournaments/ranked/data/TournamentData.h"

namespace VantrelModules::Tournament {

class ITournamentCloud {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.ITournamentCloud";
    virtual ~ITournamentCloud() = default;

    // The state's period id when valid, else -1.
    virtual int PeriodId() const = 0;
    // The state's tournament id when valid, else -1.
    virtual std::int64_t TournamentId() const = 0;
    // The local player's row of the leaderboard (a dot, 0 to 5): score 0 at the place after the
    // last row when the player has none.
    virtual TournamentScore GetMyLeaderboardScore(int leaderboard) const = 0;
    virtual std::vector<TournamentScore> GetSortedLeaderboardScores(int leaderboard) const = 0;
};

}  // namespace VantrelModules::Tournament
