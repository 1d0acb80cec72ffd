#include "runtime/prefs/RegisterRuntimePrefsTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/PlatformWrappers.h"

namespace VantrelModules::RuntimeTools::Wrappers {

void RegisterRuntimePrefsTypes(core::reflection::Registry& registry) {
    registry.Interface<IEngineApplication>();
    registry.Class<EngineApplication>().Implements<IEngineApplication>().Constructor<>();
}

}  // namespace VantrelModules::RuntimeTools::Wrappers
