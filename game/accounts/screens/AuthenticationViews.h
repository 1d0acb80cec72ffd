// The authentication screens made from the templates under data/Templates/PlatformAuthentication/:
// the game's login, switch and already-logged-in views, and the module's logout, information and
// result views with their extensions. All are passive: they build their buttons, report presses
// through events and close when their flow tells them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/accounts/screens/PlatformButtons.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UIGridLayout;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::PlatformAuthenticationViews {

inline constexpr std::string_view kPlatformButtonTemplate = "PlatformAuthentication/PlatformButton";

// A new provider button under `parent` on the parent's layer; null without its template.
PlatformButton* CreatePlatformButton(engine::GameObject& parent);

class ILogoutViewExtension {
public:
    virtual ~ILogoutViewExtension() = default;
    [[nodiscard]] virtual Fibers::Coroutine Initialize(std::string externalAccountType, PlatformButton& button) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateResult(AuthenticationResult result) = 0;
    virtual void ReadyForInput() = 0;
};

// "CloseButton" closes; one sign-out button for the current type.
class LogoutView final : public widgets::ExtensibleView<ILogoutViewExtension>, public ILogoutView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.LogoutView";
    LogoutView();
    engine::EventView<> LogoutClicked() override { return logoutClicked; }
    engine::EventView<> CloseViewClicked() override { return closeViewClicked; }
    Fibers::Coroutine Initialize(std::string externalAccountType) override;
    Fibers::Coroutine AnimateResult(AuthenticationResult result) override;
    void ReadyForInput() override;
    using UIView::Close;
    void Close() override { UIView::Close(std::any(0)); }
    PlatformButton* Button() const { return button.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<PlatformButton> button;
    engine::Event<> logoutClicked;
    engine::Event<> closeViewClicked;
    engine::Subscription buttonClicked;
};

// Places the sign-out button in front of the view.
class LogoutViewExtension final : public engine::Behaviour, public ILogoutViewExtension {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.LogoutViewExtension";
    Fibers::Coroutine Initialize(std::string externalAccountType, PlatformButton& button) override;
    Fibers::Coroutine AnimateResult(AuthenticationResult) override { co_return; }
    void ReadyForInput() override {}
};

class IInfoViewExtension {
public:
    virtual ~IInfoViewExtension() = default;
    [[nodiscard]] virtual Fibers::Coroutine Initialize(std::vector<IPlatformBenefitsComponent*> components) = 0;
};

// "CloseButton" closes once the rows have animated in; an optional "Skeleton" child animates.
class InfoView final : public widgets::ExtensibleView<IInfoViewExtension>, public IInfoView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.InfoView";
    InfoView();
    engine::Ref<effects::SkeletonAnimation> skeletonAnimation;
    bool canCloseView = false;
    engine::EventView<> CloseViewClicked() override { return closeViewClicked; }
    using UIView::Close;
    void Close() override { UIView::Close(std::any(0)); }
    Fibers::Coroutine Initialize(Types validExternalAccounts, std::shared_ptr<IAssetModel> assets) override;
    // The close button's handler.
    void CloseView();
    const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return rows; }

protected:
    void Awake() override;

private:
    engine::Event<> closeViewClicked;
    std::vector<engine::Ref<engine::GameObject>> rows;
};

// Lays the rows out in its "Grid" child, in order.
class InfoViewExtension final : public engine::Behaviour, public IInfoViewExtension {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.InfoViewExtension";
    engine::Ref<OmbrelUI::UIGridLayout> grid;
    Fibers::Coroutine Initialize(std::vector<IPlatformBenefitsComponent*> components) override;
};

class IAuthenticationResultViewExtension {
public:
    virtual ~IAuthenticationResultViewExtension() = default;
    [[nodiscard]] virtual Fibers::Coroutine Show(AuthenticationResult result) = 0;
};

