// The player's account popup, opened from the settings screen: which provider the player is signed
// in with, sign-out and account deletion, or for a detached account the switch to another
// provider; with the deletion's confirmation and result views and the controller that drives them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/accounts/screens/AuthenticationInterfaces.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/screens/menus/MenuServices.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class IUIViewManager;
class UILabel;
}  // namespace OmbrelUI

namespace Fablewick::PlatformAuthenticationViews {

namespace PAV = VantrelModules::PlatformAuthenticationViews;

class IAccountViewPopup {
public:
    virtual ~IAccountViewPopup() = default;
    virtual engine::EventView<> OnSignOutClicked() = 0;
    virtual engine::EventView<> OnDeleteAccountClicked() = 0;
    virtual engine::EventView<> OnSwitchAccountClicked() = 0;
    virtual engine::EventView<> OnClosed() = 0;
    virtual void ShowDetachedAccountState(bool show) = 0;
    virtual void ShowAppleButton() = 0;
    virtual void ShowGoogleButton() = 0;
    // For an account type without a mark of its own.
    virtual void HideProviderButtons() = 0;
    // Where the player's picture shows; none when the popup has no place for it.
    virtual VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget* Portrait() = 0;
    virtual void Close() = 0;
};

class IDeleteAccountConfirmationView {
public:
    virtual ~IDeleteAccountConfirmationView() = default;
    virtual engine::EventView<> OnConfirmDeleteClicked() = 0;
    virtual void Close() = 0;
};

class IDeleteAccountResultView {
public:
    virtual ~IDeleteAccountResultView() = default;
    virtual void SetDescription(const std::string& text) = 0;
    virtual engine::EventView<> OnClosed() = 0;
};

// Every call opens its view; null when its template is missing or lacks the view.
class IAccountViewFactory {
public:
    virtual ~IAccountViewFactory() = default;
    virtual IAccountViewPopup* CreateMyAccountView() = 0;
    virtual IDeleteAccountConfirmationView* CreateDeleteAccountConfirmationView() = 0;
    virtual IDeleteAccountResultView* CreateDeleteAccountResultView() = 0;
};

// Shows each view from its template under data/Templates/PlatformAuthentication/ through the
// view manager, without parameters.
class UIManagerAccountViewFactory final : public IAccountViewFactory {
public:
    static constexpr std::string_view kMyAccountView = "PlatformAuthentication/MyAccountView";
    static constexpr std::string_view kDeleteAccountConfirmationView = "PlatformAuthentication/DeleteAccountConfirmationView";
    static constexpr std::string_view kDeleteAccountResultView = "PlatformAuthentication/DeleteAccountResultView";
    explicit UIManagerAccountViewFactory(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager) : viewManager(std::move(viewManager)) {}
    IAccountViewPopup* CreateMyAccountView() override;
    IDeleteAccountConfirmationView* CreateDeleteAccountConfirmationView() override;
    IDeleteAccountResultView* CreateDeleteAccountResultView() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
};

// The source text the result view tells after a deletion.
std::string DeleteAccountResultText(const VantrelModules::AccountModule::Models::DeleteUserResponse& response);

// Lives while its popup is open and while a sign-out, deletion or switch it started still runs
// (its factory keeps it until then).
class AccountViewController final : public std::enable_shared_from_this<AccountViewController> {
public:
    // Without user images the popup shows no picture.
    AccountViewController(std::shared_ptr<IAccountViewFactory> viewFactory, std::shared_ptr<PAV::IAuthenticationAccount> account,
                          std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory,
                          std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater> userImages = nullptr);
    // Opens the popup; does nothing more when its view cannot be made.
    void Initialize();
    // The popup has closed and nothing it started still runs.
    bool IsFinished() const;

private:
    void SignOutClicked();
    void DeleteAccountClicked();
    void SwitchAccountClicked();
    void PopupClosed();
    void ClosePopup();
    bool PopupAlive() const;
    [[nodiscard]] Fibers::Coroutine SignOut();
    [[nodiscard]] Fibers::Coroutine Delete();
    [[nodiscard]] Fibers::Coroutine Switch();

