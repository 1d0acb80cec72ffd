/*
 * Tells the player about a pending logout and, if they confirm, starts a new sign-in. Control
 * passes from a placement runnable to the flow, then to a view controller and the view it creates
 * from a template; button clicks travel back along the same chain and end as a bool in an
 * EnumeratorResult. The flow copies what it needs out of the pending notice, so its later steps do
 * not depend on the shared pending state. The composer builds this chain and hands the runnable to
 * the placement registry, while the functions at the end register the view components and the
 * reflected types.
 */
#include "game/accounts/screens/LogoutNotificationFlow.h"

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/accounts/screens/AccountScreen.h"
#include "game/accounts/screens/AuthenticationControllers.h"
#include "game/accounts/screens/FacebookExpiringWarning.h"
#include "game/accounts/screens/UnsupportedAccountLogout.h"
#include "game/accounts/screens/PlatformButtons.h"
#include "game/accounts/screens/ScreenTemplates.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::PlatformAuthenticationViews {

namespace parts = widgets::template_parts;

// --- the views

LogoutNotificationViewBase::LogoutNotificationViewBase() {
    // These message names must match the ones Awake passes to Bind. If only one side is renamed,
    // the button's click no longer reaches the event.
    OnMessage("ConfirmClicked", [this] { confirmClicked.Invoke(); });
    OnMessage("CloseClicked", [this] { closeClicked.Invoke(); });
}

void LogoutNotificationViewBase::Awake() {
    UIView::Awake();
    parts::Bind(*this, "ConfirmButton", gameObject(), "ConfirmClicked");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
}

// The base call binds the buttons, so it has to stay. The label is looked up here because
// Initialize writes its text through description.
void LogoutFromQRVNotificationView::Awake() {
    LogoutNotificationViewBase::Awake();
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
}

void LogoutFromQRVNotificationView::Initialize(ViewData viewData) {
    // ProviderName may have no name for an account type; value_or keeps that case from reading an
    // empty optional.
    const std::string provider = PAV::ProviderName(viewData.accountType).value_or("");
    // The text is translated while it still contains {0} and the provider goes in afterwards, so
    // one translation serves all providers.
    parts::SetText(description, PAV::FillPlaceholder(PAV::Translated(std::string(kDescription)), provider));
}

ILogoutNotificationView* LogoutNotificationAssetModelResources::CreateLogoutNativelyNotificationView() {
    return InstantiateFromTemplate<ILogoutNotificationView>(kLogoutNativelyNotificationView, "ILogoutNotificationView");
}

ILogoutNotificationView* LogoutNotificationAssetModelResources::CreateLogoutFromQRVNotificationView() {
    return InstantiateFromTemplate<ILogoutNotificationView>(kLogoutFromQRVNotificationView, "ILogoutNotificationView");
}

// --- the view controller

bool LogoutNotificationViewController::ShowView(ViewControllerData data) {
    // Only FromQrv selects the QRV view; any other logout type gets the native one.
    view = data.logoutType == LogoutType::FromQrv ? resources->CreateLogoutFromQRVNotificationView() : resources->CreateLogoutNativelyNotificationView();
    if (!view) return false;
    // A cast across from the view interface to the engine object. It is done now, while the view
    // certainly exists, so that CloseView can later ask the Ref whether the object is gone.
    viewObject = dynamic_cast<engine::Object*>(view);
    // The texts are filled in before the view is presented, so it does not appear with its
    // placeholder.
    view->Initialize(ILogoutNotificationView::ViewData{data.accountType});
    presentation->ShowView(view->FrameworkView());
    // The view's events are raised again as the controller's own, so listeners subscribe to the
    // controller and need not know which view was created.
    subscriptions += view->ConfirmClickedEvent().Subscribe([this] { confirmClicked.Invoke(); });
    subscriptions += view->CloseClickedEvent().Subscribe([this] { closeClicked.Invoke(); });
    return true;
}

