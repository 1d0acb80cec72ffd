// The lives module's builder: the lives manager over the time tracker, the "LivesConfig" section,
// the inventory, the life-cycle events and the unlimited-items analytics, with its raised maximum
// and its first-login record in signed stored preferences. The account is not a build result: the
// boot attaches it once the account notifier exists, before boot completes.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/store/lives/ILivesManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::TimeTracking {
class ITimeTracker;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::PuzzleGame::Inventory {
class IUnlimitedItemsAnalytics;
}
namespace economy {
class IInventoryManager;
}

namespace Fablewick::Lives {

struct LivesSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.LivesSystem";
    std::shared_ptr<ILivesManager> livesManager;
    // The same manager under the play flow's port, so the composition names who offers it.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILivesManager> playFlowLivesManager;
    // The out-of-lives view of the store's screens.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::INoMoreLivesView> noMoreLivesView;
};

class LivesSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LivesSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Lives.LivesSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    LivesSystemBuilder(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                       std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                       std::shared_ptr<economy::IInventoryManager> inventoryManager,
                       std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                       std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItemsAnalytics> unlimitedItemsAnalytics)
        : timeTracker_(std::move(timeTracker)),
          configurationGetterFactory_(std::move(configurationGetterFactory)),
          inventoryManager_(std::move(inventoryManager)),
          applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)),
          unlimitedItemsAnalytics_(std::move(unlimitedItemsAnalytics)) {}
    // std::invalid_argument when any of them is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
    std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItemsAnalytics> unlimitedItemsAnalytics_;
};

// The lives interfaces and classes, the system and its builder.
void RegisterStoreLivesTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Lives