// "Info" tells the outcome; "CloseButton" closes once it is told.
class AuthenticationResultView final : public widgets::ExtensibleView<IAuthenticationResultViewExtension>, public IAuthenticationResultView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.AuthenticationResultView";
    AuthenticationResultView();
    engine::Ref<OmbrelUI::UILabel> info;
    bool canClose = false;
    bool IsClosed() const override { return IsClosing(); }
    engine::EventView<> CloseViewClicked() override { return closeViewClicked; }
    Fibers::Coroutine Show(AuthenticationResult result) override;
    using UIView::Close;
    void Close() override { UIView::Close(std::any(0)); }
    void CloseView();

protected:
    void Awake() override;

private:
    engine::Event<> closeViewClicked;
};

// The sentence the result screen shows, translated and filled.
std::string ResultText(const AuthenticationResult& result);

}  // namespace VantrelModules::PlatformAuthenticationViews

namespace Fablewick::PlatformAuthenticationViews {

namespace PAV = VantrelModules::PlatformAuthenticationViews;

// "Grid" holds the provider buttons, "Disclaimer" shows with two or more; "CloseButton" and
// "InfoButton" raise their events.
class LoginView final : public OmbrelUI::UIView, public PAV::ILoginView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.LoginView";
    LoginView();
    engine::Ref<OmbrelUI::UIGridLayout> grid;
    engine::Ref<OmbrelUI::UILabel> disclaimerInfo;
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<const std::string&> ExternalAccountTypeLoginClicked() override { return loginClicked; }
    engine::EventView<> CloseViewClicked() override { return closeViewClicked; }
    engine::EventView<> InfoButtonClicked() override { return infoButtonClicked; }
    Fibers::Coroutine Initialize(PAV::Types validExternalAccounts) override;
    Fibers::Coroutine AnimateResult(PAV::AuthenticationResult) override;
    void ReadyForInput() override {}
    const std::vector<engine::Ref<PAV::PlatformButton>>& Buttons() const { return buttons; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<PAV::PlatformButton>> buttons;
    engine::Subscriptions clicks;
    engine::Event<const std::string&> loginClicked;
    engine::Event<> closeViewClicked;
    engine::Event<> infoButtonClicked;
};

// "Grid" holds a button for each offered type but the current one; "CloseButton" closes.
class SwitchView final : public OmbrelUI::UIView, public PAV::ISwitchView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.SwitchView";
    SwitchView();
    engine::Ref<OmbrelUI::UIGridLayout> grid;
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<const std::string&> ExternalAccountTypeLoginClicked() override { return loginClicked; }
    engine::EventView<> CloseViewClicked() override { return closeViewClicked; }
    Fibers::Coroutine Initialize(ViewData viewData) override;
    const std::vector<engine::Ref<PAV::PlatformButton>>& Buttons() const { return buttons; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<PAV::PlatformButton>> buttons;
    engine::Subscriptions clicks;
    engine::Event<const std::string&> loginClicked;
    engine::Event<> closeViewClicked;
};

// "Description" tells why; "CloseButton" and "AcceptButton" raise their events.
class AlreadyLoggedInToThisAccountTypeView final : public OmbrelUI::UIView, public PAV::IAlreadyLoggedInToThisAccountTypeView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.AlreadyLoggedInToThisAccountTypeView";
    static constexpr std::string_view kDescription =
        "The {0} account you want to use is already connected to Vantrel.\\nYou can try using a different one, or if you want to use the same {0} "
        "account, please contact user support.\\nPlease include the email address associated with the account you wish to use.";
    AlreadyLoggedInToThisAccountTypeView();
    engine::Ref<OmbrelUI::UILabel> description;
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> CloseClickedEvent() override { return closeClicked; }
    engine::EventView<> AcceptClickedEvent() override { return acceptClicked; }
    void Initialize(ViewData viewData) override;

protected:
    void Awake() override;

private:
    engine::Event<> closeClicked;
    engine::Event<> acceptClicked;
};

}  // namespace Fablewick::PlatformAuthenticationViews

namespace VantrelModules::PlatformAuthenticationViews {
// Every component of the screens, with their fields.
void RegisterAuthenticationViewComponents(engine::ComponentRegistry& registry);
}  // namespace VantrelModules::PlatformAuthenticationViews
