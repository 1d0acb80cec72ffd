/*
 * Assembles the claim flow in two layers. The game's builder wraps the spinner and the inventory
 * in the interfaces the flow expects and passes them to the module's builder, which adds the
 * analytics reporter and the view controllers and returns a system holding the claim flow factory.
 * The game's builder then registers a placement runnable over that same factory, so placements and
 * users of the system start flows from one source.
 */
#include "game/rewards/engagement/EngagementRewardsFlowSystemBuilder.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/rewards/engagement/EngagementRewardsGame.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::EngagementRewardsFlow {

// Collects the parts that stay the same for each build. The view presentation and the resources
// are kept apart, because they only serve to make the view controller factory in Build.
EngagementRewardsFlowSystemBuilder::EngagementRewardsFlowSystemBuilder(
    std::shared_ptr<EngagementRewards::IEngagementRewards> engagementRewards, std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation,
    std::shared_ptr<IEngagementRewardsFlowWaitForProgressViewController> waitForProgress,
    std::shared_ptr<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider, std::shared_ptr<IAssetModelResources> resources)
    : viewPresentation_(std::move(viewPresentation)), resources_(std::move(resources)) {
    // Checked here because the reporter below is made from the analytics at once; the other
    // arguments are stored as they come.
    if (!analytics) throw std::invalid_argument("The engagement rewards' claim flow needs the analytics");
    parts_.engagementRewards = std::move(engagementRewards);
    parts_.waitForProgress = std::move(waitForProgress);
    parts_.rewardFlowProvider = std::move(rewardFlowProvider);
    parts_.analyticsReporter = std::make_shared<AnalyticsReporter>(std::move(analytics));
}

// Works on a copy of the parts, so moving them into the factory leaves the builder's own set
// intact. A further call gives a new system with new factories over the same services.
std::shared_ptr<Foundation::ISystem> EngagementRewardsFlowSystemBuilder::Build() {
    ClaimFlowParts parts = parts_;
    parts.viewControllerFactory =
        std::make_shared<ViewControllerFactory>(resources_ ? resources_ : std::make_shared<AssetModelResources>(), viewPresentation_);
    auto system = std::make_shared<EngagementRewardsFlowSystem>();
    system->claimFlowFactory = std::make_shared<ClaimFlowFactory>(std::move(parts));
    return system;
}

}  // namespace VantrelModules::EngagementRewardsFlow

namespace Fablewick::EngagementRewards {

namespace EF = VantrelModules::EngagementRewardsFlow;

// Only stores its arguments; the required ones are checked in Build, so constructing this builder
// with a null does not throw.
EngagementRewardsFlowClientSystemBuilder::EngagementRewardsFlowClientSystemBuilder(
    std::shared_ptr<VantrelModules::EngagementRewards::IEngagementRewards> engagementRewards,
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner,
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry, std::shared_ptr<economy::IInventoryManager> inventoryManager,
    std::shared_ptr<rewards::IVisualInventory> visualInventory)
    : engagementRewards_(std::move(engagementRewards)),
      analytics_(std::move(analytics)),
      viewPresentation_(std::move(viewPresentation)),
      spinner_(std::move(spinner)),
      placementRunnableRegistry_(std::move(placementRunnableRegistry)),
      inventoryManager_(std::move(inventoryManager)),
      visualInventory_(std::move(visualInventory)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> EngagementRewardsFlowClientSystemBuilder::Build() {
    // Checked before anything is made from them. The visual inventory is not part of the check and
    // is passed on as it is. Null analytics get past this line, but the module's builder throws
    // the same exception type for them further down.
    if (!spinner_ || !placementRunnableRegistry_ || !inventoryManager_)
        throw std::invalid_argument("The engagement rewards' claim flow needs the spinner, the placements and the inventory");
    auto waiting = std::make_shared<WaitForProgressViewController>(spinner_);
    auto transactions = std::make_shared<VantrelModules::Rewards::InventoryTransactionFactory>(inventoryManager_, visualInventory_);
    auto provider = std::make_shared<RewardFlowProvider>(std::move(transactions));
    // The cast is unchecked and relies on the module's Build creating exactly an
    // EngagementRewardsFlowSystem. If that type changes, this line has to change with it.
    auto system = std::static_pointer_cast<EF::EngagementRewardsFlowSystem>(
        EF::EngagementRewardsFlowSystemBuilder(engagementRewards_, analytics_, viewPresentation_, std::move(waiting), std::move(provider)).Build());
    // Registration comes last, so an exception from the steps above leaves no runnable behind in
    // the registry. The runnable shares ownership of the factory and doesn't need the system to
    // stay alive. Each call of Build registers another runnable.
    placementRunnableRegistry_->RegisterRunnable(std::make_shared<PlacementRunnable>(system->claimFlowFactory));
    return system;
}

void EngagementRewardsFlowClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<EF::IEngagementRewardsFlowClaimFlowFactory>();
    registry.Class<EF::ClaimFlowFactory>().Implements<EF::IEngagementRewardsFlowClaimFlowFactory>();
    registry.Class<EF::EngagementRewardsFlowSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("claimFlowFactory", &EF::EngagementRewardsFlowSystem::claimFlowFactory);
    // The types below repeat the constructor's parameters in their order; a change to the
    // constructor has to be made here as well.
    VantrelModules::Foundation::RegisterSystemBuilder<EngagementRewardsFlowClientSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::EngagementRewards::IEngagementRewards>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation>,
                     std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController>,
                     std::shared_ptr<placements::IPlacementRunnableRegistry>, std::shared_ptr<economy::IInventoryManager>,
                     std::shared_ptr<rewards::IVisualInventory>>();
}

}  // namespace Fablewick::EngagementRewards
