// The seven turn modules of a level, in the order the turn logic runs them; their rules arrive with the features they serve.
#pragma once

#include "game/board/modules/BonusDropModules.h"
#include "game/board/modules/BoosterPieceModules.h"
#include "game/board/modules/LogicModule.h"
#include "game/board/modules/MorphModule.h"
#include "game/board/modules/Seagull.h"
#include "game/board/modules/SquidModule.h"

#include <memory>
#include <vector>

namespace board {

// A fresh set of the seven modules, in their fixed running order.
std::vector<std::unique_ptr<LogicModule>> MakeTurnModules();

}  // namespace board
