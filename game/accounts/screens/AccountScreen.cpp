/*
 * Runs the account popup and the flows started from it: signing out, deleting the account and
 * switching to another. The controller gets its views from a factory, subscribes to their events
 * and runs each flow in a fiber of its own, so a flow can outlast the popup. The views turn button
 * messages into events or close themselves; the decisions are the controller's. Subscriptions and
 * fibers hold a bare pointer to the controller, so its factory keeps it until the popup has closed
 * and all three fibers have ended.
 */
#include "game/accounts/screens/AccountScreen.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/accounts/screens/PlatformButtons.h"
#include "game/accounts/screens/ScreenTemplates.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::PlatformAuthenticationViews {

namespace parts = widgets::template_parts;
using VantrelModules::AccountModule::Models::DeleteUserResponse;

namespace {

template <class V>
V* ShowFromTemplate(const std::shared_ptr<OmbrelUI::IUIViewManager>& viewManager, std::string_view templateName, std::string_view interfaceName) {
    // Null means that the template gave no view, and the controller tests for it. Without a view
    // manager the view is still returned, only not shown through it.
    V* view = InstantiateFromTemplate<V>(templateName, interfaceName);
    if (view && viewManager) viewManager->ShowViewInstance(*view);
    return view;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    // A part the template lacks is passed over, so a template without one of the marks or buttons
    // still works.
    if (object) object->SetActive(active);
}

}  // namespace

IAccountViewPopup* UIManagerAccountViewFactory::CreateMyAccountView() {
    return ShowFromTemplate<MyAccountView>(viewManager, kMyAccountView, "IAccountViewPopup");
}

IDeleteAccountConfirmationView* UIManagerAccountViewFactory::CreateDeleteAccountConfirmationView() {
    return ShowFromTemplate<DeleteAccountConfirmationView>(viewManager, kDeleteAccountConfirmationView, "IDeleteAccountConfirmationView");
}

IDeleteAccountResultView* UIManagerAccountViewFactory::CreateDeleteAccountResultView() {
    return ShowFromTemplate<DeleteAccountResultView>(viewManager, kDeleteAccountResultView, "IDeleteAccountResultView");
}

std::string DeleteAccountResultText(const DeleteUserResponse& response) {
    // The order decides: a successful deletion gives the first text whatever the logout flag says,
    // a failed deletion with a logout gives the second, and two failures give the third. Delete()
    // passes the text to PAV::Translated, so rewording one here also changes what is handed to the
    // translation.
    if (response.deleteUserSucceeded) return "Account data has been deleted.";
    if (response.logoutSucceeded) return "Failed to delete account data. You had been logged out.";
    return "Failed to delete account data. Please try again later or contact user support.";
}

// --- the controller

AccountViewController::AccountViewController(std::shared_ptr<IAccountViewFactory> viewFactory, std::shared_ptr<PAV::IAuthenticationAccount> account,
                                             std::shared_ptr<PAV::IAuthenticationControllerFactory> authenticationControllerFactory,
                                             std::shared_ptr<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater> userImages)
    : viewFactory(std::move(viewFactory)), account(std::move(account)), authenticationControllerFactory(std::move(authenticationControllerFactory)),
      userImages(std::move(userImages)) {}

void AccountViewController::Initialize() {
    popup = viewFactory->CreateMyAccountView();
    if (!popup) return;
    // The popup is a plain interface pointer to an object the engine may destroy. This second
    // reference lets PopupAlive() notice that; the cast gives null for a popup that is no engine
    // object.
    popupObject = dynamic_cast<engine::Object*>(popup);
    popupOpen = true;
    popupSubscriptions += popup->OnSignOutClicked().Subscribe([this] { SignOutClicked(); });
    popupSubscriptions += popup->OnDeleteAccountClicked().Subscribe([this] { DeleteAccountClicked(); });
    popupSubscriptions += popup->OnSwitchAccountClicked().Subscribe([this] { SwitchAccountClicked(); });
    popupSubscriptions += popup->OnClosed().Subscribe([this] { PopupClosed(); });
    // Set before the login test, so the buttons are right for a signed-out player too. The
    // provider mark and the portrait below need a signed-in one.
    popup->ShowDetachedAccountState(account->IsInDetachedMode());
    if (!account->IsUserLoggedIn()) return;
    // The mark of the account's own type: a detached legacy account, or any type without a mark,
    // shows neither rather than another provider's.
    const std::string type = account->GetExternalUserAccountType().value_or("");
    if (type == "google")
        popup->ShowGoogleButton();
    else if (type == "apple")
        popup->ShowAppleButton();
    else
        popup->HideProviderButtons();
    // Without an updater the portrait stays null, and PopupClosed() then has nothing to withdraw.
    portrait = userImages ? popup->Portrait() : nullptr;
    if (portrait) userImages->UpdateUserImageWidget(*portrait, type, account->GetExternalUserId().value_or(""), std::nullopt);
}

