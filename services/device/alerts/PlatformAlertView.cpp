// The native alert routine.
#include "services/device/alerts/PlatformAlertView.h"

#include "engine/console/Debug.h"
#include "platform/NativeAlert.h"

namespace VantrelModules::PlatformAlert {

namespace {

std::shared_ptr<platform::INativeAlert>& ChosenAlert() {
    static std::shared_ptr<platform::INativeAlert> alert;
    return alert;
}

platform::INativeAlert& NativeAlert() {
    if (const auto& chosen = ChosenAlert()) return *chosen;
    return platform::FakeNativeAlert::Current();
}

}  // namespace

void PlatformAlertView::SetNativeAlert(std::shared_ptr<platform::INativeAlert> alert) { ChosenAlert() = std::move(alert); }

Fibers::Coroutine PlatformAlertView::Show(std::string title, std::string message, std::string button0Text) {
    return Run(std::make_shared<PlatformAlertView>(), std::move(title), std::move(message), std::move(button0Text),
               std::nullopt, {});
}

Fibers::Coroutine PlatformAlertView::Show(std::string title, std::string message, std::string button0Text,
                                          std::string button1Text, std::function<void(std::int32_t)> callback) {
    return Run(std::make_shared<PlatformAlertView>(), std::move(title), std::move(message), std::move(button1Text),
               std::move(button0Text), std::move(callback));
}

void PlatformAlertView::AlertButtonClicked(const std::string& buttonText) {
    engine::Debug::Log("[PlatformAlertView::AlertButtonClicked]: " + buttonText);
    callbackReceived = true;
    buttonPressed = buttonText;
}

void PlatformAlertView::AlertButtonCancelled() {
    engine::Debug::Log("[PlatformAlertView::AlertButtonCancelled]");
    callbackReceived = true;
    buttonPressed = CancelledButton;
}

void PlatformAlertView::Subscribe(platform::INativeAlert& alert) {
    // Only this view's dialog: an older one still open elsewhere answers its own view.
    clicked = alert.buttonClicked().Subscribe([this](int id, const std::string& text) {
        if (id == alertId) AlertButtonClicked(text);
    });
    cancelled = alert.cancelled().Subscribe([this](int id) {
        if (id == alertId) AlertButtonCancelled();
    });
}

void PlatformAlertView::Unsubscribe() {
    clicked.Unsubscribe();
    cancelled.Unsubscribe();
}

Fibers::Coroutine PlatformAlertView::Run(std::shared_ptr<PlatformAlertView> view, std::string title, std::string message,
                                         std::string positive, std::optional<std::string> negative,
                                         std::function<void(std::int32_t)> callback) {
    view->callbackReceived = false;
    view->buttonPressed.clear();
    // Also when the routine is terminated while it waits: the plug-in must not call a dead view.
    Fibers::OnExitHandler unsubscribe = [view] { view->Unsubscribe(); };
    co_yield Fibers::OnExit(std::move(unsubscribe));
    platform::INativeAlert& alert = NativeAlert();
    view->alertId = -1;
    view->Subscribe(alert);
    const bool twoButtons = negative.has_value();
    view->alertId = alert.Show(std::move(title), std::move(message), positive, negative);
    while (!view->callbackReceived) co_yield nullptr;
    if (twoButtons && callback) callback(view->buttonPressed == positive ? 1 : 0);
    view->Unsubscribe();
}

}  // namespace VantrelModules::PlatformAlert
