// The registration function of the core_lifecycle library.
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"

#include "core/lifecycle/ApplicationLifeCycleEvents.h"
#include "core/lifecycle/ApplicationLifeCycleSystemBuilder.h"
#include "core/lifecycle/IBootSessionStore.h"
#include "core/lifecycle/SessionDto.h"

namespace VantrelModules::ApplicationLifeCycle {

// Fills the registry with the life-cycle types, each interface ahead of the classes that name it
// as implemented.
void RegisterCoreLifecycleTypes(core::reflection::Registry& registry) {
    // This interface and the store interface have no Describe of their own, so they are registered
    // directly.
    registry.Interface<IApplicationLifeCycleEvents>();
    Foundation::IApplicationLifeCycleEvents::Describe(registry);
    registry.Interface<IBootSessionStore>();
    ApplicationLifeCycleEvents::Describe(registry);
    Foundation::ApplicationLifeCycleEvents::Describe(registry);
    Configuration::Recovery::SessionDto::Describe(registry);
    // Also registers the system type, nested in the builder's entry.
    ApplicationLifeCycleSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::ApplicationLifeCycle