bool AccountViewController::IsFinished() const {
    // An open popup or one running flow is enough to keep the controller. During a switch, for
    // instance, the popup is already closed while switchFiber still runs, so the answer is false
    // until that flow ends.
    return !popupOpen && signOutFiber.IsTerminated() && deleteFiber.IsTerminated() && switchFiber.IsTerminated();
}

bool AccountViewController::PopupAlive() const {
    // Past this test popupObject has three cases. A living object counts as alive, and so does a
    // reference that was never set, which is null but not gone. One that was set and has since
    // been destroyed is gone, and the popup pointer must not be used any more.
    if (!popupOpen || !popup) return false;
    // A popup that is not a scene object (a test's) lives until it reports closing.
    return popupObject.Get() != nullptr || !popupObject.IsGone();
}

void AccountViewController::ClosePopup() {
    // The flows end at a time of their own, perhaps after the player has closed the popup, so a
    // popup that is no longer there is simply left alone.
    if (PopupAlive()) popup->Close();
}

void AccountViewController::PopupClosed() {
    popupOpen = false;
    // This also drops the OnClosed subscription that led here, so no later event of this popup
    // reaches the controller.
    popupSubscriptions.Clear();
    // Nothing may reach the picture once its popup goes.
    if (portrait) userImages->NotifyUserImageWidgetRemoved(*portrait);
    // Forgotten once withdrawn, so that a further call cannot report the same widget twice.
    portrait = nullptr;
}

void AccountViewController::SignOutClicked() {
    // A click while the flow is still running is ignored; it neither restarts the flow nor queues
    // another.
    if (!signOutFiber.IsTerminated()) return;
    signOutFiber.Start(SignOut());
}

Fibers::Coroutine AccountViewController::SignOut() {
    // Held in this coroutine's frame across the yield, which keeps the logout controller alive
    // while its own coroutine runs.
    std::shared_ptr<PAV::ILogoutViewController> logout = authenticationControllerFactory->CreateLogoutViewController();
    Fibers::EnumeratorResult<PAV::AuthenticationResult> result;
    Fibers::Coroutine flow = logout->Logout(result);
    co_yield std::move(flow);
    // A logout that did not succeed leaves the popup open, so the player can try again from it.
    if (result.value().Succeeded) ClosePopup();
}

void AccountViewController::DeleteAccountClicked() {
    IDeleteAccountConfirmationView* confirmation = viewFactory->CreateDeleteAccountConfirmationView();
    if (!confirmation) return;
    // The handler runs only while the confirmation view exists, as it raises the event.
    confirmSubscriptions += confirmation->OnConfirmDeleteClicked().Subscribe([this, confirmation] {
        // The confirmation closes in either case. Only then is the fiber tested, because the
        // deletion starts here and not at the first click; a confirmation given while a deletion
        // runs starts no second one.
        confirmation->Close();
        if (!deleteFiber.IsTerminated()) return;
        deleteFiber.Start(Delete());
    });
}

Fibers::Coroutine AccountViewController::Delete() {
    Fibers::EnumeratorResult<DeleteUserResponse> response;
    Fibers::Coroutine deletion = account->DeleteUser(response);
    co_yield std::move(deletion);
    const std::string text = PAV::Translated(DeleteAccountResultText(response.value()));
    IDeleteAccountResultView* result = viewFactory->CreateDeleteAccountResultView();
    if (!result) co_return;
    result->SetDescription(text);
    // The popup stays until the player dismisses the result, and then closes whether or not the
    // deletion succeeded, since the handler does not look at the response.
    resultSubscriptions += result->OnClosed().Subscribe([this] { ClosePopup(); });
}

void AccountViewController::SwitchAccountClicked() {
    if (!switchFiber.IsTerminated()) return;
    switchFiber.Start(Switch());
}

Fibers::Coroutine AccountViewController::Switch() {
    // The popup goes first, so the switch view does not open on top of it. From then on the
    // running switch fiber is what keeps IsFinished() false.
    ClosePopup();
    std::shared_ptr<PAV::ISwitchViewController> switching = authenticationControllerFactory->CreateSwitchViewController();
    // The outcome is not needed: the popup it could have changed is already closed.
    Fibers::EnumeratorResult<PAV::AuthenticationResult> unread;
    Fibers::Coroutine flow = switching->ShowView(unread);
    co_yield std::move(flow);
}

std::shared_ptr<AccountViewController> AccountViewControllerFactory::CreateAccountViewController() {
    // Finished controllers are removed only when the next one is asked for. Removing one from its
    // own handler or fiber could destroy it while its code is still running.
    std::erase_if(controllers, [](const std::shared_ptr<AccountViewController>& c) { return c->IsFinished(); });
    // The list and the caller share the controller, so the caller may let go of it while the popup
    // is open. It is returned before Initialize(), which is what opens the popup.
    controllers.push_back(std::make_shared<AccountViewController>(viewFactory, account, authenticationControllerFactory, userImages));
    return controllers.back();
}

// --- the views

