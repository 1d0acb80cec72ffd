// A store launcher that opens nothing, for compositions without the device services' store
// launcher (the boot itself hands over its adapter over the real one, game/boot/StoreLauncherAdapters.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace VantrelModules::UserSettingsProvider {

// The update buttons of the incompatibility notice and of the app-update prompt open nothing; a
// warning says so.
class NoStoreLauncher final : public IStoreLauncher, public LiveVersion::IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.NoStoreLauncher";
    static constexpr const char* kLogCategory = "UserSettingsProvider";
    void OpenCurrentStore() override;
};

}  // namespace VantrelModules::UserSettingsProvider
