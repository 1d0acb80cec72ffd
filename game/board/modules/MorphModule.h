// The turn module that moves every morph piece on to the next colour of its tile's cycle.
#pragma once

#include "game/board/modules/LogicModule.h"
#include "game/board/pieces/MatchFlag.h"

#include <map>
#include <vector>

namespace board {

class MorphModule : public LogicModule {
public:
    void TurnCompleted(LevelSession& session) override;

    // Tile index -> the shuffled spawn colours its morph pieces walk through; kept per session.
    std::map<int, std::vector<MatchFlag>> cyclesForPieces;
};

}  // namespace board
