// The claim flow's builders: the module's own, which takes the waiting indicator and the hand-over
// of the prizes ready-made, and the game's, which makes them over the spinner and the inventory
// and registers the "EngagementRewards" placement runnable.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/rewards/engagement/ClaimFlow.h"
#include "game/rewards/engagement/EngagementRewardViews.h"

namespace core::reflection {
// Forward declarations are enough in this header, since these types appear only behind references
// and shared pointers; the source file that calls their methods needs the full definitions.
class Registry;
}
namespace economy {
class IInventoryManager;
}
namespace rewards {
class IVisualInventory;
}
namespace placements {
class IPlacementRunnableRegistry;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}

namespace VantrelModules::EngagementRewardsFlow {

// The build result of both builders: the module's Build creates it, and the game's returns that
// same object after registering its runnable.
struct EngagementRewardsFlowSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewardsFlow.EngagementRewardsFlowSystem";
    // Null until Build sets it. The placement runnable holds the same factory, so replacing this
    // pointer later would not change what the placement starts.
    std::shared_ptr<IEngagementRewardsFlowClaimFlowFactory> claimFlowFactory;
};

// Knows nothing of the spinner or the inventory: it sees them only through the two interfaces it
// is given, so the flow can be built over other implementations. The constructor throws
// std::invalid_argument when the analytics are null.
class EngagementRewardsFlowSystemBuilder : public Foundation::SystemBuilderFor<EngagementRewardsFlowSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewardsFlow.EngagementRewardsFlowSystemBuilder";
    // Without resources the views come from the templates under "EngagementRewards/".
    EngagementRewardsFlowSystemBuilder(std::shared_ptr<EngagementRewards::IEngagementRewards> engagementRewards,
                                       std::shared_ptr<Analytics::IAnalytics> analytics,
                                       std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation,
                                       std::shared_ptr<IEngagementRewardsFlowWaitForProgressViewController> waitForProgress,
                                       std::shared_ptr<IEngagementRewardsFlowRewardFlowProvider> rewardFlowProvider,
                                       std::shared_ptr<IAssetModelResources> resources = nullptr);
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    // The template for each build, with every part but the view controller factory, which Build
    // adds to its own copy.
    ClaimFlowParts parts_;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation_;
    // May be null; Build then makes default resources for that call and leaves this field null.
    std::shared_ptr<IAssetModelResources> resources_;
};

}  // namespace VantrelModules::EngagementRewardsFlow

namespace Fablewick::EngagementRewards {

// Implements no flow of its own: it adapts the game's services and delegates to the module's
// builder. Both derive from the builder base for the same system type, so either one yields an
// EngagementRewardsFlowSystem.
class EngagementRewardsFlowClientSystemBuilder
    : public VantrelModules::Foundation::SystemBuilderFor<VantrelModules::EngagementRewardsFlow::EngagementRewardsFlowSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.EngagementRewards.EngagementRewardsFlowClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    EngagementRewardsFlowClientSystemBuilder(std::shared_ptr<VantrelModules::EngagementRewards::IEngagementRewards> engagementRewards,
                                             std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                             std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                             std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner,
                                             std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry,
                                             std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                             std::shared_ptr<rewards::IVisualInventory> visualInventory);
    // Throws std::invalid_argument when the spinner, the placement registry, the inventory manager
    // or the analytics are null. Besides building, it changes the placement registry, so it is not
    // free of side effects.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    // The services are copied, not moved, into the parts during Build, so the builder keeps its
    // share of them until it is destroyed.
    std::shared_ptr<VantrelModules::EngagementRewards::IEngagementRewards> engagementRewards_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation_;
    std::shared_ptr<VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController> spinner_;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<rewards::IVisualInventory> visualInventory_;
};

}  // namespace Fablewick::EngagementRewards
