// DefaultCommandHandlers: the inventory's touch-console commands. Made once at the end of start-up
// so that its static commands hold the inventory manager and the time tracker; a later one
// replaces them, and Reset() lets a new run in the same process start clean.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/console/BaseCommandHandler.h"
#include "services/economy/ports/IInventoryManager.h"

namespace Fablewick::DevTools {

class DefaultCommandHandlers : public VantrelModules::RuntimeConsole::BaseCommandHandler {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.DevTools.DefaultCommandHandlers";
    static constexpr std::string_view AnalyticsTag = "Console";
    // The timer whose presence grants unlimited lives.
    static constexpr std::string_view InfiniteLivesTimer = "InfiniteLivesTimeStamp";
    static void Describe(core::reflection::Registry& registry);

    // Either may be none: its commands then warn on the engine's log and do nothing.
    DefaultCommandHandlers(std::shared_ptr<economy::IInventoryManager> inventoryManager,
                           std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker);
    static void Reset();

    static std::shared_ptr<economy::IInventoryManager> InventoryManager();
    static std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> TimeTracker();

    static void Give(std::string itemType, int amount);
    static void Deplete(std::string itemType);
    static void ClearUnlimitedLives();

    static std::vector<std::string> ItemNames();
    static std::vector<std::string> Amounts();
};

}  // namespace Fablewick::DevTools
