// The notifications toggle: the button behaviour on the scene object (its toggle set in the scene
// asset) and its controller, which switches local notifications and the push subscription on and
// off together and shows the state.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "services/notifications/local/LocalNotifications.h"
#include "services/notifications/push/PushNotification.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace engine {
class ComponentRegistry;
}

namespace Fablewick::Notifications {

class NotificationsButton final : public widgets::LifecycleBroadcaster, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "NotificationsButton";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    NotificationsButton();

    engine::Ref<widgets::ButtonToggle> buttonToggle;
    bool notificationsEnabled = false;

    engine::EventView<> OnButtonClicked() { return onButtonClicked; }
    // The toggle's click handler (bound in the scene asset, or to the toggle found on this object).
    void ButtonClicked(const OmbrelUI::UIEvent& event);
    // Stores the flag and shows it on the toggle: its title and its on state.
    void UpdateVisuals(bool enabled);

protected:
    void Awake() override;

private:
    engine::Event<> onButtonClicked;
};

class NotificationsButtonController final : public widgets::ComponentLifecycleHandler<NotificationsButton> {
public:
    NotificationsButtonController(std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification,
                                  std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler);

    // The button last initialised; none once its object is gone.
    NotificationsButton* Component() const { return component.Get(); }

protected:
    void InitializeComponent(NotificationsButton* button) override;

private:
    void HandleButtonClicked();
    void UpdateButton();

    std::shared_ptr<VantrelModules::Notifications::IScheduler> scheduler;
    std::shared_ptr<VantrelModules::Notifications::IPushNotification> pushNotification;
    engine::Ref<NotificationsButton> component;
    engine::Subscriptions clicked;
};

}  // namespace Fablewick::Notifications
