// RuntimeConsoleSystemBuilder: takes the console offered by the console module and builds an empty system.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "runtime/console/IRuntimeConsole.h"

namespace VantrelModules::RuntimeConsole {

// Offers nothing. Registered as the builder's nested "EmptySystem".
struct RuntimeConsoleEmptySystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.EmptySystem";
};

// Nothing here collects or registers commands: the console it is given receives none, so the
// developer commands stay out of reach in this build.
class RuntimeConsoleSystemBuilder : public Foundation::SystemBuilderFor<RuntimeConsoleEmptySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.RuntimeConsole.RuntimeConsoleSystemBuilder";
    // The builder with its system nested in it.
    static void Describe(core::reflection::Registry& registry);

    using EmptySystem = RuntimeConsoleEmptySystem;

    explicit RuntimeConsoleSystemBuilder(std::shared_ptr<IRuntimeConsole> runtimeConsole) : runtimeConsole(std::move(runtimeConsole)) {}
    std::shared_ptr<Foundation::ISystem> Build() override { return std::make_shared<EmptySystem>(); }

private:
    std::shared_ptr<IRuntimeConsole> runtimeConsole;
};

}  // namespace VantrelModules::RuntimeConsole
