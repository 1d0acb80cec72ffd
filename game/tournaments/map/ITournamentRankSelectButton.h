// The rank button of the tournament's select, info and ticket shop screens.
#pragma once

#include "game/tournaments/ranked/data/TournamentData.h"

namespace VantrelModules::Tournament {

class ITournamentRankSelectButton {
public:
    virtual ~ITournamentRankSelectButton() = default;
    virtual void Init(TournamentRank rank) = 0;
    virtual TournamentRank Rank() const = 0;
    virtual bool Selected() const = 0;
    virtual void SetSelected(bool selected) = 0;
};

}  // namespace VantrelModules::Tournament
