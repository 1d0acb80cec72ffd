/*
 * Passes a request to open the store page on to the attached launcher, and describes the adapter
 * to the type registry under both ports.
 */
#include "game/boot/StoreLauncherAdapters.h"

#include "core/logging/GameLog.h"
#include "core/reflection/ClassBuilder.h"

namespace Fablewick {

void StoreLauncherPorts::OpenCurrentStore() {
    if (launcher_) {
        launcher_->OpenCurrentStore();
        return;
    }
    VantrelModules::VantrelLogger::Log::Warning(kLogCategory, [] { return std::string("No store launcher composed: no store page opened"); });
}

// The constructor takes no arguments because the launcher comes later, through Attach.
void RegisterStoreLauncherAdapterTypes(core::reflection::Registry& registry) {
    registry.Class<StoreLauncherPorts>()
        .Implements<VantrelModules::UserSettingsProvider::IStoreLauncher, VantrelModules::LiveVersion::IStoreLauncher>()
        .Constructor<>();
}

}  // namespace Fablewick
