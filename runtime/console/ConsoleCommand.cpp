// The registration of the command declaration and its options.
#include "runtime/console/ConsoleCommand.h"

namespace VantrelModules::RuntimeConsole {

// Registers the options enumeration and the attribute class with its four declared fields. The
// constructor is listed with all four parameters, because a C++ default argument is not part of
// the signature. commandMethod is not registered as a field; CommandCollector sets it on its
// copies.
void ConsoleCommand::Describe(core::reflection::Registry& registry) {
    registry.Enum<ConsoleCommandOptions>("VantrelModules.RuntimeConsole.ConsoleCommandOptions")
        .Value("None", ConsoleCommandOptions::None)
        .Value("CloseConsoleOnExecute", ConsoleCommandOptions::CloseConsoleOnExecute);
    registry.Class<ConsoleCommand>()
        .Sealed()
        .Constructor<std::string, std::string, std::string, ConsoleCommandOptions>()
        .Field("commandContext", &ConsoleCommand::commandContext)
        .Field("commandName", &ConsoleCommand::commandName)
        .Field("commandDescription", &ConsoleCommand::commandDescription)
        .Field("options", &ConsoleCommand::options);
}

}  // namespace VantrelModules::RuntimeConsole
