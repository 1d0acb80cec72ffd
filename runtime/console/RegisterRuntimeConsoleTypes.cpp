// The registration function of the runtime_console library.
#include "runtime/console/RegisterRuntimeConsoleTypes.h"

#include "platform/TouchConsole.h"
#include "runtime/console/BaseCommandHandler.h"
#include "runtime/console/BrindleSystemBuilder.h"
#include "runtime/console/CommandCollector.h"
#include "runtime/console/ConsoleCommand.h"
#include "runtime/console/IRuntimeConsole.h"
#include "runtime/console/ReflectionCommands.h"
#include "runtime/console/RuntimeConsoleSystemBuilder.h"

namespace VantrelModules::RuntimeConsole {

// Fills the registry it is given, partly through the Describe functions of the console's own types
// and partly by entering interfaces and attribute classes directly. It keeps no state of its own,
// so the registry holds the whole result.
void RegisterRuntimeConsoleTypes(core::reflection::Registry& registry) {
    ConsoleCommand::Describe(registry);
    // An interface is entered by its type alone, with no name passed, unlike the two attribute
    // classes further down, whose registered names are given as text.
    registry.Interface<IRuntimeConsole>();
    NullRuntimeConsole::Describe(registry);
    CommandCollector::Describe(registry);
    RuntimeConsoleSystemBuilder::Describe(registry);
    ReflectionCommands::Describe(registry);

    BaseCommandHandler::Describe(registry);
    // The package's own markings, named as the package names them.
    registry.Class<platform::CommandHandlerAttribute>("TouchConsole.CommandHandlerAttribute").Sealed();
    registry.Class<platform::CommandSuggestionsAttribute>("TouchConsole.CommandSuggestionsAttribute").Sealed();

    registry.Interface<Brindle::ICameraFade>();
    Brindle::BrindleSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::RuntimeConsole
