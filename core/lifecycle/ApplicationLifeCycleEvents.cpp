// The application life-cycle events: boot completion once per process, and foreground returns after it.
#include "core/lifecycle/ApplicationLifeCycleEvents.h"

#include "services/device/bridges/ActivityManager.h"

namespace VantrelModules::ApplicationLifeCycle {

void ApplicationLifeCycleEvents::Describe(core::reflection::Registry& registry) {
    registry.Class<ApplicationLifeCycleEvents>()
        .Implements<IApplicationLifeCycleEvents>()
        .Constructor<std::shared_ptr<IBootSessionStore>>();
}

ApplicationLifeCycleEvents::ApplicationLifeCycleEvents(std::shared_ptr<IBootSessionStore> bootSessionStore)
    : bootSessionStore(std::move(bootSessionStore)) {
    resumeSubscription = DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] { OnActivityResumed(); });
}

// The activity event outlives this object: the subscription takes the handler with it.
ApplicationLifeCycleEvents::~ApplicationLifeCycleEvents() = default;

void ApplicationLifeCycleEvents::BootWasCompleted() {
    if (hasBooted) return;
    hasBooted = true;
    bootCompleted.Invoke();
}

bool ApplicationLifeCycleEvents::DidCompleteBootstrappingPreviousSession() {
    return bootSessionStore->DidCompleteBootstrappingPreviousSession();
}

// Resumes before boot has completed are not foreground returns the game can act on.
void ApplicationLifeCycleEvents::OnActivityResumed() {
    if (hasBooted) applicationWillEnterForeground.Invoke();
}

}  // namespace VantrelModules::ApplicationLifeCycle

namespace VantrelModules::Foundation {

void ApplicationLifeCycleEvents::Describe(core::reflection::Registry& registry) {
    registry.Class<ApplicationLifeCycleEvents>()
        .Base<ApplicationLifeCycle::ApplicationLifeCycleEvents>()
        .Implements<IApplicationLifeCycleEvents, ApplicationLifeCycle::IApplicationLifeCycleEvents>()
        .Constructor<std::shared_ptr<ApplicationLifeCycle::IBootSessionStore>>();
}

}  // namespace VantrelModules::Foundation
