// CommandHandlerBridge: fills the touch console package's dispatcher from the command-handler classes.
//
// The package would find its commands itself by walking the program's classes; here the registry
// describes them, and this hands each to the dispatcher.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/reflection/AssembliesScanner.h"
#include "platform/TouchConsole.h"

namespace VantrelModules::RuntimeConsole {

class CommandHandlerBridge {
public:
    explicit CommandHandlerBridge(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner)
        : assembliesScanner(std::move(assembliesScanner)) {}

    // The commands of every class of the run-time code units derived from BaseCommandHandler: each
    // static method (public or not) carrying platform::CommandHandlerAttribute, with its name and
    // help text, its parameters (std::string as text, int as a whole number) and the suggestion
    // methods its platform::CommandSuggestionsAttribute name (static, parameterless, returning
    // std::vector<std::string>). In the scanner's order of classes, then methods.
    // Throws std::invalid_argument, naming the command, for a parameter of another type or a
    // suggestion method that is missing or of another form.
    std::vector<platform::ConsoleCommandEntry> Commands() const;

    // The commands call the registry's method entries, so the registry must outlive their use.
    // Registers Commands() with the dispatcher and returns how many. Everything is checked first
    // (the errors of Commands(), and names taken already, regardless of case), so a failure
    // registers nothing.
    std::size_t Fill(platform::ICommandDispatcher& dispatcher) const;

private:
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner;
};

}  // namespace VantrelModules::RuntimeConsole
