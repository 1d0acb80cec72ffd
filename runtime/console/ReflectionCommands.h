// ReflectionCommands: the console command that runs any parameterless method, found by type and method name.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/logging/ILogCategory.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::RuntimeConsole {

// A command that could not run; the message says why.
class ReflectionCommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ReflectionCommands {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.ReflectionCommands";
    // Declares ExecuteMethod as the console command "Reflection" "ExecuteMethod".
    static void Describe(core::reflection::Registry& registry);

    // "Reflection".
    static const VantrelLogging::ILogCategory& LogCategory();

    // Finds the one type named `typeName` among every class the registry lists (in the namespace
    // `nameSpace`, or in any with the text "null"), its one method named `methodName`, and calls it
    // with no arguments: a static method on no instance, an instance method on a new instance made
    // by the public parameterless constructor. Logs "Result: {0}" at debug level, or "No result" at
    // information level when there is none (no return value, a null reference, an empty optional).
    // Throws ReflectionCommandError, logging nothing, with "Found no matching types", "Found more
    // than one matching type", "Found no matching method", "Found ore than one matching method",
    // "Method takes parameters, this is not supported" or "Found no parameterless constructor for
    // method's declaring type"; an error of the called method reaches the caller as it was raised.
    static void ExecuteMethod(std::string nameSpace, std::string typeName, std::string methodName);

};

}  // namespace VantrelModules::RuntimeConsole
