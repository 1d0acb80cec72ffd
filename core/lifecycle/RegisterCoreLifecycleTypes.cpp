// The registration function of the core_lifecycle library.
#include "core/lifecycle/RegisterCoreLifecycleTypes.h"

#include "core/lifecycle/ApplicationLifeCycleEvents.h"
#include "core/lifecycle/ApplicationLifeCycleSystemBuilder.h"
#include "core/lifecycle/IBootSessionStore.h"
#include "core/lifecycle/SessionDto.h"
#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::ApplicationLifeCycle {

void RegisterCoreLifecycleTypes(core::reflection::Registry& registry) {
    namespace Foundation = VantrelModules::Foundation;
    using Configuration::Recovery::SessionDto;

    registry.Interface<IApplicationLifeCycleEvents>("VantrelModules.ApplicationLifeCycle.IApplicationLifeCycleEvents");
    registry.Interface<Foundation::IApplicationLifeCycleEvents>("VantrelModules.Foundation.IApplicationLifeCycleEvents")
        .Implements<IApplicationLifeCycleEvents>();
    registry.Interface<IBootSessionStore>("VantrelModules.ApplicationLifeCycle.IBootSessionStore");
    registry.Class<ApplicationLifeCycleEvents>("VantrelModules.ApplicationLifeCycle.ApplicationLifeCycleEvents")
        .Implements<IApplicationLifeCycleEvents>()
        .Constructor<std::shared_ptr<IBootSessionStore>>();
    registry.Class<Foundation::ApplicationLifeCycleEvents>("VantrelModules.Foundation.ApplicationLifeCycleEvents")
        .Base<ApplicationLifeCycleEvents>()
        .Implements<Foundation::IApplicationLifeCycleEvents, IApplicationLifeCycleEvents>()
        .Constructor<std::shared_ptr<IBootSessionStore>>();
    registry.Class<SessionDto>("VantrelModules.Configuration.Recovery.SessionDto")
        .Constructor<>()
        .Property("LastSessionCompletedBoot", &SessionDto::LastSessionCompletedBoot,
                  JsonSerializable("LastSessionCompletedBoot"))
        .Property("CurrentSessionCompletedBoot", &SessionDto::CurrentSessionCompletedBoot,
                  JsonSerializable("CurrentSessionCompletedBoot"));

    auto system = registry.Class<ApplicationLifeCycleSystem>("VantrelModules.ApplicationLifeCycle.System");
    system.Implements<Foundation::ISystem>()
        .Field("foundationApplicationLifeCycleEvents", &ApplicationLifeCycleSystem::foundationApplicationLifeCycleEvents)
        .Field("applicationLifeCycleEvents", &ApplicationLifeCycleSystem::applicationLifeCycleEvents);
    auto builder = Foundation::RegisterSystemBuilder<ApplicationLifeCycleSystemBuilder>(
        registry, "VantrelModules.ApplicationLifeCycle.ApplicationLifeCycleSystemBuilder");
    builder.Constructor<>();
    system.NestedIn(builder.Entry());
}

}  // namespace VantrelModules::ApplicationLifeCycle
