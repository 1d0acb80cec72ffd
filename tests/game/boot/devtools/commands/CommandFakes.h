// Stand-ins around the developer commands: the shared inventory and ad presenters, and the
// registry and dispatcher as a developer build fills them.
#pragma once

#include <gtest/gtest.h>

#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Registry.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "game/boot/devtools/commands/RegisterDevToolsCommandTypes.h"
#include "platform/TouchConsole.h"
#include "runtime/console/CommandHandlerBridge.h"
#include "runtime/console/RegisterRuntimeConsoleTypes.h"
#include "tests/game/boot/devtools/DevToolsFakes.h"

namespace devcmd_test {

using devtools_test::Log;
using devtools_test::RecordingAds;
using devtools_test::TaggedInventory;

// The registry as start-up fills it up to the developer commands, a dispatcher filled from it as
// the touch console fills its own, and a clean manager repository and command-handler state.
class CommandRegistry {
public:
    CommandRegistry() {
        core::reflection::Registry& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::RuntimeConsole::RegisterRuntimeConsoleTypes(r);
        r.UseAssembly("Bubbles");
        Fablewick::DevTools::RegisterDevToolsCommandTypes(r);
        VantrelModules::Foundation::ManagerRepository::Reset();
        Fablewick::DevTools::DefaultCommandHandlers::Reset();
    }
    ~CommandRegistry() {
        VantrelModules::Foundation::ManagerRepository::Reset();
        Fablewick::DevTools::DefaultCommandHandlers::Reset();
    }
    void FillDispatcher() {
        VantrelModules::RuntimeConsole::CommandHandlerBridge(VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create())
            .Fill(dispatcher);
    }

    core::reflection::ScopedRegistry scope;
    platform::TouchConsoleDispatcher dispatcher;
};

}  // namespace devcmd_test
