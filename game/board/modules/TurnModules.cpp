// The fixed list of turn modules.
#include "game/board/modules/TurnModules.h"

namespace board {

// Builds a new list on each call and hands its ownership to the caller; the order of the push_back
// calls is the running order, so moving a line changes which module acts first.
std::vector<std::unique_ptr<LogicModule>> MakeTurnModules() {
    std::vector<std::unique_ptr<LogicModule>> modules;
    modules.push_back(std::make_unique<MorphModule>());
    modules.push_back(std::make_unique<BonusDropModule>());
    modules.push_back(std::make_unique<BonusCollectModule>());
    modules.push_back(std::make_unique<BoosterPieceSpawnModule>());
    modules.push_back(std::make_unique<BoosterPieceCollectModule>());
    modules.push_back(std::make_unique<SquidModule>());
    modules.push_back(std::make_unique<SeagullModule>());
    return modules;
}

}  // namespace board
