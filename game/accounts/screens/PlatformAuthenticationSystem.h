// The authentication screens' place in the start-up composition, and the menus' face of the
// controller factory (their flows report only whether the player signed in).
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/accounts/screens/AuthenticationInterfaces.h"
#include "game/screens/menus/MenuServices.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/viewframework/IViewPresentation.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PlatformAuthenticationViews {

// One factory under both of its faces.
struct PlatformAuthenticationSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PlatformAuthenticationViews.PlatformAuthenticationSystem";
    std::shared_ptr<IAuthenticationControllerFactory> authenticationControllerFactory;
    std::shared_ptr<AccountModule::IAuthenticationControllerFactory> accountAuthenticationControllerFactory;
};

class PlatformAuthenticationSystemBuilder final : public Foundation::SystemBuilderFor<PlatformAuthenticationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlatformAuthenticationViews.PlatformAuthenticationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    PlatformAuthenticationSystemBuilder(std::shared_ptr<AccountModule::IAccountFacade> account,
                                        std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository,
                                        std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                        std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation);
    // std::invalid_argument without the account, the repository or the view presentation.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<AccountModule::IAccountFacade> account;
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation;
};

// The menus' controllers over the factory: each holds the controller it wraps while its flow runs.
class MenuAuthenticationControllerFactory final : public menus::IAuthenticationControllerFactory {
public:
    // The base's own names hide the module's: these are qualified.
    explicit MenuAuthenticationControllerFactory(std::shared_ptr<PlatformAuthenticationViews::IAuthenticationControllerFactory> factory)
        : factory(std::move(factory)) {}
    std::shared_ptr<menus::IAuthenticationController> CreateAuthenticationController() override;
    std::shared_ptr<menus::ILoginViewController> CreateLoginViewController() override;

private:
    std::shared_ptr<PlatformAuthenticationViews::IAuthenticationControllerFactory> factory;
};

// The screens' types, then their components.
void RegisterPlatformAuthenticationTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PlatformAuthenticationViews
