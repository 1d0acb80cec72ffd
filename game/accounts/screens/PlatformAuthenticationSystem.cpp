/*
 * Builds the objects behind the authentication screens and publishes their factory through one
 * system, and adapts the same kind of factory for the menus. Build creates one set of shared
 * helpers and passes them to a single controller factory, which the system exposes under two
 * interfaces. The menu adapters wrap the controllers that factory makes, wait for the inner
 * coroutine and reduce its AuthenticationResult to a bool. Describe tells the reflection registry
 * about the interfaces, the system's fields and the builder's constructor.
 */
#include "game/accounts/screens/PlatformAuthenticationSystem.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/accounts/screens/AssetModel.h"
#include "game/accounts/screens/AuthenticationControllers.h"

namespace VantrelModules::PlatformAuthenticationViews {

// Only stores the services. Missing ones are reported by Build, so constructing the builder does
// not throw for them.
PlatformAuthenticationSystemBuilder::PlatformAuthenticationSystemBuilder(
    std::shared_ptr<AccountModule::IAccountFacade> account, std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository,
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<ViewFramework::IViewPresentation> viewPresentation)
    : account(std::move(account)), repository(std::move(repository)), viewManager(std::move(viewManager)), viewPresentation(std::move(viewPresentation)) {}

std::shared_ptr<Foundation::ISystem> PlatformAuthenticationSystemBuilder::Build() {
    // Checked before anything is created, so a failed Build leaves no half-made system behind.
    if (!account || !repository || !viewPresentation)
        throw std::invalid_argument("The authentication screens need the account, the external account repository and the view presentation");
    // The members are copied rather than moved from here on, so another Build would still find
    // them and would produce a separate set of objects.
    auto assets = std::make_shared<AssetModel>();
    auto info = std::make_shared<PersistedAuthenticationInfo>();
    auto views = std::make_shared<AuthenticationViewFactory>(assets, viewManager);
    // Joins the facade and the repository into the one account object that both the type getter
    // and the controller factory use.
    auto flowsAccount = std::make_shared<FacadeAuthenticationAccount>(account, repository);
    auto getter = std::make_shared<ValidExternalAccountTypesGetter>(flowsAccount);
    auto alreadyLoggedIn = std::make_shared<AlreadyLoggedInToThisAccountTypeFlow>(viewPresentation, assets);
    auto factory = std::make_shared<AuthenticationControllerFactory>(flowsAccount, views, info, assets, viewPresentation, getter, alreadyLoggedIn);
    auto system = std::make_shared<PlatformAuthenticationSystem>();
    // Both fields point to the same factory. The screens' factory interface extends the account
    // module's, so users of either one get controllers built on the same shared objects.
    system->authenticationControllerFactory = factory;
    system->accountAuthenticationControllerFactory = factory;
    return system;
}

namespace {

// Gives the menus a plain yes or no, so they need not know AuthenticationResult.
class MenuAuthenticationController final : public menus::IAuthenticationController {
public:
    explicit MenuAuthenticationController(std::shared_ptr<AccountModule::IAuthenticationController> controller) : controller(std::move(controller)) {}
    Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<bool> succeeded) override {
        // Kept in the coroutine's frame so that the inner controller survives even if this adapter
        // is released while the coroutine is suspended.
        std::shared_ptr<AccountModule::IAuthenticationController> held = controller;
        Fibers::EnumeratorResult<AuthenticationResult> result;
        Fibers::Coroutine authenticate = held->AuthenticateBasedOnLoginState(result);
        co_yield std::move(authenticate);
        // Valid only after the yield above, when the inner coroutine has run to its end. Just the
        // Succeeded flag is passed on; if this coroutine is stopped while waiting, succeeded is
        // not set here.
        succeeded.Set(result.value().Succeeded);
    }

private:
    std::shared_ptr<AccountModule::IAuthenticationController> controller;
};

// The same adaptation for the login screen, with the same rules for the held controller and for
// when the result may be read.
class MenuLoginViewController final : public menus::ILoginViewController {
public:
    explicit MenuLoginViewController(std::shared_ptr<PlatformAuthenticationViews::ILoginViewController> controller) : controller(std::move(controller)) {}
    Fibers::Coroutine Login(Fibers::EnumeratorResult<bool> succeeded) override {
        std::shared_ptr<PlatformAuthenticationViews::ILoginViewController> held = controller;
        Fibers::EnumeratorResult<AuthenticationResult> result;
        Fibers::Coroutine login = held->Login(result);
        co_yield std::move(login);
        succeeded.Set(result.value().Succeeded);
    }

private:
    std::shared_ptr<PlatformAuthenticationViews::ILoginViewController> controller;
};

}  // namespace

std::shared_ptr<menus::IAuthenticationController> MenuAuthenticationControllerFactory::CreateAuthenticationController() {
    // Each call wraps a controller newly requested from the factory, so the adapter itself keeps
    // nothing between calls.
    return std::make_shared<MenuAuthenticationController>(factory->CreateAuthenticationController());
}

std::shared_ptr<menus::ILoginViewController> MenuAuthenticationControllerFactory::CreateLoginViewController() {
    return std::make_shared<MenuLoginViewController>(factory->CreateLoginViewController());
}

void PlatformAuthenticationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<AccountModule::IAuthenticationControllerFactory>(AccountModule::IAuthenticationControllerFactory::QualifiedName);
    registry.Interface<IAuthenticationControllerFactory>(IAuthenticationControllerFactory::QualifiedName)
        .Implements<AccountModule::IAuthenticationControllerFactory>();
    // Both interfaces are listed, matching the two types under which the system exposes this
    // factory.
    registry.Class<AuthenticationControllerFactory>("VantrelModules.PlatformAuthenticationViews.AuthenticationControllerFactory")
        .Implements<IAuthenticationControllerFactory>()
        .Implements<AccountModule::IAuthenticationControllerFactory>();
    // The registered field names repeat the member names as strings, so renaming a member means
    // changing its string too.
    registry.Class<PlatformAuthenticationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("authenticationControllerFactory", &PlatformAuthenticationSystem::authenticationControllerFactory)
        .Field("accountAuthenticationControllerFactory", &PlatformAuthenticationSystem::accountAuthenticationControllerFactory);
    // The types must follow the order of the builder's constructor parameters.
    Foundation::RegisterSystemBuilder<PlatformAuthenticationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<AccountModule::IAccountFacade>, std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository>,
                     std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<ViewFramework::IViewPresentation>>();
}

void RegisterPlatformAuthenticationTypes(core::reflection::Registry& registry) { PlatformAuthenticationSystemBuilder::Describe(registry); }

}  // namespace VantrelModules::PlatformAuthenticationViews
