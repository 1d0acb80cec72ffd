// The level's names for the game's event bus, which lives in game/sidefeatures/gameevents/.
#pragma once

#include "game/sidefeatures/gameevents/GameEventManager.h"

namespace board {

using GameEventType = VantrelModules::GameEvents::GameEventType;
using GameEvent = VantrelModules::GameEvents::GameEvent;
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
using GameEventSubscription = VantrelModules::GameEvents::GameEventSubscription;

}  // namespace board
