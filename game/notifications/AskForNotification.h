// The notification prompt at a placement: its view (two buttons, accept and dismiss), the small
// asset model that makes the view from its template, the view factory, and the placement runnable
// "AskForNotificationsPopup", which shows the view when the prompt's rule says so and, on
// acceptance, asks for the push permission.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/boot/glue/api/IMainLevels.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "services/notifications/prompt/AskForNotifications.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace engine {
class ComponentRegistry;
}

namespace Fablewick::Notifications {

class IAskForNotificationView {
public:
    virtual ~IAskForNotificationView() = default;
    virtual bool ViewIsRunning() const = 0;
    virtual bool UserAcceptedNotifications() const = 0;
    virtual OmbrelUI::UIView& View() = 0;
    // Closes the view with the result 0.
    virtual void Close() = 0;
};

// The view component of the template; its "AcceptButton" and "DismissButton" children send
// "OnAccept" and "OnDismiss" to it unless the template wired them otherwise.
class AskForNotificationView final : public OmbrelUI::UIView, public IAskForNotificationView {
public:
    static constexpr std::string_view ClassName = "AskForNotification.AskForNotificationView";
    AskForNotificationView();

    bool ViewIsRunning() const override { return viewIsRunning; }
    bool UserAcceptedNotifications() const override { return userAcceptedNotifications; }
    OmbrelUI::UIView& View() override { return *this; }
    void Close() override { UIView::Close(std::any(0)); }
    void OnAccept(const OmbrelUI::UIEvent& event);
    void OnDismiss(const OmbrelUI::UIEvent& event);

protected:
    void Awake() override;

private:
    bool viewIsRunning = true;
    bool userAcceptedNotifications = false;
};

void RegisterAskForNotificationComponents(engine::ComponentRegistry& registry);

// Views by template: instantiates it and takes the first component that implements the view's
// interface, through the type query.
class IAssetsModel {
public:
    virtual ~IAssetsModel() = default;
    // std::runtime_error naming the template when it is missing, and the type query's error when
    // it carries no such view.
    virtual IAskForNotificationView* CreateAskForNotificationView() = 0;
};

class AssetsModel final : public IAssetsModel {
public:
    static constexpr std::string_view kViewTemplate = "AskForNotification/AskForNotificationView";
    IAskForNotificationView* CreateAskForNotificationView() override;
};

class IAskForNotificationsViewFactory {
public:
    virtual ~IAskForNotificationsViewFactory() = default;
    virtual IAskForNotificationView* CreateView() = 0;
};

class AskForNotificationsViewFactory final : public IAskForNotificationsViewFactory {
public:
    explicit AskForNotificationsViewFactory(std::shared_ptr<IAssetsModel> assetsModel) : assetsModel(std::move(assetsModel)) {}
    IAskForNotificationView* CreateView() override { return assetsModel->CreateAskForNotificationView(); }

private:
    std::shared_ptr<IAssetsModel> assetsModel;
};

class IAskForNotificationController {
public:
    virtual ~IAskForNotificationController() = default;
};

class AskForNotificationController final : public placements::IPlacementRunnableNoBreak, public IAskForNotificationController {
public:
    static constexpr const char* kId = "AskForNotificationsPopup";
    AskForNotificationController(std::shared_ptr<VantrelModules::Notifications::IAskForNotifications> askForNotifications,
                                 std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels,
                                 std::shared_ptr<IAskForNotificationsViewFactory> viewFactory);
    std::string ID() const override { return kId; }
    // Never breaks the placement flow.
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    static Fibers::Coroutine ShowAskForNotificationView(std::shared_ptr<placements::IPlacementViewMediator> mediator,
                                                        std::shared_ptr<VantrelModules::Notifications::IAskForNotifications> askForNotifications,
                                                        std::shared_ptr<IAskForNotificationsViewFactory> viewFactory);

    std::shared_ptr<VantrelModules::Notifications::IAskForNotifications> askForNotifications;
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels;
    std::shared_ptr<IAskForNotificationsViewFactory> viewFactory;
};

class IAskForNotificationFactory {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Notifications.IAskForNotificationFactory";
    virtual ~IAskForNotificationFactory() = default;
    virtual std::shared_ptr<IAskForNotificationController> CreateAskForNotificationLifetimeController() = 0;
};

class AskForNotificationFactory final : public IAskForNotificationFactory {
public:
    explicit AskForNotificationFactory(std::shared_ptr<AskForNotificationController> controller) : controller(std::move(controller)) {}
    std::shared_ptr<IAskForNotificationController> CreateAskForNotificationLifetimeController() override { return controller; }

private:
    std::shared_ptr<AskForNotificationController> controller;
};

}  // namespace Fablewick::Notifications
