// The seven turn modules of a level, in the order the turn logic runs them; their rules arrive with the features they serve.
#pragma once

#include "game/board/BonusDropModules.h"
#include "game/board/BoosterPieceModules.h"
#include "game/board/LogicModule.h"
#include "game/board/MorphModule.h"
#include "game/board/Seagull.h"
#include "game/board/SquidModule.h"

#include <memory>
#include <vector>

namespace board {

// A fresh set of the seven modules, in their fixed running order.
std::vector<std::unique_ptr<LogicModule>> MakeTurnModules();

}  // namespace board
