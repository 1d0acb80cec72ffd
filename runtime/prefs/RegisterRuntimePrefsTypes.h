// The registration function of the runtime_prefs library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::RuntimeTools::Wrappers {

// The application facade and its interface, so that the facade the boot hands over stands for
// IEngineApplication in the composition.
void RegisterRuntimePrefsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::RuntimeTools::Wrappers
