// The bus's classes by name, for headers that only hold them.
#pragma once

namespace VantrelModules::GameEvents {
class GameEvent;
class GameEventManager;
class GameEventSubscription;
class IGameEventManager;
}  // namespace VantrelModules::GameEvents
