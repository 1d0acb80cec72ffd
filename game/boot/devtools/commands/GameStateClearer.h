// GameStateClearer: puts the player back to a fresh state for an automated test: empty settings,
// 4 lives and no coins through the console's own command lines, and the first three main levels
// completed. Nothing in this program creates one.
#pragma once

#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/boot/devtools/commands/AirTest.h"
#include "platform/TouchConsole.h"

namespace Fablewick::DevTools {

class GameStateClearer final : public VantrelModules::AirTest::Vantrel::IGameStateClearer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.DevTools.GameStateClearer";
    static constexpr int LastCompletedLevel = 2;
    static constexpr int CompletedLevelStars = 3;
    static void Describe(core::reflection::Registry& registry);

    // The lines run through a dispatcher filled, on first use, with the command-handler classes of
    // the run-time code units, as the touch console fills its own.
    GameStateClearer() = default;
    // The lines run through `dispatcher` (already filled).
    explicit GameStateClearer(std::shared_ptr<platform::ICommandDispatcher> dispatcher) : dispatcher(std::move(dispatcher)) {}

    // Each step that finds nothing to act on warns on the engine's log; the others still run.
    void ClearState() override;
    void ReInitializeFeatureManager() {}

private:
    platform::ICommandDispatcher& Dispatcher();

    std::shared_ptr<platform::ICommandDispatcher> dispatcher;
};

}  // namespace Fablewick::DevTools
