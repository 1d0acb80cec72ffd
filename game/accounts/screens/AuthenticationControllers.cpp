/*
 * Runs sign-in, sign-out and the change of provider as coroutines that show a view, wait for a
 * click to set a flag, call the account and then show the outcome. AuthenticationController picks
 * one of the three flows from the account's state and passes on the caller's result holder, which
 * each flow sets to failed first, so that an early exit reads as a failure. The flows take their
 * views and further screens from factories; the controller factory is held by reference and must
 * outlive them. Click handlers write to locals of the waiting coroutine, so the subscriptions are
 * dropped as soon as the wait is over.
 */
#include "game/accounts/screens/AuthenticationControllers.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "ui/toolkit/views/UIView.h"

namespace VantrelModules::PlatformAuthenticationViews {

namespace {

// The account type stays empty, which marks a flow that ended before a provider was tried.
AuthenticationResult Failed(AuthenticationType type) { return AuthenticationResult{type, false, ""}; }

// The scene object that tells whether a view made by the asset model still exists.
engine::Ref<engine::GameObject> ObjectOf(const void* view, engine::GameObject* object) {
    // An empty reference here means the view never had an object. Later it also reads as empty
    // once the object is destroyed, so a caller must note at the start which of the two cases it
    // has.
    return view && object ? engine::Ref<engine::GameObject>(object) : engine::Ref<engine::GameObject>();
}

}  // namespace

// A type outside these three gives no name rather than an empty one, so the caller has to choose
// its own fallback.
std::optional<std::string> ProviderName(std::string_view accountType) {
    if (accountType == ExternalAccountsSynchronization::kAppleAccountType) return "Apple";
    if (accountType == ExternalAccountsSynchronization::kFacebookAccountType) return "Facebook";
    if (accountType == ExternalAccountsSynchronization::kGoogleAccountType) return "Google";
    return std::nullopt;
}

// --- the account

FacadeAuthenticationAccount::FacadeAuthenticationAccount(std::shared_ptr<AccountModule::IAccountFacade> account,
                                                         std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRepository> repository)
    : account(std::move(account)), repository(std::move(repository)) {
    // The members are tested through this-> because the parameters have the same names and are
    // already moved from, so the plain names would read as null even for good arguments.
    if (!this->account || !this->repository) throw std::invalid_argument("The authentication screens need the account and the external account repository");
}

Types FacadeAuthenticationAccount::GetRegisteredAccountTypes() {
    Types types;
    // Null entries in the repository are skipped; the order of the others is kept, and Logout
    // relies on it when it takes the first signed-in type.
    for (const auto& registered : repository->GetRegisteredAccountTypes())
        if (registered) types.push_back(registered->AccountType());
    return types;
}

std::optional<std::string> FacadeAuthenticationAccount::GetExternalUserAccountType() {
    std::optional<AccountModule::ExternalUser> user = account->GetExternalUser();
    if (!user) return std::nullopt;
    // No external user and a user without a type are kept apart: the first gives nullopt, the
    // second an empty string. The switch flow stops on nullopt but goes on with the empty string.
    return user->AccountType.value_or("");
}

Fibers::Coroutine FacadeAuthenticationAccount::DoLogin(std::string type, Fibers::EnumeratorResult<bool> result) {
    return account->DoLogin(std::move(type), result);
}

Fibers::Coroutine FacadeAuthenticationAccount::DoLogout(Fibers::EnumeratorResult<bool> result) { return account->DoLogout(result, std::nullopt); }

Fibers::Coroutine FacadeAuthenticationAccount::DoMigrateAccount(std::string type, Fibers::EnumeratorResult<MigrateResult> result) {
    return account->DoMigrateAccount(std::move(type), result);
}

Fibers::Coroutine FacadeAuthenticationAccount::SynchronizeProfile() {
    // The facade asks for a holder for the profile; callers here just need the synchronization to
    // have run, so its value is dropped.
    Fibers::EnumeratorResult<AccountModule::PS::ProfilePtr> unread;
    return account->SynchronizeProfile(unread);
}

// --- offered types and the stored flag

Types ValidExternalAccountTypesGetter::Get() {
    // A type must pass both tests, platform support and being enabled. With three registered types
    // of which one is unsupported and another disabled, one is offered; the list may also be
    // empty.
    Types valid;
    for (const std::string& type : account->GetRegisteredAccountTypes())
        if (account->IsPlatformSupported(type) && account->IsAccountTypeEnabled(type)) valid.push_back(type);
    return valid;
}

// The default of false makes the information screen appear for a player with no stored flag.
// Nothing in this class sets the flag back.
bool PersistedAuthenticationInfo::InfoViewHasBeenShown() { return VantrelPrefStore::GetBool(std::string(kKey), false); }

void PersistedAuthenticationInfo::SetInfoViewAsShown() { VantrelPrefStore::SetBool(std::string(kKey), true); }

// --- the view factory

ILogoutView* AuthenticationViewFactory::CreateLogoutView() {
    ILogoutView* view = assets->CreateLogoutView();
    // The cast yields null for a null view as well as for one that is not a UIView, so in both
    // cases showing is skipped and the pointer is returned as it came. The login and switch flows
    // instead show their views through the presentation.
    if (auto* shown = dynamic_cast<OmbrelUI::UIView*>(view); shown && viewManager) viewManager->ShowViewInstance(*shown);
    return view;
}

IInfoView* AuthenticationViewFactory::CreateInfoView() {
    IInfoView* view = assets->CreateInfoView();
    // Shown here already, before the information flow calls Initialize on it.
    if (auto* shown = dynamic_cast<OmbrelUI::UIView*>(view); shown && viewManager) viewManager->ShowViewInstance(*shown);
    return view;
}

IAuthenticationResultView* AuthenticationViewFactory::CreateAuthenticationResultView() {
    IAuthenticationResultView* view = assets->CreateAuthenticationResultView();
    // The result screen, too, is on display before its controller passes it the result.
    if (auto* shown = dynamic_cast<OmbrelUI::UIView*>(view); shown && viewManager) viewManager->ShowViewInstance(*shown);
    return view;
}

// --- the controller

AuthenticationController::AuthenticationController(std::shared_ptr<IAuthenticationAccount> account, IAuthenticationControllerFactory& factory)
    : account(std::move(account)), factory(factory) {}

// Coroutines are named before they are yielded: g++ 12 mishandles temporaries inside a yield.
Fibers::Coroutine AuthenticationController::AuthenticateBasedOnLoginState(Fibers::EnumeratorResult<AuthenticationResult> result) {
    // A detached account is also logged in: it switches, it never logs out.
    if (account->IsInDetachedMode()) {
        // The local pointer lives in this coroutine's frame and keeps the flow's controller alive
        // until the flow is done; the flow is a member coroutine and uses the controller's fields
        // all along.
        std::shared_ptr<ISwitchViewController> switching = factory.CreateSwitchViewController();
        Fibers::Coroutine flow = switching->ShowView(result);
        co_yield std::move(flow);
    } else if (account->IsUserLoggedIn()) {
        std::shared_ptr<ILogoutViewController> logout = factory.CreateLogoutViewController();
        Fibers::Coroutine flow = logout->Logout(result);
        co_yield std::move(flow);
    } else {
        std::shared_ptr<ILoginViewController> login = factory.CreateLoginViewController();
        // The information screen opened from the login view runs beside the login flow, not inside
        // it, so the login view goes on waiting for input. The subscription is a member and is
        // dropped once the login is over.
        infoSelected = login->InfoViewSelected().Subscribe([this](const Types& types) { OnInfoViewSelected(types); });
        Fibers::Coroutine flow = login->Login(result);
        co_yield std::move(flow);
        infoSelected = {};
    }
}

void AuthenticationController::OnInfoViewSelected(const Types& types) {
    // Ignores further presses while an information screen is still running, so that two never
    // stack up.
    if (!infoFiber.IsTerminated()) return;
    // Held in a member because the fiber runs a coroutine of this object. It may be replaced here,
    // since the check above has made sure the previous fiber is done.
    infoController = factory.CreateInfoViewController();
    infoFiber.Start(infoController->Show(types));
}

// --- the login flow

LoginViewController::LoginViewController(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                                         std::shared_ptr<IPersistedAuthenticationInfo> info, IAuthenticationControllerFactory& factory,
                                         std::shared_ptr<IViewPresentation> presentation, std::shared_ptr<IValidExternalAccountTypesGetter> getter)
    : account(std::move(account)), views(std::move(views)), info(std::move(info)), factory(factory), presentation(std::move(presentation)),
      getter(std::move(getter)) {}

Fibers::Coroutine LoginViewController::Login(Fibers::EnumeratorResult<AuthenticationResult> result) {
    // Each early exit below leaves this value in place: no view, closed without a choice, or
    // destroyed from outside.
    result.Set(Failed(AuthenticationType::Login));
    // Read once, so the information screen, the login view and the information button all work
    // with the same list.
    const Types offered = getter->Get();
    if (!info->InfoViewHasBeenShown()) {
        std::shared_ptr<IInfoViewController> infoController = factory.CreateInfoViewController();
        Fibers::Coroutine infoScreen = infoController->Show(offered);
        // Yielding the coroutine holds this flow until the information screen is closed; the login
        // view is made only after that.
        co_yield std::move(infoScreen);
        // Only once it has closed: a flow cut short while it is open shows it again next time.
        info->SetInfoViewAsShown();
    }
    ILoginView* view = views->CreateLoginView();
    if (!view) co_return;
    presentation->ShowView(view->FrameworkView());
    Fibers::Coroutine initialize = view->Initialize(offered);
    co_yield std::move(initialize);

    // Empty stands for no choice yet, so the wait below goes on until a handler puts a type name
    // here or the close flag is set.
    std::string chosen;
    bool closeMarked = false;
    engine::Subscriptions subscriptions;
    subscriptions += view->ExternalAccountTypeLoginClicked().Subscribe([&chosen](const std::string& type) { chosen = type; });
    subscriptions += view->CloseViewClicked().Subscribe([&closeMarked] { closeMarked = true; });
    // The list is captured by value, so the handler has its own copy to pass on to the listeners.
    subscriptions += view->InfoButtonClicked().Subscribe([this, offered] { infoViewSelected.Invoke(offered); });
    view->ReadyForInput();
    // A view destroyed from outside ends the wait as a close would.
    engine::Ref<engine::GameObject> object = ObjectOf(view, view->FrameworkView().gameObject());
    // Without this flag a view that has no scene object would look destroyed at once. Example: the
    // reference is empty from the start, tracked is false, and the loop then ends by a click
    // alone.
    const bool tracked = static_cast<bool>(object);
    while (!closeMarked && chosen.empty() && (!tracked || object)) co_yield nullptr;
    // Later clicks must not change the choice while the login runs, as chosen is read again for
    // the result.
    subscriptions = {};
    // Checked before anything else, because the view pointer must not be used once its object is
    // gone. Even a choice made just before is dropped, and the result stays failed.
    if (tracked && !object) co_return;
    // The choice is tested rather than the close flag, so if both came in before the wait looked
    // again, the login goes ahead.
    if (chosen.empty()) {
        presentation->CloseAndDestroyView(view->FrameworkView(), true);
        co_return;
    }

    Fibers::EnumeratorResult<bool> loggedIn;
    Fibers::Coroutine login = account->DoLogin(chosen, loggedIn);
    co_yield std::move(login);
    // A refused login is reported with its type as well: a choice of type A with false gives
    // Login, false, A, unlike the empty type of a flow that was closed.
    result.Set(AuthenticationResult{AuthenticationType::Login, loggedIn.value(), chosen});
    std::shared_ptr<IAuthenticationResultViewController> resultScreen = factory.CreateAuthenticationResultViewController();
    Fibers::Coroutine showResult = resultScreen->Show(result.value());
    co_yield std::move(showResult);
    // The login and the result screen may take many frames, so the view is checked again here and
    // once more after its animation.
    if (tracked && !object) co_return;
    Fibers::Coroutine animateResult = view->AnimateResult(result.value());
    co_yield std::move(animateResult);
    if (tracked && !object) co_return;
    presentation->CloseAndDestroyView(view->FrameworkView(), true);
}

// --- the logout flow

LogoutViewController::LogoutViewController(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                                           IAuthenticationControllerFactory& factory)
    : account(std::move(account)), views(std::move(views)), factory(factory) {}

Fibers::Coroutine LogoutViewController::Logout(Fibers::EnumeratorResult<AuthenticationResult> result) {
    result.Set(Failed(AuthenticationType::Logout));
    std::string current;
    // Only the first signed-in type in registration order is shown and reported, even if the
    // player is signed in to several.
    for (const std::string& type : account->GetRegisteredAccountTypes()) {
        if (account->IsLoggedInToPlatform(type)) {
            current = type;
            break;
        }
    }
    // With no signed-in platform the flow ends without a screen, and the result stays a failed
    // logout with an empty type.
    if (current.empty()) co_return;
    ILogoutView* view = views->CreateLogoutView();
    if (!view) co_return;
    Fibers::Coroutine initialize = view->Initialize(current);
    co_yield std::move(initialize);

    bool closeMarked = false;
    bool logoutMarked = false;
    engine::Subscriptions subscriptions;
    subscriptions += view->CloseViewClicked().Subscribe([&closeMarked] { closeMarked = true; });
    subscriptions += view->LogoutClicked().Subscribe([&logoutMarked] { logoutMarked = true; });
    view->ReadyForInput();
    while (!closeMarked && !logoutMarked) co_yield nullptr;
    subscriptions = {};
    // The logout flag decides, so a logout click wins over a close click that arrived in the same
    // wait.
    if (!logoutMarked) {
        view->Close();
        co_return;
    }

    Fibers::EnumeratorResult<bool> loggedOut;
    Fibers::Coroutine logout = account->DoLogout(loggedOut);
    co_yield std::move(logout);
    result.Set(AuthenticationResult{AuthenticationType::Logout, loggedOut.value(), current});
    // The profile is synchronized only after a successful logout, and before the result screen, so
    // the player is told of the outcome when the profile step is over. A failed logout goes
    // straight to the result screen.
    if (loggedOut.value()) {
        Fibers::Coroutine synchronize = account->SynchronizeProfile();
        co_yield std::move(synchronize);
    }
    std::shared_ptr<IAuthenticationResultViewController> resultScreen = factory.CreateAuthenticationResultViewController();
    Fibers::Coroutine showResult = resultScreen->Show(result.value());
    co_yield std::move(showResult);
    // The logout view stays open beneath all this and plays its own reaction after the result
    // screen has closed; only then is it closed.
    Fibers::Coroutine animateResult = view->AnimateResult(result.value());
    co_yield std::move(animateResult);
    view->Close();
}

// --- the switch flow

SwitchViewController::SwitchViewController(std::shared_ptr<IAuthenticationAccount> account, std::shared_ptr<IAuthenticationViewFactory> views,
                                           IAuthenticationControllerFactory& factory, std::shared_ptr<IViewPresentation> presentation,
                                           std::shared_ptr<IValidExternalAccountTypesGetter> getter,
                                           std::shared_ptr<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedIn)
    : account(std::move(account)), views(std::move(views)), factory(factory), presentation(std::move(presentation)), getter(std::move(getter)),
      alreadyLoggedIn(std::move(alreadyLoggedIn)) {}

Fibers::Coroutine SwitchViewController::ShowView(Fibers::EnumeratorResult<AuthenticationResult> result) {
    // Accepting on the already-logged-in screen starts the switch again with the same holder.
    for (bool again = true; again;) {
        // Cleared at once, so every path leaves after one round unless the answer further down
        // sets it again.
        again = false;
        // Reset in every round, or a restart that is then closed would still carry the provider
        // chosen in the round before.
        result.Set(Failed(AuthenticationType::Login));
        // Read anew each round. An empty type is passed on to the view as it is; only a missing
        // external user ends the flow.
        const std::optional<std::string> current = account->GetExternalUserAccountType();
        if (!current) co_return;
        ISwitchView* view = views->CreateSwitchView();
        if (!view) co_return;
        presentation->ShowView(view->FrameworkView());
        Fibers::Coroutine initialize = view->Initialize(ISwitchView::ViewData{getter->Get(), *current});
        co_yield std::move(initialize);

        std::string chosen;
        bool closeMarked = false;
        engine::Subscriptions subscriptions;
        // A choice also sets the close flag, so the wait has one condition and the two cases are
        // told apart afterwards by whether chosen is empty.
        subscriptions += view->ExternalAccountTypeLoginClicked().Subscribe([&](const std::string& type) {
            chosen = type;
            closeMarked = true;
        });
        subscriptions += view->CloseViewClicked().Subscribe([&closeMarked] { closeMarked = true; });
        while (!closeMarked) co_yield nullptr;
        subscriptions = {};
        if (chosen.empty()) {
            presentation->CloseAndDestroyView(view->FrameworkView(), true);
            co_return;
        }

        Fibers::EnumeratorResult<MigrateResult> migrated;
        Fibers::Coroutine migrate = account->DoMigrateAccount(chosen, migrated);
        co_yield std::move(migrate);
        const MigrateResult::StateEnum state = migrated.value().State;
        // Success alone counts as true; every other state is reported as a failed login with the
        // chosen type.
        result.Set(AuthenticationResult{AuthenticationType::Login, state == MigrateResult::StateEnum::Success, chosen});
        // This state gets its own screen with a question in place of the usual result screen.
        if (state == MigrateResult::StateEnum::AlreadyLoggedInToThisAccountType) {
            Fibers::EnumeratorResult<IAlreadyLoggedInToThisAccountTypeFlow::Result> answer;
            Fibers::Coroutine alreadyLoggedInScreen = alreadyLoggedIn->Run(chosen, answer);
            co_yield std::move(alreadyLoggedInScreen);
            // The old switch view must go before the next round, which makes a new one.
            presentation->CloseAndDestroyView(view->FrameworkView(), true);
            // Example: the player picks type A and is already logged in to A. Accepting gives
            // true, and the loop opens the switch view again; closing gives false, and the caller
            // receives Login, false, A.
            again = answer.value().acceptClicked;
            continue;
        }
        std::shared_ptr<IAuthenticationResultViewController> resultScreen = factory.CreateAuthenticationResultViewController();
        Fibers::Coroutine showResult = resultScreen->Show(result.value());
        co_yield std::move(showResult);
        presentation->CloseAndDestroyView(view->FrameworkView(), true);
    }
}

// --- the information and result screens

Fibers::Coroutine InfoViewController::Show(Types validExternalAccounts) {
    IInfoView* view = views->CreateInfoView();
    // Without a view the coroutine just ends, and the closed event is not raised.
    if (!view) co_return;
    Fibers::Coroutine initialize = view->Initialize(std::move(validExternalAccounts), assets);
    co_yield std::move(initialize);
    bool closeMarked = false;
    engine::Subscription close = view->CloseViewClicked().Subscribe([&closeMarked] { closeMarked = true; });
    while (!closeMarked) co_yield nullptr;
    close = {};
    view->Close();
    // Raised last, when the view has already been told to close, so listeners do not run while the
    // screen still waits for input.
    closed.Invoke();
}

Fibers::Coroutine AuthenticationResultViewController::Show(AuthenticationResult result) {
    IAuthenticationResultView* view = views->CreateAuthenticationResultView();
    if (!view) co_return;
    Fibers::Coroutine showView = view->Show(std::move(result));
    co_yield std::move(showView);
    // The wait below has two ways out: the close click, or the view itself reporting that it is
    // closed.
    bool closeMarked = false;
    engine::Subscription close = view->CloseViewClicked().Subscribe([&closeMarked] { closeMarked = true; });
    while (!closeMarked && !view->IsClosed()) co_yield nullptr;
    close = {};
    view->Close();
}

// --- the already-logged-in flow

bool AlreadyLoggedInToThisAccountTypeViewController::ShowView(const std::string& accountType) {
    // Made straight from the asset model, which does not display it; the presentation does that
    // below, after Initialize has given the view its account type.
    view = assets->CreateAlreadyLoggedInToThisAccountTypeView();
    if (!view) return false;
    viewObject = ObjectOf(view, view->FrameworkView().gameObject());
    view->Initialize(IAlreadyLoggedInToThisAccountTypeView::ViewData{accountType});
    presentation->ShowView(view->FrameworkView());
    subscriptions += view->CloseClickedEvent().Subscribe([this] { closed = true; });
    subscriptions += view->AcceptClickedEvent().Subscribe([this] {
        // The event goes out before the flag is set, so the listener has stored the acceptance by
        // the time the waiting coroutine sees the view as closed.
        acceptClicked.Invoke();
        closed = true;
    });
    return true;
}

// Both buttons set the same flag, so the wait does not tell accepting from closing; that answer
// travels through the accept event alone.
Fibers::Coroutine AlreadyLoggedInToThisAccountTypeViewController::WaitForViewToClose() {
    while (!closed) co_yield nullptr;
}

void AlreadyLoggedInToThisAccountTypeViewController::CloseView() {
    // The handlers capture this controller, so they are removed before the view is closed.
    subscriptions = {};
    if (!view) return;
    IAlreadyLoggedInToThisAccountTypeView* closing = view;
    // Cleared before the closing call, so a second call, or one made from within it, finds no view
    // and returns.
    view = nullptr;
    // A view destroyed by someone else is not closed again.
    if (closing->FrameworkView().gameObject() && !viewObject) return;
    presentation->CloseAndDestroyView(closing->FrameworkView(), true);
}

Fibers::Coroutine AlreadyLoggedInToThisAccountTypeFlow::Run(std::string accountType, Fibers::EnumeratorResult<Result> result) {
    // Closing, a view that cannot be made and a terminated fiber all leave this answer: not
    // accepted.
    result.Set(Result{false});
    auto controller = std::make_shared<AlreadyLoggedInToThisAccountTypeViewController>(presentation, assets);
    if (!controller->ShowView(accountType)) co_return;
    // The lambda holds a copy of the result holder; copies share one value, so the caller sees
    // what is set here. The subscription is a local and lasts as long as the coroutine.
    engine::Subscription accepted = controller->AcceptClickedEvent().Subscribe([result] { result.Set(Result{true}); });
    // Closes the view however the coroutine leaves, also when its fiber is terminated.
    Fibers::Fiber::OnExitHandler close = [controller] { controller->CloseView(); };
    // Registered only after the view was shown and before the wait starts, so there is something
    // to close and no wait goes uncovered. The handler owns a share of the controller, which keeps
    // it alive for the closing.
    co_yield Fibers::Fiber::OnExit(std::move(close));
    Fibers::Coroutine waitForClose = controller->WaitForViewToClose();
    co_yield std::move(waitForClose);
}

// --- the factory

AuthenticationControllerFactory::AuthenticationControllerFactory(std::shared_ptr<IAuthenticationAccount> account,
                                                                 std::shared_ptr<IAuthenticationViewFactory> views,
                                                                 std::shared_ptr<IPersistedAuthenticationInfo> info, std::shared_ptr<IAssetModel> assets,
                                                                 std::shared_ptr<IViewPresentation> presentation,
                                                                 std::shared_ptr<IValidExternalAccountTypesGetter> getter,
                                                                 std::shared_ptr<IAlreadyLoggedInToThisAccountTypeFlow> alreadyLoggedIn)
    : account(std::move(account)), views(std::move(views)), info(std::move(info)), assets(std::move(assets)), presentation(std::move(presentation)),
      getter(std::move(getter)), alreadyLoggedIn(std::move(alreadyLoggedIn)) {}

std::shared_ptr<IAuthenticationController> AuthenticationControllerFactory::CreateAuthenticationController() {
    // The controller keeps a reference to this factory and no ownership, so whoever holds the
    // controller must keep the factory alive as well.
    return std::make_shared<AuthenticationController>(account, *this);
}

std::shared_ptr<ILoginViewController> AuthenticationControllerFactory::CreateLoginViewController() {
    // Each call gives a new controller with its own state over the same shared services, so the
    // flags and events of one login do not reach the next.
    return std::make_shared<LoginViewController>(account, views, info, *this, presentation, getter);
}

std::shared_ptr<ILogoutViewController> AuthenticationControllerFactory::CreateLogoutViewController() {
    return std::make_shared<LogoutViewController>(account, views, *this);
}

std::shared_ptr<IInfoViewController> AuthenticationControllerFactory::CreateInfoViewController() {
    // Takes the asset model besides the view factory, because the controller hands it to the
    // information view's Initialize.
    return std::make_shared<InfoViewController>(views, assets);
}

std::shared_ptr<IAuthenticationResultViewController> AuthenticationControllerFactory::CreateAuthenticationResultViewController() {
    return std::make_shared<AuthenticationResultViewController>(views);
}

std::shared_ptr<ISwitchViewController> AuthenticationControllerFactory::CreateSwitchViewController() {
    // The already-logged-in flow is one shared object for all switch controllers; its Run makes a
    // new view controller each time, so no answer is carried over.
    return std::make_shared<SwitchViewController>(account, views, *this, presentation, getter, alreadyLoggedIn);
}

}  // namespace VantrelModules::PlatformAuthenticationViews
