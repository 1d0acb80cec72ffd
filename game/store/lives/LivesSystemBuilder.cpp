/*
 * Assembles the lives module and describes it to the reflection registry. Build gathers the
 * injected services and two preference stores, creates the manager from them and returns it in a
 * LivesSystem together with the out-of-lives view. The manager it returns is still waiting for
 * boot completion. Describe and RegisterStoreLivesTypes supply the type information for the
 * system, its builder, and the interfaces and classes behind them.
 */
#include "game/store/lives/LivesSystemBuilder.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "game/store/lives/LivesManager.h"
#include "game/store/lives/NoMoreLivesOnScreen.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/prefs/SignedPrefString.h"

#include <stdexcept>

namespace Fablewick::Lives {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

std::shared_ptr<VantrelModules::Foundation::ISystem> LivesSystemBuilder::Build() {
    // Checked here because the factory is used below; LivesManager::Create checks the other
    // services and throws the same exception type.
    if (!configurationGetterFactory_) throw std::invalid_argument("LivesSystemBuilder needs the configuration getter factory");
    LivesManager::Services services;
    services.timeTracker = timeTracker_;
    services.config = configurationGetterFactory_->GetConfiguration<game::LivesConfig>();
    services.inventory = inventoryManager_;
    services.lifeCycle = applicationLifeCycleEvents_;
    services.unlimitedItemsAnalytics = unlimitedItemsAnalytics_;
    // The two stores differ only by key. Changing a key would leave the value saved under the old
    // one unread.
    services.maxLivesStore = std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("", LivesManager::kMaxLivesKey);
    services.recordStore = std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("", LivesManager::kRecordKey);
    auto system = std::make_shared<LivesSystem>();
    // The account is still null in these services, so the manager counts as logged out until
    // UseAccount is called.
    system->livesManager = LivesManager::Create(std::move(services));
    system->playFlowLivesManager = system->livesManager;
    system->noMoreLivesView = std::make_shared<NoMoreLivesOnScreen>();
    return system;
}

void LivesSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<LivesSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("livesManager", &LivesSystem::livesManager)
        .Field("playFlowLivesManager", &LivesSystem::playFlowLivesManager)
        .Field("noMoreLivesView", &LivesSystem::noMoreLivesView);
    VantrelModules::Foundation::RegisterSystemBuilder<LivesSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>, std::shared_ptr<economy::IInventoryManager>,
                     std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItemsAnalytics>>();
}

void RegisterStoreLivesTypes(core::reflection::Registry& registry) {
    registry.Interface<ILivesManager>().Implements<LevelPlaying::ILivesManager>();
    registry.Interface<ILivesAccount>();
    // Lists both interfaces, as the manager also answers for the external login state.
    registry.Class<LivesManager>().Implements<ILivesManager, game::IExternalAccountLoginState>();
    registry.Class<NoMoreLivesOnScreen>().Implements<LevelPlaying::INoMoreLivesView>();
    LivesSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::Lives
