// Puts the lives exchange together once at start-up: the model over the section read once, the
// screens' factories, the tutorial's placement, the drain of the stored app requests (before any
// screen can open) and the three hooks. The client composer of the automatic composition supplies
// the two reward presentations as build results.
#pragma once

#include "core/bootstrap/ISystemComposer.h"
#include "core/reflection/fwd.h"
#include "game/sidefeatures/livesexchange/flows/LivesExchangeControllers.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeHooks.h"
#include "game/sidefeatures/livesexchange/model/AppRequests.h"
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::ViewFramework {
class IViewPresentation;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace placements {
class IPlacementRunnableRegistry;
}

namespace VantrelModules::LivesExchange {

class ILivesExchangeFlowsFactory;

struct LivesExchangeSystemServices {
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ILivesExchangeRewardFlow> rewardFlow;
    std::shared_ptr<ILivesExchangeQuickRewardFlow> quickRewardFlow;
    std::shared_ptr<ILivesExchangeTournament> tournament;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
    // The stored app requests; none: the game's signed preference.
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<FacebookAppRequests::StoredAppRequests>> appRequests;
    // The asset model; none: the shipped templates.
    std::shared_ptr<IAssetModel> assetModel;
    std::function<void(const std::string&, const std::string&)> clientError;
};

class LivesExchangeSystemComposer {
public:
    // std::invalid_argument without the view presentation, the settings store, the lives or the inventory.
    explicit LivesExchangeSystemComposer(LivesExchangeSystemServices services);

    const std::shared_ptr<ILivesExchangeManager>& Manager() const { return manager_; }
    const std::shared_ptr<ILivesExchangeFlowsFactory>& Flows() const { return flows_; }

private:
    std::shared_ptr<ILivesExchangeManager> manager_;
    std::shared_ptr<ILivesExchangeFlowsFactory> flows_;
    std::unique_ptr<LivesOverlayLifecycleHandler> livesOverlayHandler_;
    std::unique_ptr<MainMapInboxButtonLifecycleHandler> inboxButtonHandler_;
    std::unique_ptr<NoMoreLivesViewLifecycleHandler> noMoreLivesHandler_;
};

}  // namespace VantrelModules::LivesExchange

namespace Lindqvale::LivesExchangeClient {

class LivesExchangeClientSystemComposer final : public VantrelModules::SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "Lindqvale.LivesExchangeClient.LivesExchangeClientSystemComposer";
    static void Describe(core::reflection::Registry& registry);
    LivesExchangeClientSystemComposer();

    std::shared_ptr<VantrelModules::LivesExchange::ILivesExchangeRewardFlow> rewardFlow;
    std::shared_ptr<VantrelModules::LivesExchange::ILivesExchangeQuickRewardFlow> quickRewardFlow;
};

}  // namespace Lindqvale::LivesExchangeClient
