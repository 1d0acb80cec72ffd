/*
 * Carries a click on the notifications toggle through to the settings and shows the outcome. The
 * click arrives as the ButtonClicked message, the button raises its own event, and the controller
 * switches the scheduler first, then the push subscription, then redraws. The scheduler holds the
 * state; the button's flag and the toggle are copies written by UpdateVisuals.
 */
#include "game/notifications/NotificationsButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "services/localisation/L.h"

namespace Fablewick::Notifications {

using VantrelModules::Localization::L;

NotificationsButton::NotificationsButton() {
    OnMessage<OmbrelUI::UIEvent>("ButtonClicked", [this](const OmbrelUI::UIEvent& event) { ButtonClicked(event); });
}

void NotificationsButton::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "notificationsEnabled", &NotificationsButton::notificationsEnabled);
}

// Fills in only what the scene asset left unset: a receiver already on the button stays. The
// default method name must equal the message name the constructor listens for, or clicks reach
// nothing.
void NotificationsButton::Awake() {
    if (!buttonToggle) buttonToggle = gameObject()->GetComponentInChildren<widgets::ButtonToggle>(true);
    if (buttonToggle) {
        OmbrelUI::UIButton* button = buttonToggle->gameObject()->GetComponent<OmbrelUI::UIButton>();
        if (button && !button->receiver) {
            button->receiver = gameObject();
            if (button->methodName.empty()) button->methodName = "ButtonClicked";
        }
    }
    LifecycleBroadcaster::Awake();
}

void NotificationsButton::ButtonClicked(const OmbrelUI::UIEvent&) { onButtonClicked.Invoke(); }

void NotificationsButton::UpdateVisuals(bool enabled) {
    notificationsEnabled = enabled;
    // The flag is stored even when there is no toggle to show it.
    if (!buttonToggle) return;
    buttonToggle->SetTitle(L::Get(enabled ? "Notifications Enabled" : "Notifications Disabled"));
    buttonToggle->SetIsOn(enabled);
}

NotificationsButtonController::NotificationsButtonController(std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification,
                                                             std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler)
    : ComponentLifecycleHandler(widgets::InitializationTiming::Created), scheduler(std::move(scheduler)),
      pushNotification(std::move(pushNotification)) {}

void NotificationsButtonController::InitializeComponent(NotificationsButton* button) {
    component = button;
    clicked += button->OnButtonClicked().Subscribe([this] { HandleButtonClicked(); });
    UpdateButton();
}

void NotificationsButtonController::HandleButtonClicked() {
    if (scheduler->AreNotificationsEnabled()) scheduler->DisableNotifications();
    else scheduler->EnableNotifications();
    // Asked again after the switch, so that push follows the state the scheduler reports: if
    // enabling did not take, push is disabled too.
    if (scheduler->AreNotificationsEnabled()) pushNotification->EnableSubscription();
    else pushNotification->DisableSubscription();
    UpdateButton();
}

void NotificationsButtonController::UpdateButton() {
    if (NotificationsButton* button = component.Get()) button->UpdateVisuals(scheduler->AreNotificationsEnabled());
}

}  // namespace Fablewick::Notifications
