/*
 * Remembers that the player was logged out of an unsupported account type and shows a popup about
 * it at a later placement run. The notification and the flow share one pending flag: the first
 * sets it, the second clears it and opens the popup through a controller. A close press goes from
 * the view's message to the view's event, on through the controller's event and into the flow,
 * whose waiting loop then ends.
 */
#include "game/accounts/screens/UnsupportedAccountLogout.h"

#include <stdexcept>

#include "core/fibers/Fiber.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/accounts/screens/ScreenTemplates.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::ExternalAccountsSynchronization {

namespace parts = widgets::template_parts;

Fibers::Coroutine UserNotification::NotifyUserLogoutFromUnsupportedAccountType() {
    pendingState->SetIsPending(true);
    co_yield nullptr;
}

UnsupportedAccountLogoutView::UnsupportedAccountLogoutView() {
    // The message name must match the one Awake binds to the close button, or presses never reach
    // the event.
    OnMessage("ButtonClicked", [this] { closeClicked.Invoke(); });
}

void UnsupportedAccountLogoutView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "ButtonClicked");
}

IUnsupportedAccountLogoutView* AssetModelResources::CreateUnsupportedAccountLogoutView() {
    return PlatformAuthenticationViews::InstantiateFromTemplate<IUnsupportedAccountLogoutView>(kUnsupportedAccountLogoutView,
                                                                                               "IUnsupportedAccountLogoutView");
}

bool UnsupportedAccountLogoutViewController::ShowView() {
    view = resources->CreateUnsupportedAccountLogoutView();
    if (!view) return false;
    // The interface pointer alone cannot tell whether the view still exists, so the same object is
    // also held by handle for CloseView to check.
    viewObject = dynamic_cast<engine::Object*>(view);
    // Subscribed before the view is shown, so a press cannot come before there is a listener.
    viewClosed = view->CloseClickedEvent().Subscribe([this] { closeClicked.Invoke(); });
    presentation->ShowView(view->FrameworkView());
    return true;
}

// Forwarding stops first, and the view pointer is cleared before the presentation is called, so a
// second call returns early.
void UnsupportedAccountLogoutViewController::CloseView() {
    viewClosed = {};
    if (!view) return;
    IUnsupportedAccountLogoutView* closing = view;
    view = nullptr;
    if (viewObject.IsGone()) return;
    presentation->CloseAndDestroyView(closing->FrameworkView(), true);
}

Fibers::Coroutine UnsupportedAccountLogoutFlow::Run() {
    if (!pendingState->IsPending()) co_return;
    // Cleared first, so the notice shows once even when showing fails; one left while the popup is
    // open shows at the next run.
    pendingState->SetIsPending(false);
    std::shared_ptr<IUnsupportedAccountLogoutViewController> controller = factory->CreateUnsupportedAccountLogoutViewController();
    // A failed show leaves before the exit handler is registered, as there is no popup to close.
    if (!controller->ShowView()) co_return;
    // Closes the popup however the coroutine leaves, also when its fiber is terminated.
    Fibers::Fiber::OnExitHandler close = [controller] { controller->CloseView(); };
    // The handler shares ownership of the controller, so the controller is still there when the
    // handler runs.
    co_yield Fibers::Fiber::OnExit(std::move(close));
    // Declared before the subscription and therefore destroyed after it, so the handler, which
    // holds a reference to this flag, does not outlive it.
    bool waiting = true;
    engine::Subscription closed = controller->CloseClickedEvent().Subscribe([&waiting] { waiting = false; });
    while (waiting) co_yield nullptr;
}

Fibers::Coroutine PlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator>) {
    // The flow's coroutine uses the flow's members, so this copy keeps the flow alive while the
    // coroutine runs.
    std::shared_ptr<IUnsupportedAccountLogoutFlow> held = flow;
    Fibers::Coroutine run = held->Run();
    co_yield std::move(run);
}

std::shared_ptr<EAS::IUserNotification> ComposeUnsupportedAccountLogoutNotice(
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry) {
    // Checked before the pointers are moved from and before anything is registered, so a failure
    // leaves the registry unchanged.
    if (!viewPresentation || !placementRunnableRegistry)
        throw std::invalid_argument("The unsupported-account notice needs the view presentation and the placement runnables");
    auto factory = std::make_shared<ViewControllerFactory>(std::make_shared<AssetModelResources>(), std::move(viewPresentation));
    // One flag goes to both the notification and the flow; with a flag each, a notice would be
    // left but never shown.
    auto pending = std::make_shared<UserNotificationPendingState>();
    auto notification = std::make_shared<UserNotification>(pending);
    placementRunnableRegistry->RegisterRunnable(std::make_shared<PlacementRunnable>(std::make_shared<UnsupportedAccountLogoutFlow>(pending, factory)));
    return notification;
}

void RegisterUnsupportedAccountLogoutComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<UnsupportedAccountLogoutView>(registry, std::string(UnsupportedAccountLogoutView::ClassName),
                                                         "Fablewick.ExternalAccountsSynchronization.UnsupportedAccountLogoutView");
}

void RegisterExternalAccountsClientTypes(core::reflection::Registry& registry) {
    registry.Class<ExternalAccountsSynchronizationClientSystemComposer>()
        .Implements<VantrelModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation>, std::shared_ptr<placements::IPlacementRunnableRegistry>>()
        .Field("userNotification", &ExternalAccountsSynchronizationClientSystemComposer::userNotification);
}

}  // namespace Fablewick::ExternalAccountsSynchronization
