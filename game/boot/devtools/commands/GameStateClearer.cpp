// Putting the game back to a known state for automated tests.
#include "game/boot/devtools/commands/GameStateClearer.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Registry.h"
#include "engine/console/Debug.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "runtime/console/CommandHandlerBridge.h"
#include "runtime/json/JsonValue.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace Fablewick::DevTools {

void GameStateClearer::Describe(core::reflection::Registry& registry) {
    // Only the default constructor is registered, so an instance made through the registry starts
    // without a dispatcher and fills its own on first use.
    registry.Class<GameStateClearer>().Constructor<>().Implements<VantrelModules::AirTest::Vantrel::IGameStateClearer>();
}

platform::ICommandDispatcher& GameStateClearer::Dispatcher() {
    // A dispatcher given to the constructor skips this block and is used as it stands.
    if (!dispatcher) {
        auto filled = std::make_shared<platform::TouchConsoleDispatcher>();
        VantrelModules::RuntimeConsole::CommandHandlerBridge(VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create())
            .Fill(*filled);
        // Stored only after Fill() has returned, so if filling throws, the member stays null and
        // the next call starts again.
        dispatcher = std::move(filled);
    }
    return *dispatcher;
}

void GameStateClearer::ClearState() {
    namespace JSON = VantrelModules::JSON;
    if (auto* store = Vantrel::UserSettingsManager::Instance()) store->Restore(JSON::Hashtable::Make(), JSON::Hashtable::Make());
    else engine::Debug::LogWarning("GameStateClearer: there is no user-settings store");
    // Relies on the "SetItem" command registered by GameConsoleCommands: the line splits into the
    // item "Life" and the amount 4. That command looks up the inventory and logs its own warning
    // if there is none.
    Dispatcher().Execute("SetItem Life 4");
    Dispatcher().Execute("SetItem Coin 0");
    if (auto progression = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::PuzzleGame::MainLevels::IMainProgression>())
        progression->Developer_CompleteLevels(LastCompletedLevel, CompletedLevelStars, true);
    else engine::Debug::LogWarning("GameStateClearer: there is no main progression");
}

}  // namespace Fablewick::DevTools
