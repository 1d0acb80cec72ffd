// The device services' store launcher behind the two ports that lower libraries declared for it:
// the settings chooser's and the app-update prompt's "open this game's store page". Both are
// composed before the store launcher is, so the adapter is attached at the first registration step.
#pragma once

#include <memory>
#include <string_view>

#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "services/device/store/StoreLauncher.h"

namespace core::reflection {
class Registry;
}

namespace Fablewick {

class StoreLauncherPorts final : public VantrelModules::UserSettingsProvider::IStoreLauncher,
                                 public VantrelModules::LiveVersion::IStoreLauncher {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.StoreLauncherPorts";
    static constexpr const char* kLogCategory = "AppStoreLauncher";
    void Attach(std::shared_ptr<VantrelModules::AppStoreLauncher::IStoreLauncher> launcher) { launcher_ = std::move(launcher); }
    // Without a store launcher composed, a warning and nothing opened.
    void OpenCurrentStore() override;

private:
    std::shared_ptr<VantrelModules::AppStoreLauncher::IStoreLauncher> launcher_;
};

void RegisterStoreLauncherAdapterTypes(core::reflection::Registry& registry);

}  // namespace Fablewick
