// ConsoleCommand: the declaration of a developer console command on a static method.
//
//   registry.Class<UserSettingsCommands>()
//       .Static()
//       .StaticMethod("ExportUserSettings", &UserSettingsCommands::ExportUserSettings,
//                     ConsoleCommand("UserSettings", "ExportUserSettings", "Export user settings to a file"));
//
// Attached to the method's registration, at most one on a method. Only static methods count;
// CommandCollector finds them and an IRuntimeConsole receives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/Wrappers.h"

namespace VantrelModules::RuntimeConsole {

enum class ConsoleCommandOptions { None = 0, CloseConsoleOnExecute = 1 };

struct ConsoleCommand {
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.ConsoleCommand";
    // The attribute class, its options enumeration and its fields.
    static void Describe(core::reflection::Registry& registry);

    ConsoleCommand(std::string commandContext, std::string commandName, std::string commandDescription,
                   ConsoleCommandOptions options = ConsoleCommandOptions::None)
        : commandContext(std::move(commandContext)),
          commandName(std::move(commandName)),
          commandDescription(std::move(commandDescription)),
          options(options) {}

    std::string commandContext;      // the group, usually the module ("UserSettings")
    std::string commandName;         // the name within the group ("ExportUserSettings")
    std::string commandDescription;  // help text shown with the command
    ConsoleCommandOptions options = ConsoleCommandOptions::None;
    // The static method that carries the declaration; none on the registered attribute itself,
    // filled on the copy that the collector hands out.
    std::optional<ReflectionUtilities::Method> commandMethod;
};

}  // namespace VantrelModules::RuntimeConsole
