// The boss of a boss level as the level screen sets it up: the controller that places the stages
// one after another over the session, its board and its turn. Every composition that shows the
// game view for a boss level hands the view this factory; without a controller no stage is ever
// placed and the level cannot be played.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "game/presentation/level/view/GameView.h"

#include <memory>
#include <string>

namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
}

namespace bosspresentation {

// Reads the boss tuning from `dataDir` as each boss level is built (a missing or broken file
// leaves the built-in values). `gameEvents` receives the stage introductions' events; may be none.
gameview::GameView::BossFactory MakeBossFactory(std::string dataDir, std::shared_ptr<board::GameEventBus> gameEvents);

}  // namespace bosspresentation
