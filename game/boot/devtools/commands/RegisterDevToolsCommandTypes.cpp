// The registration function of the developer console commands and the automated-test hook.
#include "game/boot/devtools/commands/RegisterDevToolsCommandTypes.h"

#include "core/reflection/Registry.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/boot/devtools/commands/AirTest.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "game/boot/devtools/commands/GameConsoleCommands.h"
#include "game/boot/devtools/commands/GameStateClearer.h"

namespace Fablewick::DevTools {

// Each type describes itself into the registry passed in, so a new command class in this folder
// needs a call here to be registered.
void RegisterDevToolsCommandTypes(core::reflection::Registry& registry) {
    InventoryItemNames::Describe(registry);
    // Only the interfaces are registered here, with no implementing class. The ad commands look
    // presenters up by these two types and warn when the repository has none.
    registry.Interface<IInterstitialPresenter>();
    registry.Interface<IRewardedVideoPresenter>();
    GameConsoleCommands::Describe(registry);
    DefaultCommandHandlers::Describe(registry);
    VantrelModules::AirTest::DescribeAirTest(registry);
    GameStateClearer::Describe(registry);
}

}  // namespace Fablewick::DevTools