// Can be called repeatedly or with no view open: after the first call view is null and the rest is
// skipped. Clicks are disconnected first, and view is reset before the presentation is called, so
// a nested call finds nothing left to close.
void LogoutNotificationViewController::CloseView() {
    subscriptions.Clear();
    if (!view) return;
    ILogoutNotificationView* closing = view;
    view = nullptr;
    // The raw pointer cannot tell whether its object still exists, but the Ref can. This test must
    // therefore come before closing is dereferenced.
    if (viewObject.IsGone()) return;
    presentation->CloseAndDestroyView(closing->FrameworkView(), true);
}

// --- the flow

Fibers::Coroutine LogoutNotificationFlow::Run() {
    std::shared_ptr<Code::Account::LogoutNotificationDTO> pending = pendingState->GetLogoutNotificationDTO();
    if (!pending) co_return;
    const ILogoutNotificationViewController::ViewControllerData data{pending->logoutType, pending->accountType.value_or("")};
    // Cleared before anything shows, so a flow ended while its screen is open does not show it again.
    pendingState->SetLogoutNotificationDTO(nullptr);
    // The test comes after the clearing, so a later notice is dropped rather than kept. For
    // example, the first notice sets hasAlreadySeen; when a second one is pending, the next Run
    // clears it and ends here.
    if (hasAlreadySeen) co_return;
    // Set before the screen is attempted, so a notice whose view could not be made counts as seen
    // too.
    hasAlreadySeen = true;
    // ShowView receives this by value and the answer is read from it here, which works because
    // copies of the result share one value.
    Fibers::EnumeratorResult<bool> confirmed;
    Fibers::Coroutine show = ShowView(data, confirmed);
    co_yield std::move(show);
    if (!confirmed.value()) co_return;
    // After a QRV logout the player gets the login screen, where a provider can be chosen.
    // Otherwise the login goes straight to the account type that was signed out.
    if (data.logoutType == LogoutType::FromQrv) {
        // Nobody listens to the login screen's information button here.
        std::shared_ptr<PAV::ILoginViewController> login = authenticationControllerFactory->CreateLoginViewController();
        // The outcome is ignored: the flow ends the same way whether the login succeeds or fails.
        Fibers::EnumeratorResult<PAV::AuthenticationResult> unread;
        // The local login pointer stays in this coroutine's frame, which keeps the controller
        // alive while its own coroutine runs.
        Fibers::Coroutine flow = login->Login(unread);
        co_yield std::move(flow);
    } else {
        Fibers::EnumeratorResult<bool> unread;
        Fibers::Coroutine login = account->DoLogin(data.accountType, unread);
        co_yield std::move(login);
    }
}

// Shows the notice and waits for one of its two buttons. The parameters are taken by value because
// the body can still be running after the caller's expressions are gone.
Fibers::Coroutine LogoutNotificationFlow::ShowView(ILogoutNotificationViewController::ViewControllerData data, Fibers::EnumeratorResult<bool> wasConfirmClicked) {
    std::shared_ptr<ILogoutNotificationViewController> controller = viewControllerFactory->CreateLogoutNotificationViewController();
    // Leaving here happens before the exit handler is registered, so nothing is closed for a view
    // that never opened.
    if (!controller->ShowView(std::move(data))) co_return;
    // Closes the view however the coroutine leaves, also when its fiber is terminated.
    Fibers::Fiber::OnExitHandler close = [controller] { controller->CloseView(); };
    // Registered before the first wait. The handler holds its own shared pointer, so the
    // controller is still there when the handler runs.
    co_yield Fibers::Fiber::OnExit(std::move(close));
    // Declared before answers, and so destroyed after it, because the click handlers hold a
    // reference to this variable. The loop at the end yields until one of them clears it.
    bool waiting = true;
    engine::Subscriptions answers;
    answers += controller->ConfirmClickedEvent().Subscribe([&waiting, wasConfirmClicked] {
        wasConfirmClicked.Set(true);
        waiting = false;
    });
    answers += controller->CloseClickedEvent().Subscribe([&waiting, wasConfirmClicked] {
        wasConfirmClicked.Set(false);
        waiting = false;
    });
    while (waiting) co_yield nullptr;
}

