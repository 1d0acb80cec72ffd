// The warning, once per run of the app, to a player still kept on the legacy Facebook identity
// (the detached account mode) that the login is going away, with the offer to move the progress
// to another account at once. A placement runnable runs it; it breaks the placement when it shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemComposer.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/accounts/screens/AuthenticationInterfaces.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/viewframework/IViewPresentation.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace placements {
class IPlacementRunnableRegistry;
}

namespace Fablewick::FacebookExpiringWarning {

namespace PAV = VantrelModules::PlatformAuthenticationViews;

class IMainView {
public:
    virtual ~IMainView() = default;
    virtual VantrelModules::ViewFramework::IView& FrameworkView() = 0;
    virtual engine::EventView<> CloseClickedEvent() = 0;
    virtual engine::EventView<> ChangeAccountClickedEvent() = 0;
    // Ends once either button was pressed. The view outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Initialize() = 0;
};

// "CloseButton" and "ChangeAccountButton" raise their events and end the wait.
class MainView final : public OmbrelUI::UIView, public IMainView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.FacebookExpiringWarningView";
    MainView();
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> CloseClickedEvent() override { return closeClicked; }
    engine::EventView<> ChangeAccountClickedEvent() override { return changeAccountClicked; }
    Fibers::Coroutine Initialize() override;
    void CloseClicked();
    void ChangeAccountClicked();

protected:
    void Awake() override;

private:
    engine::Event<> closeClicked;
    engine::Event<> changeAccountClicked;
    bool closeView = false;
};

class IAssetModelResources {
public:
    virtual ~IAssetModelResources() = default;
    // Null when the template is missing or lacks the view.
    virtual IMainView* CreateFacebookExpiringWarningView() = 0;
};

class AssetModelResources final : public IAssetModelResources {
public:
    static constexpr std::string_view kFacebookExpiringWarningView = "PlatformAuthentication/FacebookExpiringWarningView";
    IMainView* CreateFacebookExpiringWarningView() override;
};

class IMainViewController {
public:
    virtual ~IMainViewController() = default;
    // True in the result when the player chose to change account.
    [[nodiscard]] virtual Fibers::Coroutine Run(Fibers::EnumeratorResult<bool> result) = 0;
};

class MainViewController final : public IMainViewController {
public:
    MainViewController(std::shared_ptr<IAssetModelResources> resources, std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation)
        : resources(std::move(resources)), presentation(std::move(presentation)) {}
    // The controller outlives the coroutine (its flow holds it).
    Fibers::Coroutine Run(Fibers::EnumeratorResult<bool> result) override;

private:
    std::shared_ptr<IAssetModelResources> resources;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation;
    IMainView* view = nullptr;
};

class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<IMainViewController> CreateMainViewController() = 0;
};

class ViewControllerFactory final : public IViewControllerFactory {
public:
    ViewControllerFactory(std::shared_ptr<IAssetModelResources> resources, std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation)
        : resources(std::move(resources)), presentation(std::move(presentation)) {}
    std::shared_ptr<IMainViewController> CreateMainViewController() override { return std::make_shared<MainViewController>(resources, presentation); }

private:
    std::shared_ptr<IAssetModelResources> resources;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation;
};

class IShouldRunCondition {
public:
    virtual ~IShouldRunCondition() = default;
    virtual bool ShouldRun() = 0;
};

// Asks its conditions in order and answers no at the first no, without asking the rest.
class ShouldRunConditionComposite final : public IShouldRunCondition {
public:
    // A condition already registered is ignored.
    void RegisterCondition(std::shared_ptr<IShouldRunCondition> condition);
    bool ShouldRun() override;

private:
    std::vector<std::shared_ptr<IShouldRunCondition>> conditions;
};

// Yes the first time it is asked in a run, no ever after.
class AlreadySeenInSessionShouldRunCondition final : public IShouldRunCondition {
public:
    bool ShouldRun() override;

private:
    bool alreadySeenFlag = false;
};

class IsLoggedIntoFacebookShouldRunCondition final : public IShouldRunCondition {
public:
    explicit IsLoggedIntoFacebookShouldRunCondition(std::shared_ptr<PAV::IAuthenticationAccount> account) : account(std::move(account)) {}
    bool ShouldRun() override { return account->IsInDetachedMode(); }

private:
    std::shared_ptr<PAV::IAuthenticationAccount> account;
};

class IViewControllerFlow {
public:
    virtual ~IViewControllerFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(Fibers::EnumeratorResult<bool> breakFlow) = 0;
};

class ViewControllerFlow final : public IViewControllerFlow {
public:
    ViewControllerFlow(std::shared_ptr<IViewControllerFactory> viewControllerFactory, std::shared_ptr<IShouldRunCondition> condition,
                       std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory)
        : viewControllerFactory(std::move(viewControllerFactory)), condition(std::move(condition)),
          authenticationControllerFactory(std::move(authenticationControllerFactory)) {}
    Fibers::Coroutine Run(Fibers::EnumeratorResult<bool> breakFlow) override;

private:
    std::shared_ptr<IViewControllerFactory> viewControllerFactory;
    std::shared_ptr<IShouldRunCondition> condition;
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory;
};

class IViewControllerFlowFactory {
public:
    virtual ~IViewControllerFlowFactory() = default;
    virtual std::shared_ptr<IViewControllerFlow> CreateViewControllerFlow() = 0;
};

class ViewControllerFlowFactory final : public IViewControllerFlowFactory {
public:
    ViewControllerFlowFactory(std::shared_ptr<IViewControllerFactory> viewControllerFactory, std::shared_ptr<IShouldRunCondition> condition,
                              std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory)
        : viewControllerFactory(std::move(viewControllerFactory)), condition(std::move(condition)),
          authenticationControllerFactory(std::move(authenticationControllerFactory)) {}
    std::shared_ptr<IViewControllerFlow> CreateViewControllerFlow() override {
        return std::make_shared<ViewControllerFlow>(viewControllerFactory, condition, authenticationControllerFactory);
    }

private:
    std::shared_ptr<IViewControllerFactory> viewControllerFactory;
    std::shared_ptr<IShouldRunCondition> condition;
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory;
};

class PlacementRunnable final : public placements::IPlacementRunnableCanBreak {
public:
    static constexpr const char* kID = "FacebookExpiringWarning";
    explicit PlacementRunnable(std::shared_ptr<IViewControllerFlowFactory> flowFactory) : flowFactory(std::move(flowFactory)) {}
    std::string ID() const override { return kID; }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator, Fibers::EnumeratorResult<bool> breakFlow) override;

private:
    std::shared_ptr<IViewControllerFlowFactory> flowFactory;
};

// The already-seen condition first, then the detached-mode one: the first chance in a run uses
// the warning up, whether or not the player is detached then.
std::shared_ptr<ShouldRunConditionComposite> CreateShouldRunCondition(std::shared_ptr<PAV::IAuthenticationAccount> account);

// Does all its work in its constructor.
class FacebookExpiringWarningSystemComposer final : public VantrelModules::SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FacebookExpiringWarning.FacebookExpiringWarningSystemComposer";
    static void Describe(core::reflection::Registry& registry);
    // std::invalid_argument without one of its services.
    FacebookExpiringWarningSystemComposer(std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry,
                                          std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                          std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory,
                                          std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account,
                                          std::shared_ptr<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository> repository);
};

void RegisterFacebookExpiringWarningComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::FacebookExpiringWarning
