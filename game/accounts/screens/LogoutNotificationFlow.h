// Telling the player, once per run, that they were signed out without asking: the game web service
// refused their authentication (they switched provider on another device), or the platform ended
// the sign-in. The notice offers to sign in again; a placement runnable runs it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemComposer.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/accounts/screens/AuthenticationInterfaces.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "services/accounts/LogoutNotification.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/viewframework/IViewPresentation.h"

namespace core::reflection {
// This type and the ones declared ahead below it appear in this header only through references,
// smart pointers or Ref, so their full headers are needed only in the .cpp.
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}
namespace placements {
class IPlacementRunnableRegistry;
}

namespace Fablewick::PlatformAuthenticationViews {

namespace PAV = VantrelModules::PlatformAuthenticationViews;
using LogoutType = Code::Account::LogoutNotificationDTO::LogoutType;

// What the controller needs from either notice view, so that it can treat both alike. The create
// functions return it as a raw pointer that the controller does not delete; the view is destroyed
// through the presentation. Initialize is called once per view, before it is shown.
class ILogoutNotificationView {
public:
    struct ViewData {
        // The QRV view turns this into a provider name for its text; the native view ignores it.
        std::string accountType;
    };
    virtual ~ILogoutNotificationView() = default;
    // The same view, seen as the type the presentation accepts. It is needed because this
    // interface does not itself derive from IView.
    virtual VantrelModules::ViewFramework::IView& FrameworkView() = 0;
    virtual engine::EventView<> ConfirmClickedEvent() = 0;
    virtual engine::EventView<> CloseClickedEvent() = 0;
    virtual void Initialize(ViewData viewData) = 0;
};

// "ConfirmButton" and "CloseButton" raise the two events.
class LogoutNotificationViewBase : public OmbrelUI::UIView, public ILogoutNotificationView {
public:
    LogoutNotificationViewBase();
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> ConfirmClickedEvent() override { return confirmClicked; }
    engine::EventView<> CloseClickedEvent() override { return closeClicked; }

protected:
    // An override must call this one, or the two buttons stay unbound and the notice cannot be
    // answered.
    void Awake() override;

private:
    // Raised by the message handlers that the constructor installs, not by the buttons directly.
    engine::Event<> confirmClicked;
    engine::Event<> closeClicked;
};

// "Description" names the provider the player was signed out from.
class LogoutFromQRVNotificationView final : public LogoutNotificationViewBase {
public:
    // The component is registered under this name. It differs from the template name in
    // LogoutNotificationAssetModelResources only by a dot in place of the slash, so the two are
    // easily confused.
    static constexpr std::string_view ClassName = "PlatformAuthentication.LogoutFromQRVNotificationView";
    // Translated receives this whole text, and {0} is replaced only afterwards. A translation must
    // therefore keep {0} for the provider to appear in it.
    static constexpr std::string_view kDescription =
        "You have switched to a different provider in another device, you have been signed out from {0}.\n\n Do you want to sign-in into a different provider?";
    // Looked up in Awake and written in Initialize, so Awake has to come first.
    engine::Ref<OmbrelUI::UILabel> description;
    void Initialize(ViewData viewData) override;

protected:
    void Awake() override;
};

// Its texts are in its template.
class LogoutNativelyNotificationView final : public LogoutNotificationViewBase {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.LogoutNativelyNotificationView";
    // There is nothing to fill in, since this notice does not name the provider. The account type
    // still matters to the flow, which passes it to DoLogin after a confirmation.
    void Initialize(ViewData) override {}
};

// Null when the template is missing or lacks the view.
class ILogoutNotificationAssetModelResources {
public:
    virtual ~ILogoutNotificationAssetModelResources() = default;
    virtual ILogoutNotificationView* CreateLogoutNativelyNotificationView() = 0;
    virtual ILogoutNotificationView* CreateLogoutFromQRVNotificationView() = 0;
};

// Holds no state, so one instance can serve all the controllers the factory makes. Each call
// instantiates another view from its template.
class LogoutNotificationAssetModelResources final : public ILogoutNotificationAssetModelResources {
public:
    // Template names, each passed to InstantiateFromTemplate together with the interface expected
    // on the result.
    static constexpr std::string_view kLogoutNativelyNotificationView = "PlatformAuthentication/LogoutNativelyNotificationView";
    static constexpr std::string_view kLogoutFromQRVNotificationView = "PlatformAuthentication/LogoutFromQRVNotificationView";
    ILogoutNotificationView* CreateLogoutNativelyNotificationView() override;
    ILogoutNotificationView* CreateLogoutFromQRVNotificationView() override;
};

// Runs one notice: call ShowView, wait for one of the two events, then call CloseView. The caller
// sees neither the view nor its type, which is why the events are offered here again.
class ILogoutNotificationViewController {
public:
    struct ViewControllerData {
        // The default is only a starting value; the flow sets both fields from the pending notice.
        LogoutType logoutType = LogoutType::Natively;
        std::string accountType;
    };
    virtual ~ILogoutNotificationViewController() = default;
    virtual engine::EventView<> ConfirmClickedEvent() = 0;
    virtual engine::EventView<> CloseClickedEvent() = 0;
    // False when the view could not be made.
    virtual bool ShowView(ViewControllerData data) = 0;
    // Has to be called after a successful ShowView, since a click raises an event but does not
    // close the view by itself. The flow does this in its exit handler.
    virtual void CloseView() = 0;
};

// Holds one view at a time. A second ShowView needs a CloseView before it, because the new view
// would take the place of the pointer through which the old one is closed.
class LogoutNotificationViewController final : public ILogoutNotificationViewController {
public:
    LogoutNotificationViewController(std::shared_ptr<ILogoutNotificationAssetModelResources> resources,
                                     std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation)
        : resources(std::move(resources)), presentation(std::move(presentation)) {}
    engine::EventView<> ConfirmClickedEvent() override { return confirmClicked; }
    engine::EventView<> CloseClickedEvent() override { return closeClicked; }
    bool ShowView(ViewControllerData data) override;
    // A view already destroyed by someone else is not closed again.
    void CloseView() override;

private:
    std::shared_ptr<ILogoutNotificationAssetModelResources> resources;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation;
    // Not owned, and null whenever no notice is open. CloseView relies on that null to ignore
    // repeated calls.
    ILogoutNotificationView* view = nullptr;
    // Refers to the same object as view, but notices when the engine destroys it, which the raw
    // pointer cannot do.
    engine::Ref<engine::Object> viewObject;
    // The connections to the current view's buttons. Their handlers capture this controller, so
    // CloseView drops them before it does anything else.
    engine::Subscriptions subscriptions;
    // These belong to the controller rather than the view, so what listeners subscribe to does not
    // depend on which view is open.
    engine::Event<> confirmClicked;
    engine::Event<> closeClicked;
};

class ILogoutNotificationViewControllerFactory {
public:
    virtual ~ILogoutNotificationViewControllerFactory() = default;
    virtual std::shared_ptr<ILogoutNotificationViewController> CreateLogoutNotificationViewController() = 0;
};

class LogoutNotificationViewControllerFactory final : public ILogoutNotificationViewControllerFactory {
public:
    LogoutNotificationViewControllerFactory(std::shared_ptr<ILogoutNotificationAssetModelResources> resources,
                                            std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation)
        : resources(std::move(resources)), presentation(std::move(presentation)) {}
    std::shared_ptr<ILogoutNotificationViewController> CreateLogoutNotificationViewController() override {
        // A new controller for each call, so no view pointer or subscription carries over from one
        // notice to the next. Only the resources and the presentation are shared.
        return std::make_shared<LogoutNotificationViewController>(resources, presentation);
    }

private:
    std::shared_ptr<ILogoutNotificationAssetModelResources> resources;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation;
};

class ILogoutNotificationFlow {
public:
    virtual ~ILogoutNotificationFlow() = default;
    // The flow outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

// At most one notice screen per run; a pending notice is cleared by the first run after it was left,
// before any screen opens, whether or not one is shown.
class LogoutNotificationFlow final : public ILogoutNotificationFlow {
public:
    LogoutNotificationFlow(std::shared_ptr<ILogoutNotificationViewControllerFactory> viewControllerFactory,
                           std::shared_ptr<Code::Account::ILogoutNotificationPendingState> pendingState, std::shared_ptr<PAV::IAuthenticationAccount> account,
                           std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory)
        : viewControllerFactory(std::move(viewControllerFactory)), pendingState(std::move(pendingState)), account(std::move(account)),
          authenticationControllerFactory(std::move(authenticationControllerFactory)) {}
    Fibers::Coroutine Run() override;

private:
    // Ends after a click, with wasConfirmClicked set to true for the confirm button and false for
    // the close button.
    [[nodiscard]] Fibers::Coroutine ShowView(ILogoutNotificationViewController::ViewControllerData data, Fibers::EnumeratorResult<bool> wasConfirmClicked);