Fibers::Coroutine LogoutNotificationPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator>) {
    // The copy in the coroutine's frame keeps the flow alive while its coroutine runs, as
    // ILogoutNotificationFlow::Run requires.
    std::shared_ptr<ILogoutNotificationFlow> held = flow;
    Fibers::Coroutine run = held->Run();
    co_yield std::move(run);
}

// --- composition

PlatformAuthenticationViewsClientSystemComposer::PlatformAuthenticationViewsClientSystemComposer(
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation, std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account,
    std::shared_ptr<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository> repository,
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry, std::shared_ptr<Code::Account::ILogoutNotificationPendingState> pendingState,
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory) {
    // Everything is checked before anything is created, so a throw leaves no runnable registered.
    if (!viewPresentation || !account || !repository || !placementRunnableRegistry || !pendingState || !authenticationControllerFactory)
        throw std::invalid_argument("The logout notice needs the view presentation, the account, the repository, the placements, the pending notice and the screens");
    auto resources = std::make_shared<LogoutNotificationAssetModelResources>();
    auto factory = std::make_shared<LogoutNotificationViewControllerFactory>(resources, viewPresentation);
    auto flowsAccount = std::make_shared<PAV::FacadeAuthenticationAccount>(std::move(account), std::move(repository));
    auto flow = std::make_shared<LogoutNotificationFlow>(factory, std::move(pendingState), flowsAccount, std::move(authenticationControllerFactory));
    // The composer keeps none of these objects; they live on through the runnable handed over
    // here. The runnable holds a single flow, so the once-per-run flag covers all its runs.
    placementRunnableRegistry->RegisterRunnable(std::make_shared<LogoutNotificationPlacementRunnable>(flow));
}

void PlatformAuthenticationViewsClientSystemComposer::Describe(core::reflection::Registry& registry) {
    registry.Class<PlatformAuthenticationViewsClientSystemComposer>()
        .Implements<VantrelModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation>, std::shared_ptr<VantrelModules::AccountModule::IAccountFacade>,
                     std::shared_ptr<VantrelModules::ExternalAccountsSynchronization::IExternalAccountRepository>,
                     std::shared_ptr<placements::IPlacementRunnableRegistry>, std::shared_ptr<Code::Account::ILogoutNotificationPendingState>,
                     std::shared_ptr<PAV::IAuthenticationControllerFactory>>();
}

void RegisterLogoutNotificationComponents(engine::ComponentRegistry& registry) {
    // Only the two concrete views are registered. Their common base leaves Initialize undefined
    // and cannot be instantiated.
    OmbrelUI::RegisterView<LogoutFromQRVNotificationView>(registry, std::string(LogoutFromQRVNotificationView::ClassName),
                                                          "Fablewick.PlatformAuthenticationViews.LogoutFromQRVNotificationView");
    OmbrelUI::RegisterView<LogoutNativelyNotificationView>(registry, std::string(LogoutNativelyNotificationView::ClassName),
                                                           "Fablewick.PlatformAuthenticationViews.LogoutNativelyNotificationView");
}

void RegisterAccountNoticesTypes(core::reflection::Registry& registry) {
    registry.Class<AccountViewControllerFactory>();
    // The composers describe their own interfaces and constructors, so changes to those stay
    // within their Describe functions.
    PlatformAuthenticationViewsClientSystemComposer::Describe(registry);
    FacebookExpiringWarning::FacebookExpiringWarningSystemComposer::Describe(registry);
}

void RegisterAccountNoticesComponents(engine::ComponentRegistry& registry) {
    RegisterAccountScreenComponents(registry);
    RegisterLogoutNotificationComponents(registry);
    ExternalAccountsSynchronization::RegisterUnsupportedAccountLogoutComponents(registry);
    FacebookExpiringWarning::RegisterFacebookExpiringWarningComponents(registry);
}

}  // namespace Fablewick::PlatformAuthenticationViews
