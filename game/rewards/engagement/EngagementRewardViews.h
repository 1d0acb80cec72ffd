// The claim flow's three views: the claim, already-claimed and failed views made from their
// templates, the controller that shows one until the player closes it, and its factory.
#pragma once

#include <memory>
#include <string_view>

#include "game/rewards/engagement/ClaimFlow.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/viewframework/IViewPresentation.h"

namespace engine {
class ComponentRegistry;
}

namespace Fablewick::EngagementRewards {

// The view component of each template; its "Button" child closes it.
class EngagementRewardView final : public OmbrelUI::UIView, public VantrelModules::EngagementRewardsFlow::IEngagementRewardView {
public:
    static constexpr std::string_view ClassName = "EngagementRewards.EngagementRewardView";
    EngagementRewardView();
    bool IsReadyToClose() const override { return readyToClose_; }
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    // The close button's handler; the button's object and payload are not read.
    void CloseView(const OmbrelUI::UIEvent& event);

protected:
    void Awake() override;

private:
    bool readyToClose_ = false;
};

void RegisterEngagementRewardViewComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::EngagementRewards

namespace VantrelModules::EngagementRewardsFlow {

class IAssetModelResources {
public:
    virtual ~IAssetModelResources() = default;
    virtual IEngagementRewardView* CreateEngagementRewardsClaimView() = 0;
    virtual IEngagementRewardView* CreateEngagementRewardsAlreadyClaimedView() = 0;
    virtual IEngagementRewardView* CreateEngagementRewardsFailedView() = 0;
};

// New instances of the templates under "EngagementRewards/"; std::runtime_error naming the
// template when it is missing or carries no engagement reward view.
class AssetModelResources final : public IAssetModelResources {
public:
    static constexpr std::string_view kClaimView = "EngagementRewards/EngagementRewardsClaimView";
    static constexpr std::string_view kAlreadyClaimedView = "EngagementRewards/EngagementRewardsAlreadyClaimedView";
    static constexpr std::string_view kFailedView = "EngagementRewards/EngagementRewardsFailedView";
    IEngagementRewardView* CreateEngagementRewardsClaimView() override;
    IEngagementRewardView* CreateEngagementRewardsAlreadyClaimedView() override;
    IEngagementRewardView* CreateEngagementRewardsFailedView() override;
};

// Shows its view and checks once a frame, from the frame it was shown in, whether the player
// closed it; then closes and destroys it with its animation.
class ViewController final : public IViewController {
public:
    // std::invalid_argument without the presentation or the view.
    ViewController(std::shared_ptr<ViewFramework::IViewPresentation> presentation, IEngagementRewardView* view);
    Fibers::Coroutine ShowView() override;

private:
    static Fibers::Coroutine Show(std::shared_ptr<ViewFramework::IViewPresentation> presentation, IEngagementRewardView* view);
    std::shared_ptr<ViewFramework::IViewPresentation> presentation_;
    IEngagementRewardView* view_;
};

class ViewControllerFactory final : public IViewControllerFactory {
public:
    // std::invalid_argument without the resources or the presentation.
    ViewControllerFactory(std::shared_ptr<IAssetModelResources> resources, std::shared_ptr<ViewFramework::IViewPresentation> presentation);
    std::shared_ptr<IViewController> CreateClaimViewController() override;
    std::shared_ptr<IViewController> CreateAlreadyClaimedViewController() override;
    std::shared_ptr<IViewController> CreateFailedViewController() override;

private:
    std::shared_ptr<IAssetModelResources> resources_;
    std::shared_ptr<ViewFramework::IViewPresentation> presentation_;
};

}  // namespace VantrelModules::EngagementRewardsFlow
