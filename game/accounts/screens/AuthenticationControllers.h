// The authentication screens' control layer: the controller that picks login, logout or switch
// from the account's state, the three flows, the information, result and already-logged-in
// screens' controllers, the offered account types, the stored flag, and the factory of them all.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "game/accounts/screens/AuthenticationInterfaces.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/viewframework/IViewPresentation.h"

namespace VantrelModules::PlatformAuthenticationViews {

using ViewFramework::IViewPresentation;

// The facade and the repository as the flows ask them.
class FacadeAuthenticationAccount final : public IAuthenticationAccount {
public:
    // std::invalid_argument without either.
    FacadeAuthenticationAccount(std::shared_ptr<AccountModule::IAccountFacade> account,
                                std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository);
    bool IsInDetachedMode() override { return account->IsInDetachedMode(); }
    bool IsUserLoggedIn() override { return account->IsUserLoggedIn(); }
    // Defined out of line like the other members that need more than one forwarded call. The
    // returned vector belongs to the caller, so changing it does not touch the registration.
    Types GetRegisteredAccountTypes() override;
    bool IsPlatformSupported(const std::string& type) override { return account->IsPlatformSupported(type); }
    bool IsAccountTypeEnabled(const std::string& type) override { return account->IsAccountTypeEnabled(type); }
    bool IsLoggedInToPlatform(const std::string& type) override { return account->IsLoggedInToPlatform(type); }
    std::optional<std::string> GetExternalUserAccountType() override;
    // Two different cases end as none: no external user at all, or a user whose own Id is empty,
    // since Id is itself optional. A user with Id "42" gives "42". Callers therefore can't tell
    // from this alone whether a user exists; GetExternalUserAccountType tells them, as it gives ""
    // rather than none for a user without a type.
    std::optional<std::string> GetExternalUserId() override {
        std::optional<AccountModule::ExternalUser> user = account->GetExternalUser();
        return user ? user->Id : std::nullopt;
    }
    // The type is taken by value because a coroutine can suspend and resume after the caller's
    // argument is gone; a reference here could dangle. Keep it so in every coroutine of these
    // classes that takes a string or a list.
    Fibers::Coroutine DoLogin(std::string type, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoMigrateAccount(std::string type, Fibers::EnumeratorResult<MigrateResult> result) override;
    Fibers::Coroutine SynchronizeProfile() override;
    // Not a coroutine itself: it hands back the facade's own, which writes straight into the
    // caller's result, so no extra frame sits between the two.
    Fibers::Coroutine DeleteUser(Fibers::EnumeratorResult<AccountModule::Models::DeleteUserResponse> result) override {
        return account->DeleteUser(result);
    }

private:
    // The constructor refuses null for both pointers, which is why the inline methods above
    // dereference this one without a check.
    std::shared_ptr<AccountModule::IAccountFacade> account;
    std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository;
};

// The registered types, in order, that the platform supports and live-ops has enabled.
class ValidExternalAccountTypesGetter final : public IValidExternalAccountTypesGetter {
public:
    // Inside the initializer the name in brackets is the parameter, which hides the member, so the
    // pointer is moved from the argument.
    explicit ValidExternalAccountTypesGetter(std::shared_ptr<IAuthenticationAccount> account) : account(std::move(account)) {}
    // With registered types A, B and C, and B unsupported or disabled, the result is A, C. It can
    // be empty, and it is a fresh list that the caller owns.
    Types Get() override;

private:
    std::shared_ptr<IAuthenticationAccount> account;
};

// The unsigned stored boolean "AuthenticationInfoViewWasShown", false until set.
class PersistedAuthenticationInfo final : public IPersistedAuthenticationInfo {
public:
    // The name under which the flag is stored on the device. A changed key reads as unset, so
    // players who have already seen the information screen would count as new to it.
    static constexpr std::string_view kKey = "AuthenticationInfoViewWasShown";
    bool InfoViewHasBeenShown() override;
    void SetInfoViewAsShown() override;
};

// Login and switch views pass straight through from the asset model and stay unshown, because
// their flows hand them to the view presentation. The other three have bodies of their own, since
// they must come back already shown.
class AuthenticationViewFactory final : public IAuthenticationViewFactory {
public:
    // A null view manager leaves the shown views to the caller (tests).
    AuthenticationViewFactory(std::shared_ptr<IAssetModel> assets, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager)
        : assets(std::move(assets)), viewManager(std::move(viewManager)) {}
    // Null from the asset model, for a missing or unfit template, reaches the caller unchanged, so
    // the flow has to check before using the view.
    ILoginView* CreateLoginView() override { return assets->CreateLoginView(); }
    ILogoutView* CreateLogoutView() override;
    IInfoView* CreateInfoView() override;
    IAuthenticationResultView* CreateAuthenticationResultView() override;
    ISwitchView* CreateSwitchView() override { return assets->CreateSwitchView(); }

private:
    std::shared_ptr<IAssetModel> assets;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
};

class AuthenticationController final : public IAuthenticationController {
public:
    // The factory is kept as a plain reference, so it must outlive this controller and any fiber
    // still running its coroutine.
    AuthenticationController(std::shared_ptr<IAuthenticationAccount> account, IAuthenticationControllerFactory& factory);
    Fibers::Coroutine AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<AuthenticationResult> result) override;
    // The information screen opened from the login screen's info button, beside the login flow.
    const Fibers::Fiber& InfoFiber() const { return infoFiber; }

private:
    // The list arrives by reference from the login controller's event, while
    // IInfoViewController::Show takes its own copy, so the information screen does not depend on
    // the event's argument staying alive.
    void OnInfoViewSelected(const Types& types);
    std::shared_ptr<IAuthenticationAccount> account;
    IAuthenticationControllerFactory& factory;
    Fibers::Fiber infoFiber;
    // Held as a member because the information screen runs in its own fiber: a local pointer would
    // end with the handler while Show is still suspended.
    std::shared_ptr<IInfoViewController> infoController;
    // Declared last, so it is destroyed first, before the controller and the fiber that its
    // handler works with.
    engine::Subscription infoSelected;
};

// Runs one login attempt. The information button is not handled as a result of the flow: it goes
// out through InfoViewSelected with the account types, and the listener opens that screen while
// the login goes on.
class LoginViewController final : public ILoginViewController {
public:
    LoginViewController(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                        std::shared_ptr<IPersistedAuthenticationInfo> info, IAuthenticationControllerFactory& factory,
                        std::shared_ptr<IViewPresentation> presentation, std::shared_ptr<IValidExternalAccountTypesGetter> getter);
    engine::EventView<const Types&> InfoViewSelected() override { return infoViewSelected; }
    Fibers::Coroutine Login(Fibers::EnumeratorResult<AuthenticationResult> result) override;

private:
    std::shared_ptr<IAuthenticationAccount> account;
    std::shared_ptr<IAuthenticationViewFactory> views;
    std::shared_ptr<IPersistedAuthenticationInfo> info;
    IAuthenticationControllerFactory& factory;
    std::shared_ptr<IViewPresentation> presentation;
    std::shared_ptr<IValidExternalAccountTypesGetter> getter;
    engine::Event<const Types&> infoViewSelected;
};

// Needs no view presentation, unlike login and switch: the logout view comes shown from the
// factory and has its own Close.
class LogoutViewController final : public ILogoutViewController {
public:
    LogoutViewController(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                         IAuthenticationControllerFactory& factory);
    Fibers::Coroutine Logout(Fibers::EnumeratorResult<AuthenticationResult> result) override;

private:
    std::shared_ptr<IAuthenticationAccount> account;
    std::shared_ptr<IAuthenticationViewFactory> views;
    IAuthenticationControllerFactory& factory;
};

class SwitchViewController final : public ISwitchViewController {
public:
    SwitchViewController(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                         IAuthenticationControllerFactory& factory, std::shared_ptr<IViewPresentation> presentation,
                         std::shared_ptr<IValidExternalAccountTypesGetter> getter, std::shared_ptr<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedIn);
    Fibers::Coroutine ShowView(Fibers::EnumeratorResult<AuthenticationResult> result) override;

private:
    std::shared_ptr<IAuthenticationAccount> account;
    std::shared_ptr<IAuthenticationViewFactory> views;
    IAuthenticationControllerFactory& factory;
    std::shared_ptr<IViewPresentation> presentation;
    std::shared_ptr<IValidExternalAccountTypesGetter> getter;
    // Asked for a yes or no when the account type is already logged in; its Result starts with
    // acceptClicked false, so only an explicit accept turns it true.
    std::shared_ptr<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedIn;
};

class InfoViewController final : public IInfoViewController {
public:
    InfoViewController(std::shared_ptr<IAuthenticationViewFactory> views, std::shared_ptr<IAssetModel> assets)
        : views(std::move(views)), assets(std::move(assets)) {}
    engine::EventView<> Closed() override { return closed; }
    Fibers::Coroutine Show(Types validExternalAccounts) override;

private:
    std::shared_ptr<IAuthenticationViewFactory> views;
    // Passed on to the information view, whose Initialize takes the asset model along with the
    // account types.
    std::shared_ptr<IAssetModel> assets;
    engine::Event<> closed;
};

class AuthenticationResultViewController final : public IAuthenticationResultViewController {
public:
    explicit AuthenticationResultViewController(std::shared_ptr<IAuthenticationViewFactory> views) : views(std::move(views)) {}
    Fibers::Coroutine Show(AuthenticationResult result) override;

private:
    std::shared_ptr<IAuthenticationViewFactory> views;
};

// Holds the state of one showing of the notice: the view, its object and whether it has closed.
// ShowView comes first; when it returns false there is no view to wait for.
class AlreadyLoggedInToThisAccountTypeViewController {
public:
    AlreadyLoggedInToThisAccountTypeViewController(std::shared_ptr<IViewPresentation> presentation, std::shared_ptr<IAssetModel> assets)
        : presentation(std::move(presentation)), assets(std::move(assets)) {}
    engine::EventView<> AcceptClickedEvent() { return acceptClicked; }
    // False when the view could not be made.
    bool ShowView(const std::string& accountType);
    Fibers::Coroutine WaitForViewToClose();
    void CloseView();

private:
    std::shared_ptr<IViewPresentation> presentation;
    std::shared_ptr<IAssetModel> assets;
    // Null until a view has been made, and not owned through this pointer.
    IAlreadyLoggedInToThisAccountTypeView* view = nullptr;
    engine::Ref<engine::GameObject> viewObject;
    bool closed = false;
    // The controller's own event rather than the view's, so a listener can subscribe before
    // ShowView has made any view.
    engine::Event<> acceptClicked;
    engine::Subscriptions subscriptions;
};

// Keeps only the shared collaborators and no state of a run, which lets one instance serve
// successive switch controllers. What belongs to a single showing should stay out of its members.
class AlreadyLoggedInToThisAccountTypeFlow final : public IAlreadyLoggedInToThisAccountTypeFlow {
public:
    AlreadyLoggedInToThisAccountTypeFlow(std::shared_ptr<IViewPresentation> presentation, std::shared_ptr<IAssetModel> assets)
        : presentation(std::move(presentation)), assets(std::move(assets)) {}
    Fibers::Coroutine Run(std::string accountType, Fibers::EnumeratorResult<Result> result) override;

private:
    std::shared_ptr<IViewPresentation> presentation;
    std::shared_ptr<IAssetModel> assets;
};

// Holds the collaborators once and shares them among the controllers it makes. Several of those
// keep a reference back to it to create their follow-up screens, so it must outlive them all.
class AuthenticationControllerFactory final : public IAuthenticationControllerFactory {
public:
    AuthenticationControllerFactory(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                                    std::shared_ptr<IPersistedAuthenticationInfo> info, std::shared_ptr<IAssetModel> assets,
                                    std::shared_ptr<IViewPresentation> presentation, std::shared_ptr<IValidExternalAccountTypesGetter> getter,
                                    std::shared_ptr<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedIn);
    // The one method that comes from the account module's smaller interface; the rest belong to
    // the full factory that the flows use among themselves.
    std::shared_ptr<IAuthenticationController> CreateAuthenticationController() override;
    std::shared_ptr<ILoginViewController> CreateLoginViewController() override;
    std::shared_ptr<ILogoutViewController> CreateLogoutViewController() override;
    std::shared_ptr<IInfoViewController> CreateInfoViewController() override;
    std::shared_ptr<IAuthenticationResultViewController> CreateAuthenticationResultViewController() override;
    std::shared_ptr<ISwitchViewController> CreateSwitchViewController() override;

private:
    std::shared_ptr<IAuthenticationAccount> account;
    std::shared_ptr<IAuthenticationViewFactory> views;
    std::shared_ptr<IPersistedAuthenticationInfo> info;
    std::shared_ptr<IAssetModel> assets;
    std::shared_ptr<IViewPresentation> presentation;
    std::shared_ptr<IValidExternalAccountTypesGetter> getter;
    std::shared_ptr<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedIn;
};

}  // namespace VantrelModules::PlatformAuthenticationViews