void AuthenticationProviderButtonToggler::Awake() {
    parts::FillIn(signOutButtonPivot, parts::Child(*this, "SignOutButton"));
    parts::FillIn(deleteAccountPivot, parts::Child(*this, "DeleteAccountButton"));
    parts::FillIn(switchAccountPivot, parts::Child(*this, "SwitchAccountButton"));
    parts::FillIn(appleButton, parts::Child(*this, "AppleMark"));
    parts::FillIn(googleButton, parts::Child(*this, "GoogleMark"));
}

void AuthenticationProviderButtonToggler::ShowDetachedAccountState(bool show) {
    // The two sets of buttons exclude each other: in the detached state only switching is offered,
    // otherwise signing out and deleting.
    SetActive(signOutButtonPivot, !show);
    SetActive(deleteAccountPivot, !show);
    SetActive(switchAccountPivot, show);
}

void AuthenticationProviderButtonToggler::ShowAppleButton() {
    // Both marks are set on each call, here and in the two methods below, so the result does not
    // depend on which one was showing before.
    SetActive(appleButton, true);
    SetActive(googleButton, false);
}

void AuthenticationProviderButtonToggler::ShowGoogleButton() {
    SetActive(googleButton, true);
    SetActive(appleButton, false);
}

void AuthenticationProviderButtonToggler::HideProviderButtons() {
    SetActive(appleButton, false);
    SetActive(googleButton, false);
}

MyAccountView::MyAccountView() {
    // These message names are the ones Awake binds the buttons to; a name changed in one place has
    // to be changed in the other, or the button's message finds no handler.
    OnMessage("CloseClicked", [this] { Close(); });
    OnMessage("SignOutClicked", [this] { signOutClicked.Invoke(); });
    OnMessage("DeleteAccountClicked", [this] { deleteAccountClicked.Invoke(); });
    OnMessage("SwitchAccountClicked", [this] { switchAccountClicked.Invoke(); });
}

void MyAccountView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    parts::Bind(*this, "SignOutButton", gameObject(), "SignOutClicked");
    parts::Bind(*this, "DeleteAccountButton", gameObject(), "DeleteAccountClicked");
    parts::Bind(*this, "SwitchAccountButton", gameObject(), "SwitchAccountClicked");
    parts::FillIn(authenticationProviderButtonToggler, gameObject()->GetComponent<AuthenticationProviderButtonToggler>());
    parts::FillIn(portrait, parts::ChildComponent<VantrelModules::PuzzleGame::MapStreaming::UserImageWidget>(*this, "Portrait"));
}

void MyAccountView::ShowDetachedAccountState(bool show) {
    // This and the three calls below do nothing when the popup's object has no toggler, so the
    // controller can make them without knowing the template.
    if (authenticationProviderButtonToggler) authenticationProviderButtonToggler->ShowDetachedAccountState(show);
}

void MyAccountView::ShowAppleButton() {
    if (authenticationProviderButtonToggler) authenticationProviderButtonToggler->ShowAppleButton();
}

void MyAccountView::ShowGoogleButton() {
    if (authenticationProviderButtonToggler) authenticationProviderButtonToggler->ShowGoogleButton();
}

void MyAccountView::HideProviderButtons() {
    if (authenticationProviderButtonToggler) authenticationProviderButtonToggler->HideProviderButtons();
}

DeleteAccountConfirmationView::DeleteAccountConfirmationView() {
    OnMessage("CloseClicked", [this] { Close(); });
    // Confirming only raises the event; it is the controller's handler that closes this view.
    OnMessage("ConfirmClicked", [this] { confirmDeleteClicked.Invoke(); });
}

void DeleteAccountConfirmationView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    parts::Bind(*this, "ConfirmButton", gameObject(), "ConfirmClicked");
}

DeleteAccountResultView::DeleteAccountResultView() {
    OnMessage("CloseClicked", [this] {
        // Raised before Close(), so the controller's handler closes the account popup while this
        // view still exists.
        closedEvent.Invoke();
        Close(std::any(0));
    });
}

void DeleteAccountResultView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    parts::FillIn(descriptionLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
}

void DeleteAccountResultView::SetDescription(const std::string& text) { parts::SetText(descriptionLabel, text); }

void RegisterAccountScreenComponents(engine::ComponentRegistry& registry) {
    // Other screens with portraits register the widget as well.
    if (!registry.Has(VantrelModules::PuzzleGame::MapStreaming::UserImageWidget::ClassName))
        registry.Describe<VantrelModules::PuzzleGame::MapStreaming::UserImageWidget>();
    // The toggler is a component on the popup's object and not a view, so it is registered without
    // a view name.
    registry.Register<AuthenticationProviderButtonToggler>(std::string(AuthenticationProviderButtonToggler::ClassName));
    OmbrelUI::RegisterView<MyAccountView>(registry, std::string(MyAccountView::ClassName), "MyAccountView");
    OmbrelUI::RegisterView<DeleteAccountConfirmationView>(registry, std::string(DeleteAccountConfirmationView::ClassName), "DeleteAccountConfirmationView");
    OmbrelUI::RegisterView<DeleteAccountResultView>(registry, std::string(DeleteAccountResultView::ClassName), "DeleteAccountResultView");
}

}  // namespace Fablewick::PlatformAuthenticationViews
