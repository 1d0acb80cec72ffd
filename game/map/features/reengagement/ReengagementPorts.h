// What the reengagement rewards reach outside the map: the inventory, the game's event of a first
// completion, and the two welcome views.
#pragma once

#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/levels/LevelProxy.h"

namespace VantrelModules::PuzzleGame::ReengagementRewards {

// Adds an amount of an item to the inventory with an analytics source, and saves.
// Port: filled by game/boot/economy/InventoryAdapters.h (ReengagementInventory, attached to the
// inventory at the first registration step); stand-in: tests/game/map/features/mapmodules/ReengagementFakes.h
// (RecordingInventory).
class IReengagementInventory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.IReengagementInventory";
    virtual ~IReengagementInventory() = default;
    virtual void Add(const std::string& item, int amount, const std::string& source) = 0;
};

// Raised with the level's proxy when a main-map level is completed for the first time.
// Port: filled by BusLevelCompletions (ReengagementLevelCompletions.h) over the game event bus,
// which the provider's builder takes; stand-in: tests/game/map/features/mapmodules/ReengagementFakes.h.
class IMainLevelCompletions {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.IMainLevelCompletions";
    virtual ~IMainLevelCompletions() = default;
    virtual engine::EventView<const levels::LevelProxy&> MainLevelCompletedFirstTime() = 0;
};

// Shows a view by its class name and ends when it has closed.
// Port: filled by ReengagementViewsOnScreen (game/boot/views, with the two popups); stand-in:
// tests/game/map/features/mapmodules/ReengagementFakes.h (RecordingViews).
class IReengagementViews {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.ReengagementRewards.IReengagementViews";
    virtual ~IReengagementViews() = default;
    virtual Fibers::Coroutine ShowAndWait(std::string viewName) = 0;
};

}  // namespace VantrelModules::PuzzleGame::ReengagementRewards
