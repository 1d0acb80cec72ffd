// Moves the boot-session record on at start-up and marks it when boot completes.
#include "core/lifecycle/BootSessionMonitor.h"

namespace VantrelModules::ApplicationLifeCycle {

BootSessionMonitor::BootSessionMonitor(std::shared_ptr<IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                       std::shared_ptr<IBootSessionStore> bootSessionStore)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)), bootSessionStore(std::move(bootSessionStore)) {}

void BootSessionMonitor::Initialize() {
    bootSessionStore->TransferSession();
    // The monitor is gone before boot completes: the handler owns the store and lives with the events.
    applicationLifeCycleEvents->BootCompleted().Subscribe([store = bootSessionStore] { store->SetBootCompleted(); }).Detach();
}

void BootSessionMonitor::BootCompleted() { bootSessionStore->SetBootCompleted(); }

}  // namespace VantrelModules::ApplicationLifeCycle
