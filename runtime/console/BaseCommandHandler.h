// BaseCommandHandler: the base of the classes whose static methods are touch-console commands.
//
// A handler command is a static method registered with the package's marking, and a suggestion
// list per parameter where it has one:
//
//   registry.Class<GameConsoleCommands>()
//       .Base<BaseCommandHandler>()
//       .StaticMethod("Amounts", &GameConsoleCommands::Amounts, Visibility::Private)
//       .StaticMethod("Give", &GameConsoleCommands::Give,
//                     platform::CommandHandlerAttribute{"Give", "Give inventory items"},
//                     platform::CommandSuggestionsAttribute{1, "Amounts"});
//
// Parameters are text (std::string) or whole numbers (int). CommandHandlerBridge hands them to
// the package's dispatcher.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/Registry.h"

namespace VantrelModules::RuntimeConsole {

class BaseCommandHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.BaseCommandHandler";
    static void Describe(core::reflection::Registry& registry);

    BaseCommandHandler() = default;
    virtual ~BaseCommandHandler() = default;

    // Writes to the engine's log, not to the game's logging (which has no transport in this build).
    static void Log(std::string message);
};

}  // namespace VantrelModules::RuntimeConsole
