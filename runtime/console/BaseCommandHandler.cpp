// The base of the command-handler classes.
#include "runtime/console/BaseCommandHandler.h"

#include "engine/console/Debug.h"

namespace VantrelModules::RuntimeConsole {

// Forwards text to the engine's log, and registers Log without a command marking, so
// CommandHandlerBridge makes no console entry of it.
void BaseCommandHandler::Log(std::string message) { engine::Debug::Log(message); }

void BaseCommandHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<BaseCommandHandler>().Constructor<>().StaticMethod("Log", &BaseCommandHandler::Log);
}

}  // namespace VantrelModules::RuntimeConsole
