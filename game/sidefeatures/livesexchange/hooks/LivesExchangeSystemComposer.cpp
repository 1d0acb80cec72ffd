/*
 * Builds the lives exchange from the services it is given and describes its types to the
 * reflection registry. The constructor works in order of dependence: configuration and assets,
 * then the manager, the controllers, the flows factory and last the hook handlers. One manager and
 * one flows factory are shared by all of these, so each entry point sees the same inbox and
 * cooldowns. The client composer supplies the game's two reward flows as fields.
 */
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeSystemComposer.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/sidefeatures/livesexchange/flows/LivesExchangeFlows.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeRewardFlows.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "runtime/config/configuration/ConfigGetter.h"

#include <stdexcept>

namespace VantrelModules::LivesExchange {

// Four services are required and tested before anything is built. The configuration factory, the
// asset model and the placement registry may be absent and are handled below; the others are
// passed on without a check here.
LivesExchangeSystemComposer::LivesExchangeSystemComposer(LivesExchangeSystemServices services) {
    if (!services.viewPresentation || !services.userSettings || !services.livesManager || !services.inventory)
        throw std::invalid_argument("LivesExchangeSystemComposer needs the view presentation, the user settings, the lives and the inventory");
    std::shared_ptr<LivesExchangeConfig> config;
    if (services.configurationGetterFactory) config = services.configurationGetterFactory->GetConfiguration<LivesExchangeConfig>()->Get();
    // Reached both without a configuration factory and when the factory yields null, so the
    // manager and the controllers get a config object either way, at worst a default-made one.
    if (!config) config = std::make_shared<LivesExchangeConfig>();
    auto assetModel = services.assetModel ? services.assetModel : std::make_shared<AssetModel>();
    auto manager = std::make_shared<LivesExchangeManager>(
        LivesExchangeServices{services.userSettings, config, services.livesManager, services.inventory, services.tournament, services.clientError});
    manager_ = manager;
    // Set on the class rather than on an object, so a composer built later replaces the inventory
    // for every user of the extension.
    LivesExchangeRewardBubbleItemExtension::SetInventory(services.inventory);
    auto controllers = std::make_shared<LivesExchangeControllersFactory>(LivesExchangeControllerServices{
        assetModel, services.viewPresentation, config, manager, services.rewardFlow, services.inventory, services.displayHelper,
        services.quickRewardFlow, services.analytics});
    flows_ = LivesExchangeFlowsFactory::Create(controllers, manager, services.mainProgression);
    // Without a registry the tutorial is not offered at any placement, but the rest of the
    // exchange works the same.
    if (services.placementRunnableRegistry)
        services.placementRunnableRegistry->RegisterRunnable(std::make_shared<LivesExchangeTutorialPlacementRunnable>(flows_));
    // Runs before the handlers exist, so items merged by the time this returns are already in the
    // inbox when a handler first counts it.
    FacebookInboxDataRetriever(manager, services.appRequests).TryToMergeFacebookInboxDataToLivesExchangeInbox();
    // Each handler takes its own copy of these shared pointers. The inventory was tested at the
    // top, so the two handlers that insist on one do not throw here.
    const LivesExchangeHookServices hooks{flows_, manager, services.inventory};
    livesOverlayHandler_ = std::make_unique<LivesOverlayLifecycleHandler>(hooks);
    inboxButtonHandler_ = std::make_unique<MainMapInboxButtonLifecycleHandler>(hooks);
    noMoreLivesHandler_ = std::make_unique<NoMoreLivesViewLifecycleHandler>(hooks);
}

}  // namespace VantrelModules::LivesExchange

namespace Lindqvale::LivesExchangeClient {

namespace LE = VantrelModules::LivesExchange;

LivesExchangeClientSystemComposer::LivesExchangeClientSystemComposer()
    : rewardFlow(std::make_shared<LivesExchangeRewardFlow>()), quickRewardFlow(std::make_shared<LivesExchangeQuickRewardFlow>()) {}

// Binds each reward flow class to its interface and exposes the composer's two fields by name, so
// those strings must stay in step with whatever refers to them.
void LivesExchangeClientSystemComposer::Describe(core::reflection::Registry& registry) {
    registry.Interface<LE::ILivesExchangeRewardFlow>("VantrelModules.LivesExchange.ILivesExchangeRewardFlow");
    registry.Interface<LE::ILivesExchangeQuickRewardFlow>("VantrelModules.LivesExchange.ILivesExchangeQuickRewardFlow");
    registry.Class<LivesExchangeRewardFlow>("Lindqvale.LivesExchangeClient.LivesExchangeRewardFlow").Implements<LE::ILivesExchangeRewardFlow>();
    registry.Class<LivesExchangeQuickRewardFlow>("Lindqvale.LivesExchangeClient.LivesExchangeQuickRewardFlow")
        .Implements<LE::ILivesExchangeQuickRewardFlow>();
    registry.Class<LivesExchangeClientSystemComposer>()
        .Implements<VantrelModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("rewardFlow", &LivesExchangeClientSystemComposer::rewardFlow)
        .Field("quickRewardFlow", &LivesExchangeClientSystemComposer::quickRewardFlow);
    registry.Interface<LE::ILivesExchangeFlowsFactory>(LE::ILivesExchangeFlowsFactory::QualifiedName);
    registry.Class<LE::LivesExchangeFlowsFactory>("VantrelModules.LivesExchange.LivesExchangeFlowsFactory").Implements<LE::ILivesExchangeFlowsFactory>();
    LE::RegisterLivesExchangeTypes(registry);
}

}  // namespace Lindqvale::LivesExchangeClient
