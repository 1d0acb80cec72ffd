// Builds the application life cycle: the boot-session record, moved on at once, and the life-cycle events.
#include "core/lifecycle/ApplicationLifeCycleSystemBuilder.h"

#include "core/lifecycle/ApplicationLifeCycleEvents.h"
#include "core/lifecycle/BootSessionMonitor.h"
#include "core/lifecycle/BootSessionStoreStore.h"
#include "core/lifecycle/SessionDtoJson.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"

namespace VantrelModules::ApplicationLifeCycle {

void ApplicationLifeCycleSystemBuilder::Describe(core::reflection::Registry& registry) {
    auto system = registry.Class<ApplicationLifeCycleSystem>();
    system.Implements<Foundation::ISystem>()
        .Field("foundationApplicationLifeCycleEvents", &ApplicationLifeCycleSystem::foundationApplicationLifeCycleEvents)
        .Field("applicationLifeCycleEvents", &ApplicationLifeCycleSystem::applicationLifeCycleEvents);
    auto builder = Foundation::RegisterSystemBuilder<ApplicationLifeCycleSystemBuilder>(registry);
    builder.Constructor<>();
    system.NestedIn(builder.Entry());
}

std::shared_ptr<Foundation::ISystem> ApplicationLifeCycleSystemBuilder::Build() {
    // The record must survive a crash during boot, so its store writes through; the other stored
    // preferences get their batched flush and the writes on pause and quit from here on.
    VantrelPrefStore::EnsureConfigured();
    auto signedString =
        std::make_shared<VantrelPrefs::SignedPrefString>(DOMAIN_NAMESPACE, BOOT_SESSION_KEY, VantrelPrefs::FlushPolicy::Immediate);
    auto localStorageObject =
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<Configuration::Recovery::SessionDto>>(signedString);
    auto bootSessionStore = std::make_shared<BootSessionStoreStore>(localStorageObject);
    auto events = std::make_shared<Foundation::ApplicationLifeCycleEvents>(bootSessionStore);

    BootSessionMonitor monitor(events, bootSessionStore);
    monitor.Initialize();

    auto system = std::make_shared<System>();
    system->foundationApplicationLifeCycleEvents = events;
    system->applicationLifeCycleEvents = events;
    return system;
}

}  // namespace VantrelModules::ApplicationLifeCycle
