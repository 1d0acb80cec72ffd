// What the boot hands the composition in place of the device services' store launcher, which is
// not built yet (there is no store to open): an initialisation object of its own class, standing
// for the ports it implements; the real module's build result replaces it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace VantrelModules::UserSettingsProvider {

// Until the device services' store launcher is built: the update buttons of the incompatibility
// notice and of the app-update prompt open nothing; a warning says so.
class NoStoreLauncher final : public IStoreLauncher, public LiveVersion::IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.NoStoreLauncher";
    static constexpr const char* kLogCategory = "UserSettingsProvider";
    void OpenCurrentStore() override;
};

}  // namespace VantrelModules::UserSettingsProvider
