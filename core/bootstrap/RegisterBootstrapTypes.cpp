// The composition contracts' registry entries.
#include "core/bootstrap/RegisterBootstrapTypes.h"

#include "core/bootstrap/IManager.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/bootstrap/ISystemComposer.h"

namespace VantrelModules::Bootstrapping {

void RegisterCoreBootstrapTypes(core::reflection::Registry& registry) {
    registry.Interface<Foundation::ISystem>();
    registry.Interface<Foundation::ISystemBuilder>();
    registry.Interface<SystemComposition::ISystemComposer>();
    registry.Interface<Foundation::IManager>();
}

} // namespace VantrelModules::Bootstrapping
