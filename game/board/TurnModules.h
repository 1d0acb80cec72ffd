// The seven turn modules of a level, in the order the turn logic runs them; their rules arrive with the features they serve.
#pragma once

#include "game/board/LogicModule.h"

#include <memory>
#include <vector>

namespace board {

// Morph pieces change colour at the end of every turn.
class MorphModule : public LogicModule {};
// Places and counts the bonus-drop pickup.
class BonusDropModule : public LogicModule {};
// Collects the bonus-drop pickup when it is cleared.
class BonusCollectModule : public LogicModule {};
// Turns bubbles into one-turn booster pieces.
class BoosterPieceSpawnModule : public LogicModule {};
// Gives and expires the one-turn boosters of cleared booster pieces.
class BoosterPieceCollectModule : public LogicModule {};
// The squids' moves at the end of a turn.
class SquidModule : public LogicModule {};
// The seagull that may snatch a flying shot.
class SeagullModule : public LogicModule {};

// A fresh set of the seven modules, in their fixed running order.
std::vector<std::unique_ptr<LogicModule>> MakeTurnModules();

}  // namespace board
