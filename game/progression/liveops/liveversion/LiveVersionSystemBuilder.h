// The module's composition: the manager over the "LiveVersionConfig" section, the asset model of
// its own update view, and the developer-console commands that act on them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "game/progression/liveops/liveversion/LiveVersionManager.h"
#include "runtime/config/configuration/IConfigurationRepository.h"

namespace engine {
class GameObject;
}

namespace VantrelModules::LiveVersion {

// The module's own update view; this game shows the message box instead.
class IAssetModel {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.IAssetModel";
    virtual ~IAssetModel() = default;
    // A new instance of "LiveVersionManager/LiveVersionUpdateView"; none when the template is missing.
    virtual engine::GameObject* CreateLiveVersionUpdateView() = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.AssetModel";
    static constexpr std::string_view kUpdateViewTemplate = "LiveVersionManager/LiveVersionUpdateView";
    engine::GameObject* CreateLiveVersionUpdateView() override;
};

struct LiveVersionSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.LiveVersionSystem";
    std::shared_ptr<ILiveVersionManager> liveVersionManager;
    std::shared_ptr<IAssetModel> assetModel;
};

// Composed at start-up over the configuration module, the main progression and the device's store
// launcher.
class LiveVersionSystemBuilder : public Foundation::SystemBuilderFor<LiveVersionSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveVersion.LiveVersionSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Without a configuration manager or progression: std::invalid_argument at Build.
    LiveVersionSystemBuilder(std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configManager,
                             std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainLevels,
                             std::shared_ptr<IStoreLauncher> storeLauncher);
    // Also hands the manager and its getter to the console commands.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<LiveVersionSystem> BuildSystem();
    static void SetupConsoleCommands(std::shared_ptr<ILiveVersionManager> liveVersionManager,
                                     std::shared_ptr<LiveVersionManager::ConfigGetter> configGetter);
    // The console commands let go of the run's manager, so one process can run many games.
    static void ResetConsoleCommands();

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigurationManager> configManager;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainLevels;
    std::shared_ptr<IStoreLauncher> storeLauncher;
};

// The four developer-console commands of category "LiveVersionManager", as plain functions until
// the console registers them. Each logs at debug level under the category and returns what it
// logged ("" when it logs nothing); without a manager set up they log nothing.
struct Commands {
    static constexpr std::string_view category = "LiveVersionManager";
    struct Command {
        std::string_view name;
        std::string_view title;
    };
    static constexpr Command kCommands[] = {
        {"DoesVersionNeedUpdating", "Does Version Need Updating"},
        {"OpenStorePage", "Open Store Page"},
        {"IsAllowedToNotify", "Is Allowed To Notify"},
        {"PrintConfigVersionNumber", "Print config version number"},
    };

    static std::shared_ptr<ILiveVersionManager> liveVersionManager;
    static std::shared_ptr<LiveVersionManager::ConfigGetter> configGetter;

    // "Yes" or "No".
    static std::string DoesVersionNeedUpdating();
    static std::string OpenStorePage();
    // "Yes" or "No".
    static std::string IsAllowedToNotify();
    // "ConfigVersionNumber = <VersionNumber>"; "" without a section.
    static std::string PrintConfigVersionNumber();
    // Forgets the manager and getter (a new run in one process).
    static void Reset();
};

// The configuration section, the module's interfaces and its builder.
void RegisterLiveVersionTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::LiveVersion