    std::shared_ptr<ILogoutNotificationViewControllerFactory> viewControllerFactory;
    // The channel through which a logout reaches this flow. The flow only reads the notice and
    // sets it to null.
    std::shared_ptr<Code::Account::ILogoutNotificationPendingState> pendingState;
    // Used only after a native logout, to sign in again with the same account type.
    std::shared_ptr<PAV::IAuthenticationAccount> account;
    // Used only after a QRV logout, to open the login screen.
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory;
    // Kept in memory only and never reset, so the limit of one notice lasts as long as this flow
    // object.
    bool hasAlreadySeen = false;
};

// Lets the placement system start the flow. It adds no conditions of its own: with nothing
// pending, the flow ends at once and no screen appears.
class LogoutNotificationPlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    // Despite its wording, this id covers both logout types, because the flow behind it decides
    // between them.
    static constexpr const char* kID = "LogoutNatively";
    explicit LogoutNotificationPlacementRunnable(std::shared_ptr<ILogoutNotificationFlow> flow) : flow(std::move(flow)) {}
    std::string ID() const override { return kID; }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    std::shared_ptr<ILogoutNotificationFlow> flow;
};

// Does all its work in its constructor: the views, the flow and its runnable, registered.
class PlatformAuthenticationViewsClientSystemComposer final : public VantrelModules::SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.PlatformAuthenticationViews.PlatformAuthenticationViewsClientSystemComposer";
    // Static, so the type can be registered before any instance exists.
    static void Describe(core::reflection::Registry& registry);
    // std::invalid_argument without one of its services.
    PlatformAuthenticationViewsClientSystemComposer(std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                                    std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account,
                                                    std::shared_ptr<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository> repository,
                                                    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry,
                                                    std::shared_ptr<Code::Account::ILogoutNotificationPendingState> pendingState,
                                                    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory);
};

// RegisterAccountNoticesComponents already calls this, so code that uses that function need not
// call it too.
void RegisterLogoutNotificationComponents(engine::ComponentRegistry& registry);

// The account popup's factory and the composers of the logout notice and of the expiring-login warning.
void RegisterAccountNoticesTypes(core::reflection::Registry& registry);
// The components of the account popup and of the three notices.
void RegisterAccountNoticesComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::PlatformAuthenticationViews
