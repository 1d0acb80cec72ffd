// The registration function of the developer console commands and the automated-test hook.
#pragma once

#include "core/reflection/fwd.h"

namespace Fablewick::DevTools {

// The item names, both command-handler classes, the automated-test hook and the game-state clearer.
void RegisterDevToolsCommandTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::DevTools