    std::shared_ptr<IAccountViewFactory> viewFactory;
    std::shared_ptr<PAV::IAuthenticationAccount> account;
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory;
    std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater> userImages;
    IAccountViewPopup* popup = nullptr;
    VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget* portrait = nullptr;
    // Reads as gone once the popup's object is destroyed.
    engine::Ref<engine::Object> popupObject;
    bool popupOpen = false;
    engine::Subscriptions popupSubscriptions;
    engine::Subscriptions confirmSubscriptions;
    engine::Subscriptions resultSubscriptions;
    Fibers::Fiber signOutFiber;
    Fibers::Fiber deleteFiber;
    Fibers::Fiber switchFiber;
};

class AccountViewControllerFactory final : public menus::IAccountViewControllerFactory {
public:
    static constexpr std::string_view QualifiedName = "AccountViewControllerFactory";
    AccountViewControllerFactory(std::shared_ptr<IAccountViewFactory> viewFactory, std::shared_ptr<PAV::IAuthenticationAccount> account,
                                 std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory,
                                 std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater> userImages = nullptr)
        : viewFactory(std::move(viewFactory)), account(std::move(account)), authenticationControllerFactory(std::move(authenticationControllerFactory)),
          userImages(std::move(userImages)) {}
    std::shared_ptr<AccountViewController> CreateAccountViewController();
    // The settings screen's "My account".
    void CreateAndInitialize() override { CreateAccountViewController()->Initialize(); }

private:
    std::shared_ptr<IAccountViewFactory> viewFactory;
    std::shared_ptr<PAV::IAuthenticationAccount> account;
    std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory;
    std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater> userImages;
    // The controllers still at work; the finished ones go at the next creation.
    std::vector<std::shared_ptr<AccountViewController>> controllers;
};

// --- the views

// The five marks and buttons that tell the account's state; the parts left unset are taken from
// the children "SignOutButton", "DeleteAccountButton", "SwitchAccountButton", "AppleMark" and
// "GoogleMark".
class AuthenticationProviderButtonToggler final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.AuthenticationProviderButtonToggler";
    engine::Ref<engine::GameObject> signOutButtonPivot;
    engine::Ref<engine::GameObject> deleteAccountPivot;
    engine::Ref<engine::GameObject> switchAccountPivot;
    engine::Ref<engine::GameObject> appleButton;
    engine::Ref<engine::GameObject> googleButton;
    void Awake() override;
    void ShowDetachedAccountState(bool show);
    void ShowAppleButton();
    void ShowGoogleButton();
    void HideProviderButtons();
};

// "CloseButton" closes; "SignOutButton", "DeleteAccountButton" and "SwitchAccountButton" (under the
// toggler's object) raise their events; closing raises OnClosed. The user-image widget of "Portrait"
// shows the player's picture.
class MyAccountView final : public OmbrelUI::UIView, public IAccountViewPopup {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.MyAccountView";
    MyAccountView();
    engine::Ref<AuthenticationProviderButtonToggler> authenticationProviderButtonToggler;
    engine::EventView<> OnSignOutClicked() override { return signOutClicked; }
    engine::EventView<> OnDeleteAccountClicked() override { return deleteAccountClicked; }
    engine::EventView<> OnSwitchAccountClicked() override { return switchAccountClicked; }
    engine::EventView<> OnClosed() override { return closed; }
    void ShowDetachedAccountState(bool show) override;
    void ShowAppleButton() override;
    void ShowGoogleButton() override;
    void HideProviderButtons() override;
    VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget* Portrait() override { return portrait.Get(); }
    using UIView::Close;
    void Close() override { UIView::Close(std::any(0)); }

protected:
    void Awake() override;
    void ViewWillDisappear() override { closed.Invoke(); }
    engine::Ref<VantrelModules::PuzzleGame::MapStreaming::UserImageWidget> portrait;

private:
    engine::Event<> signOutClicked;
    engine::Event<> deleteAccountClicked;
    engine::Event<> switchAccountClicked;
    engine::Event<> closed;
};

// "ConfirmButton" raises the event; "CloseButton" only closes.
class DeleteAccountConfirmationView final : public OmbrelUI::UIView, public IDeleteAccountConfirmationView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.DeleteAccountConfirmationView";
    DeleteAccountConfirmationView();
    engine::EventView<> OnConfirmDeleteClicked() override { return confirmDeleteClicked; }
    using UIView::Close;
    void Close() override { UIView::Close(std::any(0)); }

protected:
    void Awake() override;

private:
    engine::Event<> confirmDeleteClicked;
};

// "Description" tells the outcome; "CloseButton" raises OnClosed, then closes.
class DeleteAccountResultView final : public OmbrelUI::UIView, public IDeleteAccountResultView {
public:
    static constexpr std::string_view ClassName = "PlatformAuthentication.DeleteAccountResultView";
    DeleteAccountResultView();
    engine::Ref<OmbrelUI::UILabel> descriptionLabel;
    void SetDescription(const std::string& text) override;
    engine::EventView<> OnClosed() override { return closedEvent; }

protected:
    void Awake() override;

private:
    engine::Event<> closedEvent;
};

void RegisterAccountScreenComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::PlatformAuthenticationViews
