// IRuntimeConsole: the console that receives the collected commands; NullRuntimeConsole receives none.
#pragma once

#include <string_view>

#include "runtime/console/CommandCollector.h"

namespace VantrelModules::RuntimeConsole {

class IRuntimeConsole {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.IRuntimeConsole";
    virtual ~IRuntimeConsole() = default;
    // Takes the commands to offer. The sequence is lazy: a console that does not walk it costs
    // no scan.
    virtual void RegisterCommands(CommandSequence commands) = 0;
};

// The console of this build: developer commands reach nothing, and nothing is scanned for them.
class NullRuntimeConsole final : public IRuntimeConsole {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.NullRuntimeConsole";
    static void Describe(core::reflection::Registry& registry);
    void RegisterCommands(CommandSequence) override {}
};

}  // namespace VantrelModules::RuntimeConsole
