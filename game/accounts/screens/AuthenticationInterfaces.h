// The authentication screens' contracts: the controller and its factory, the flows' view
// controllers, the views they drive, the offered account types and the one stored flag.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "services/accounts/Account.h"
#include "services/accounts/api/IAuthenticationController.h"
#include "ui/viewframework/IView.h"

namespace VantrelModules::PlatformAuthenticationViews {

using AccountModule::AuthenticationResult;
using AccountModule::AuthenticationType;
using AccountModule::IAuthenticationController;
using AccountModule::MigrateResult;
using Types = std::vector<std::string>;

// What the flows ask of the player's accounts.
// Port: filled by FacadeAuthenticationAccount (the account facade and the external account
// repository); stand-in: tests/game/accounts/screens/AuthenticationFakes.h.
class IAuthenticationAccount {
public:
    virtual ~IAuthenticationAccount() = default;
    virtual bool IsInDetachedMode() = 0;
    virtual bool IsUserLoggedIn() = 0;
    // In registration order.
    virtual Types GetRegisteredAccountTypes() = 0;
    virtual bool IsPlatformSupported(const std::string& type) = 0;
    virtual bool IsAccountTypeEnabled(const std::string& type) = 0;
    virtual bool IsLoggedInToPlatform(const std::string& type) = 0;
    // None without an external user; the user's account type otherwise ("" when it names none).
    virtual std::optional<std::string> GetExternalUserAccountType() = 0;
    // None without an external user or without an id.
    virtual std::optional<std::string> GetExternalUserId() = 0;
    // Each shows its own spinner; the account outlives the coroutines.
    [[nodiscard]] virtual Fibers::Coroutine DoLogin(std::string type, Fibers::EnumeratorResult<bool> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine DoMigrateAccount(std::string type, Fibers::EnumeratorResult<MigrateResult> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine SynchronizeProfile() = 0;
    [[nodiscard]] virtual Fibers::Coroutine DeleteUser(Fibers::EnumeratorResult<AccountModule::Models::DeleteUserResponse> result) = 0;
};

class IValidExternalAccountTypesGetter {
public:
    virtual ~IValidExternalAccountTypesGetter() = default;
    virtual Types Get() = 0;
};

class IPersistedAuthenticationInfo {
public:
    virtual ~IPersistedAuthenticationInfo() = default;
    virtual bool InfoViewHasBeenShown() = 0;
    virtual void SetInfoViewAsShown() = 0;
};

// --- views

class ILoginView {
public:
    virtual ~ILoginView() = default;
    // What the view presentation shows and destroys.
    virtual ViewFramework::IView& FrameworkView() = 0;
    virtual engine::EventView<const std::string&> ExternalAccountTypeLoginClicked() = 0;
    virtual engine::EventView<> CloseViewClicked() = 0;
    virtual engine::EventView<> InfoButtonClicked() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Initialize(Types validExternalAccounts) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateResult(AuthenticationResult result) = 0;
    virtual void ReadyForInput() = 0;
};

class ILogoutView {
public:
    virtual ~ILogoutView() = default;
    virtual engine::EventView<> LogoutClicked() = 0;
    virtual engine::EventView<> CloseViewClicked() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Initialize(std::string externalAccountType) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateResult(AuthenticationResult result) = 0;
    virtual void ReadyForInput() = 0;
    virtual void Close() = 0;
};

class ISwitchView {
public:
    virtual ~ISwitchView() = default;
    // What the view presentation shows and destroys.
    virtual ViewFramework::IView& FrameworkView() = 0;
    struct ViewData {
        Types validExternalAccounts;
        std::string currentlyLoggedAccount;
    };
    virtual engine::EventView<const std::string&> ExternalAccountTypeLoginClicked() = 0;
    virtual engine::EventView<> CloseViewClicked() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Initialize(ViewData viewData) = 0;
};

class IAssetModel;

class IInfoView {
public:
    virtual ~IInfoView() = default;
    virtual engine::EventView<> CloseViewClicked() = 0;
    virtual void Close() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Initialize(Types validExternalAccounts, std::shared_ptr<IAssetModel> assets) = 0;
};

class IAuthenticationResultView {
public:
    virtual ~IAuthenticationResultView() = default;
    virtual bool IsClosed() const = 0;
    virtual engine::EventView<> CloseViewClicked() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Show(AuthenticationResult result) = 0;
    virtual void Close() = 0;
};

class IAlreadyLoggedInToThisAccountTypeView {
public:
    virtual ~IAlreadyLoggedInToThisAccountTypeView() = default;
    // What the view presentation shows and destroys.
    virtual ViewFramework::IView& FrameworkView() = 0;
    struct ViewData {
        std::string accountType;
    };
    virtual engine::EventView<> CloseClickedEvent() = 0;
    virtual engine::EventView<> AcceptClickedEvent() = 0;
    virtual void Initialize(ViewData viewData) = 0;
};

class IPlatformButton {
public:
    virtual ~IPlatformButton() = default;
    virtual engine::EventView<IPlatformButton&> Clicked() = 0;
    virtual const std::string& ExternalAccountType() const = 0;
    virtual void Initialize(AuthenticationType type, const std::string& externalAccountType) = 0;
};

class IPlatformBenefitsComponent {
public:
    virtual ~IPlatformBenefitsComponent() = default;
    virtual const std::string& ExternalAccountType() const = 0;
    virtual void Initialize(const std::string& externalAccountType) = 0;
    virtual engine::GameObject* ComponentObject() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Animate() = 0;
};

// New views from their templates; each is null (with the error logged) when its template is
// missing or lacks the view.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual IAuthenticationResultView* CreateAuthenticationResultView() = 0;
    virtual IInfoView* CreateInfoView() = 0;
    virtual ILoginView* CreateLoginView() = 0;
    virtual ILogoutView* CreateLogoutView() = 0;
    virtual IPlatformBenefitsComponent* CreatePlatformBenefitsComponent() = 0;
    virtual IPlatformButton* CreatePlatformButton() = 0;
    virtual ISwitchView* CreateSwitchView() = 0;
    virtual IAlreadyLoggedInToThisAccountTypeView* CreateAlreadyLoggedInToThisAccountTypeView() = 0;
};

// The login and switch views come unshown (their flows show them); the others come shown.
class IAuthenticationViewFactory {
public:
    virtual ~IAuthenticationViewFactory() = default;
    virtual ILoginView* CreateLoginView() = 0;
    virtual ILogoutView* CreateLogoutView() = 0;
    virtual IInfoView* CreateInfoView() = 0;
    virtual IAuthenticationResultView* CreateAuthenticationResultView() = 0;
    virtual ISwitchView* CreateSwitchView() = 0;
};

// --- view controllers; each is used for one flow, and its caller holds it until the flow ends

class ILoginViewController {
public:
    virtual ~ILoginViewController() = default;
    virtual engine::EventView<const Types&> InfoViewSelected() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Login(Fibers::EnumeratorResult<AuthenticationResult> result) = 0;
};

class ILogoutViewController {
public:
    virtual ~ILogoutViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine Logout(Fibers::EnumeratorResult<AuthenticationResult> result) = 0;
};

class ISwitchViewController {
public:
    virtual ~ISwitchViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine ShowView(Fibers::EnumeratorResult<AuthenticationResult> result) = 0;
};

class IInfoViewController {
public:
    virtual ~IInfoViewController() = default;
    virtual engine::EventView<> Closed() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Show(Types validExternalAccounts) = 0;
};

class IAuthenticationResultViewController {
public:
    virtual ~IAuthenticationResultViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine Show(AuthenticationResult result) = 0;
};

class IAlreadyLoggedInToThisAccountTypeFlow {
public:
    struct Result {
        bool acceptClicked = false;
    };
    virtual ~IAlreadyLoggedInToThisAccountTypeFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::string accountType, Fibers::EnumeratorResult<Result> result) = 0;
};

// The full factory; the game's screens reach it under the account module's smaller face.
class IAuthenticationControllerFactory : public AccountModule::IAuthenticationControllerFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PlatformAuthenticationViews.IAuthenticationControllerFactory";
    virtual std::shared_ptr<ILoginViewController> CreateLoginViewController() = 0;
    virtual std::shared_ptr<ILogoutViewController> CreateLogoutViewController() = 0;
    virtual std::shared_ptr<IInfoViewController> CreateInfoViewController() = 0;
    virtual std::shared_ptr<IAuthenticationResultViewController> CreateAuthenticationResultViewController() = 0;
    virtual std::shared_ptr<ISwitchViewController> CreateSwitchViewController() = 0;
};

// The provider's shown name: "Google", "Apple", "Facebook"; none for any other type.
std::optional<std::string> ProviderName(std::string_view accountType);

}  // namespace VantrelModules::PlatformAuthenticationViews
