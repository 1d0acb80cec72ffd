// The notice that the player was logged out because their account type is no longer supported:
// the user synchronisation leaves it, and the next placement run shows it until the player closes it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemComposer.h"
#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "services/accounts/user/UserNotification.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/viewframework/IViewPresentation.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace placements {
class IPlacementRunnableRegistry;
}

namespace Fablewick::ExternalAccountsSynchronization {

namespace EAS = VantrelModules::ExternalAccountsSynchronization;

// In memory only: a notice due when the app ends is lost.
class IUserNotificationPendingState {
public:
    virtual ~IUserNotificationPendingState() = default;
    virtual bool IsPending() const = 0;
    virtual void SetIsPending(bool pending) = 0;
};

class UserNotificationPendingState final : public IUserNotificationPendingState {
public:
    bool IsPending() const override { return pending; }
    void SetIsPending(bool value) override { pending = value; }

private:
    bool pending = false;
};

// Leaves the notice and ends a frame later; the caller's logout does not wait for the player.
class UserNotification final : public EAS::IUserNotification {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ExternalAccountsSynchronization.UserNotification";
    explicit UserNotification(std::shared_ptr<IUserNotificationPendingState> pendingState) : pendingState(std::move(pendingState)) {}
    Fibers::Coroutine NotifyUserLogoutFromUnsupportedAccountType() override;

private:
    std::shared_ptr<IUserNotificationPendingState> pendingState;
};

class IUnsupportedAccountLogoutView {
public:
    virtual ~IUnsupportedAccountLogoutView() = default;
    virtual VantrelModules::ViewFramework::IView& FrameworkView() = 0;
    virtual engine::EventView<> CloseClickedEvent() = 0;
};

// "CloseButton" raises the event; the view does not close itself.
class UnsupportedAccountLogoutView final : public OmbrelUI::UIView, public IUnsupportedAccountLogoutView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.UnsupportedAccountLogoutView";
    UnsupportedAccountLogoutView();
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> CloseClickedEvent() override { return closeClicked; }

protected:
    void Awake() override;

private:
    engine::Event<> closeClicked;
};

class IAssetModelResources {
public:
    virtual ~IAssetModelResources() = default;
    // Null when the template is missing or lacks the view.
    virtual IUnsupportedAccountLogoutView* CreateUnsupportedAccountLogoutView() = 0;
};

class AssetModelResources final : public IAssetModelResources {
public:
    static constexpr std::string_view kUnsupportedAccountLogoutView = "PlatformAuthentication/UnsupportedAccountLogoutView";
    IUnsupportedAccountLogoutView* CreateUnsupportedAccountLogoutView() override;
};

class IUnsupportedAccountLogoutViewController {
public:
    virtual ~IUnsupportedAccountLogoutViewController() = default;
    virtual engine::EventView<> CloseClickedEvent() = 0;
    // False when the view could not be made.
    virtual bool ShowView() = 0;
    virtual void CloseView() = 0;
};

class UnsupportedAccountLogoutViewController final : public IUnsupportedAccountLogoutViewController {
public:
    UnsupportedAccountLogoutViewController(std::shared_ptr<IAssetModelResources> resources,
                                           std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation)
        : resources(std::move(resources)), presentation(std::move(presentation)) {}
    engine::EventView<> CloseClickedEvent() override { return closeClicked; }
    bool ShowView() override;
    // A view already destroyed by someone else is not closed again.
    void CloseView() override;

private:
    std::shared_ptr<IAssetModelResources> resources;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation;
    IUnsupportedAccountLogoutView* view = nullptr;
    engine::Ref<engine::Object> viewObject;
    engine::Subscription viewClosed;
    engine::Event<> closeClicked;
};

class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<IUnsupportedAccountLogoutViewController> CreateUnsupportedAccountLogoutViewController() = 0;
};

class ViewControllerFactory final : public IViewControllerFactory {
public:
    ViewControllerFactory(std::shared_ptr<IAssetModelResources> resources, std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation)
        : resources(std::move(resources)), presentation(std::move(presentation)) {}
    std::shared_ptr<IUnsupportedAccountLogoutViewController> CreateUnsupportedAccountLogoutViewController() override {
        return std::make_shared<UnsupportedAccountLogoutViewController>(resources, presentation);
    }

private:
    std::shared_ptr<IAssetModelResources> resources;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> presentation;
};

class IUnsupportedAccountLogoutFlow {
public:
    virtual ~IUnsupportedAccountLogoutFlow() = default;
    // The flow outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

// One popup covers every notice left before it shows; the notice is cleared before the popup opens.
class UnsupportedAccountLogoutFlow final : public IUnsupportedAccountLogoutFlow {
public:
    UnsupportedAccountLogoutFlow(std::shared_ptr<IUserNotificationPendingState> pendingState, std::shared_ptr<IViewControllerFactory> factory)
        : pendingState(std::move(pendingState)), factory(std::move(factory)) {}
    Fibers::Coroutine Run() override;

private:
    std::shared_ptr<IUserNotificationPendingState> pendingState;
    std::shared_ptr<IViewControllerFactory> factory;
};

class PlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* kID = "UnsupportedAccountLogout";
    explicit PlacementRunnable(std::shared_ptr<IUnsupportedAccountLogoutFlow> flow) : flow(std::move(flow)) {}
    std::string ID() const override { return kID; }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    std::shared_ptr<IUnsupportedAccountLogoutFlow> flow;
};

// The notice, its flow and the runnable, registered; the notice is what the user synchronisation
// is handed as the game's IUserNotification. std::invalid_argument without either service.
std::shared_ptr<EAS::IUserNotification> ComposeUnsupportedAccountLogoutNotice(
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry);

void RegisterUnsupportedAccountLogoutComponents(engine::ComponentRegistry& registry);

// The external sign-ins' side of the game: the notice above, composed when the composer is made;
// the composition hands its `userNotification` to the user synchronisation.
class ExternalAccountsSynchronizationClientSystemComposer final : public VantrelModules::SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ExternalAccountsSynchronization.ExternalAccountsSynchronizationClientSystemComposer";
    // std::invalid_argument without either service.
    ExternalAccountsSynchronizationClientSystemComposer(std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                                        std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry)
        : userNotification(ComposeUnsupportedAccountLogoutNotice(std::move(viewPresentation), std::move(placementRunnableRegistry))) {}

    std::shared_ptr<EAS::IUserNotification> userNotification;
};

void RegisterExternalAccountsClientTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::ExternalAccountsSynchronization
