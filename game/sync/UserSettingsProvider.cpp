/*
 * Runs the dialogs around the player's cloud settings as coroutines: quitting the app, picking
 * between local and remote settings, and the notice that the app is too old. The provider asks a
 * factory for a controller or a flow; a controller creates its view, joins the buttons, shows it
 * and yields until a button closes it. Incompatibility takes a detour: the provider only writes to
 * a state object, and a placement registered by the builder shows the notice later. BuildSystem
 * wires all of this and must give the writer and the readers the same state object.
 */
#include "game/sync/UserSettingsProvider.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/sync/IncompatibleVersionPlacement.h"

namespace VantrelModules::UserSettingsProvider {

namespace {

// Makes the object at the path and finds its view on the object itself or, failing that, among its
// children. Gives null when nothing was made at that path.
template <class View>
View* Instantiate(const char* path) {
    engine::GameObject* made = engine::Engine::Current().Instantiate(path);
    if (!made) return nullptr;
    if (auto* view = made->GetComponent<View>()) return view;
    return made->GetComponentInChildren<View>(true);
}

// What every controller shares: the view it showed and whether one of its buttons closed it. The
// view is not read once closed: the view manager may have destroyed it by then.
class ControllerBase {
protected:
    ControllerBase(std::shared_ptr<IViewPresentation> viewPresentation, std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory)
        : viewPresentation(std::move(viewPresentation)), viewsFactory(std::move(viewsFactory)) {}

    // Closes the view from one of its buttons.
    template <class View>
    void CloseFrom(View& view) {
        // The first close wins: closed is set before the rest, so a call that comes back in
        // through Clear or Close returns here and the view closes once.
        if (closed) return;
        closed = true;
        // Drops the handlers, possibly with them the lambda now running; view stays usable because
        // it refers to the view itself, not to the lambda's captured pointer.
        subscriptions.Clear();
        view.Close();
    }
    std::shared_ptr<IViewPresentation> viewPresentation;
    std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory;
    engine::Subscriptions subscriptions;
    // Polled by the RunView loops and never reset, so a controller serves for one showing: a
    // second Run after the close would show a view and end at once. The factory makes a new
    // controller for each request.
    bool closed = false;
};

// Shows the quit view until its accept button is clicked. The coroutine reports the click just by
// ending; this class does not quit the app itself. enable_shared_from_this must stay a public
// base, here and in the sibling controllers, or make_shared would not set up shared_from_this.
class ApplicationQuitController final : public IViewController, ControllerBase, public std::enable_shared_from_this<ApplicationQuitController> {
public:
    ApplicationQuitController(std::shared_ptr<IViewPresentation> viewPresentation, std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory)
        : ControllerBase(std::move(viewPresentation), std::move(viewsFactory)) {}
    Fibers::Coroutine Run() override { return RunView(shared_from_this()); }

private:
    // Static, with self as a parameter, so that the coroutine frame owns the controller; the
    // caller may drop its own pointer right after Run.
    static Fibers::Coroutine RunView(std::shared_ptr<ApplicationQuitController> self) {
        IUserSettingsProviderApplicationQuitView* view = self->viewsFactory->CreateApplicationQuitView();
        // Joined before ShowView, so the button has its handler by the time the player sees it.
        // The raw pointer is enough because self lives in the frame while the loop waits.
        self->subscriptions += view->OnAcceptClicked().Subscribe([raw = self.get(), view] { raw->CloseFrom(*view); });
        self->viewPresentation->ShowView(*view);
        while (!self->closed) co_yield nullptr;
    }
};

// Shows the account text it was built with. The show-diff button is the one way on, and no result
// is handed back, so the caller can only go on to its next step.
class SecondaryLoginViewController final : public IViewController, ControllerBase, public std::enable_shared_from_this<SecondaryLoginViewController> {
public:
    SecondaryLoginViewController(std::shared_ptr<IViewPresentation> viewPresentation, std::string externalAccountType,
                                 std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory)
        : ControllerBase(std::move(viewPresentation), std::move(viewsFactory)), externalAccountType(std::move(externalAccountType)) {}
    Fibers::Coroutine Run() override { return RunView(shared_from_this()); }

private:
    static Fibers::Coroutine RunView(std::shared_ptr<SecondaryLoginViewController> self) {
        IUserSettingsProviderSecondaryLoginView* view = self->viewsFactory->CreateSecondaryLoginView();
        view->Initialize(self->externalAccountType);
        self->subscriptions += view->OnShowDiffClicked().Subscribe([raw = self.get(), view] { raw->CloseFrom(*view); });
        self->viewPresentation->ShowView(*view);
        while (!self->closed) co_yield nullptr;
    }

    std::string externalAccountType;
};

// Shows the local and remote texts and turns the button clicked into the answer: close gives
// Cancel, confirm gives Continue. If the coroutine is dropped before a click, nothing here sets
// the pick.
class SettingsSettingsDiffViewController final : public IDiffViewController,
                                                 ControllerBase,
                                                 public std::enable_shared_from_this<SettingsSettingsDiffViewController> {
public:
    SettingsSettingsDiffViewController(std::shared_ptr<IViewPresentation> viewPresentation,
                                       std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory, std::string localChanges,
                                       std::string remoteChanges)
        : ControllerBase(std::move(viewPresentation), std::move(viewsFactory)),
          localChanges(std::move(localChanges)),
          remoteChanges(std::move(remoteChanges)) {}
    Fibers::Coroutine Run(Fibers::EnumeratorResult<LoginPickResult> pick) override { return RunView(shared_from_this(), pick); }

private:
    static Fibers::Coroutine RunView(std::shared_ptr<SettingsSettingsDiffViewController> self, Fibers::EnumeratorResult<LoginPickResult> pick) {
        IUserSettingsProviderSettingsDiffView* view = self->viewsFactory->CreateSettingsDiffView();
        SettingsSettingsDiffViewController* raw = self.get();
        self->subscriptions += view->OnCloseClicked().Subscribe([raw, view, pick] {
            // Set before CloseFrom: closing drops this handler, which holds its own copy of pick,
            // and lets the loop end, so the answer must be in place by then.
            pick.Set(LoginPickResult::Cancel);
            raw->CloseFrom(*view);
        });
        self->subscriptions += view->OnConfirmClicked().Subscribe([raw, view, pick] {
            pick.Set(LoginPickResult::Continue);
            raw->CloseFrom(*view);
        });
        view->Initialize(self->localChanges, self->remoteChanges);
        self->viewPresentation->ShowView(*view);
        while (!self->closed) co_yield nullptr;
    }

    std::string localChanges;
    std::string remoteChanges;
};

// Shows the installed version and the minimum one. Of its two buttons only close ends the
// coroutine; the update button stays joined, and each click asks the launcher for the store again.
class IncompatibilityViewController final : public IViewController, ControllerBase, public std::enable_shared_from_this<IncompatibilityViewController> {
public:
    IncompatibilityViewController(std::shared_ptr<IViewPresentation> viewPresentation, std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory,
                                  std::shared_ptr<IStoreLauncher> storeLauncher,
                                  std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState,
                                  std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
        : ControllerBase(std::move(viewPresentation), std::move(viewsFactory)),
          storeLauncher(std::move(storeLauncher)),
          incompatibilityState(std::move(incompatibilityState)),
          systemInfo(std::move(systemInfo)) {}
    Fibers::Coroutine Run() override { return RunView(shared_from_this()); }

private:
    static Fibers::Coroutine RunView(std::shared_ptr<IncompatibilityViewController> self) {
        IUserSettingsProviderIncompatibilityView* view = self->viewsFactory->CreateIncompatibilityView();
        IncompatibilityViewController* raw = self.get();
        self->subscriptions += view->OnCloseClicked().Subscribe([raw, view] { raw->CloseFrom(*view); });
        // The store opens over the game; the notice stays until the player closes it.
        self->subscriptions += view->OnUpdateGameClicked().Subscribe([raw] { raw->storeLauncher->OpenCurrentStore(); });
        // Both versions are read when the view is made, not when the controller is. The minimum is
        // optional, and value_or puts in a fallback text where value() would throw.
        view->Initialize(self->systemInfo->GetVersionName(), self->incompatibilityState->MinRequiredVersion().value_or(""));
        self->viewPresentation->ShowView(*view);
        while (!self->closed) co_yield nullptr;
    }

    std::shared_ptr<IStoreLauncher> storeLauncher;
    std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
};

}  // namespace

IUserSettingsProviderApplicationQuitView* AssetModel::CreateUserSettingsProviderApplicationQuitView() {
    return Instantiate<IUserSettingsProviderApplicationQuitView>(kApplicationQuitViewPath);
}
IUserSettingsProviderSecondaryLoginView* AssetModel::CreateUserSettingsProviderSecondaryLoginView() {
    return Instantiate<IUserSettingsProviderSecondaryLoginView>(kSecondaryLoginViewPath);
}
IUserSettingsProviderIncompatibilityView* AssetModel::CreateUserSettingsProviderIncompatibilityView() {
    return Instantiate<IUserSettingsProviderIncompatibilityView>(kIncompatibilityViewPath);
}
IUserSettingsProviderSettingsDiffView* AssetModel::CreateUserSettingsProviderSettingsDiffView() {
    return Instantiate<IUserSettingsProviderSettingsDiffView>(kSettingsDiffViewPath);
}

// The launcher, the state and the system info are kept just for the incompatibility controller;
// the other controllers do not receive them.
ViewControllersFactory::ViewControllersFactory(std::shared_ptr<IViewPresentation> viewPresentation,
                                               std::shared_ptr<IUserSettingsProviderViewsFactory> viewsFactory,
                                               std::shared_ptr<IStoreLauncher> storeLauncher,
                                               std::shared_ptr<UserSettings::IIncompatibilityState> incompatibilityState,
                                               std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo)
    : viewPresentation(std::move(viewPresentation)),
      viewsFactory(std::move(viewsFactory)),
      storeLauncher(std::move(storeLauncher)),
      incompatibilityState(std::move(incompatibilityState)),
      systemInfo(std::move(systemInfo)) {}

std::shared_ptr<IViewController> ViewControllersFactory::CreateApplicationQuitViewController() {
    return std::make_shared<ApplicationQuitController>(viewPresentation, viewsFactory);
}
std::shared_ptr<IViewController> ViewControllersFactory::CreateSecondaryLoginViewController(std::string externalAccountType) {
    return std::make_shared<SecondaryLoginViewController>(viewPresentation, std::move(externalAccountType), viewsFactory);
}
std::shared_ptr<IDiffViewController> ViewControllersFactory::CreateDiffViewController(std::string localChanges, std::string remoteChanges) {
    return std::make_shared<SettingsSettingsDiffViewController>(viewPresentation, viewsFactory, std::move(localChanges), std::move(remoteChanges));
}
std::shared_ptr<IViewController> ViewControllersFactory::CreateIncompatibilityViewController() {
    return std::make_shared<IncompatibilityViewController>(viewPresentation, viewsFactory, storeLauncher, incompatibilityState, systemInfo);
}

ChooseUserSettingsFlow::ChooseUserSettingsFlow(std::shared_ptr<IUserSettingsProviderViewControllersFactory> viewControllersFactory,
                                               std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter,
                                               std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder,
                                               JSON::HashtablePtr localPrivateSettings, JSON::HashtablePtr remotePrivateSettings)
    : viewControllersFactory(std::move(viewControllersFactory)),
      loggedAccountNameGetter(std::move(loggedAccountNameGetter)),
      settingsStateStringBuilder(std::move(settingsStateStringBuilder)),
      localPrivateSettings(std::move(localPrivateSettings)),
      remotePrivateSettings(std::move(remotePrivateSettings)) {}

Fibers::Coroutine ChooseUserSettingsFlow::Run(Fibers::EnumeratorResult<LoginPickResult> loginPickResult) {
    return RunFlow(shared_from_this(), loginPickResult);
}

// Two steps in a fixed order: the login view, then the diff view. Only the diff sets the pick; for
// example, show-diff followed by confirm gives Continue, and show-diff followed by close gives
// Cancel.
Fibers::Coroutine ChooseUserSettingsFlow::RunFlow(std::shared_ptr<ChooseUserSettingsFlow> self, Fibers::EnumeratorResult<LoginPickResult> pick) {
    {
        // The account name is asked for when the flow runs, not when it is created. The block lets
        // go of the login controller before the diff is built.
        std::shared_ptr<IViewController> login =
            self->viewControllersFactory->CreateSecondaryLoginViewController(self->loggedAccountNameGetter->GetCurrentLoggedAccountName());
        Fibers::Coroutine shown = login->Run();
        co_yield std::move(shown);
    }
    // The same builder makes both texts, so the player compares like with like. Local comes first
    // here and in the calls below; swapping the two would present the remote settings as the local
    // ones.
    std::string local = self->settingsStateStringBuilder->Build(self->localPrivateSettings);
    std::string remote = self->settingsStateStringBuilder->Build(self->remotePrivateSettings);
    std::shared_ptr<IDiffViewController> diff = self->viewControllersFactory->CreateDiffViewController(std::move(local), std::move(remote));
    Fibers::Coroutine chosen = diff->Run(pick);
    co_yield std::move(chosen);
}

std::shared_ptr<IChooseUserSettingsFlow> FlowsFactory::CreateChooseUserSettingsFlow(JSON::HashtablePtr localPrivateSettings,
                                                                                    JSON::HashtablePtr remotePrivateSettings) {
    return std::make_shared<ChooseUserSettingsFlow>(viewControllersFactory, loggedAccountNameGetter, settingsStateStringBuilder,
                                                    std::move(localPrivateSettings), std::move(remotePrivateSettings));
}

// Shows nothing itself: it records that the notice is due and for which minimum version.
// IncompatibleVersionPlacement, registered in BuildSystem, brings it up when a placement runs it.
void UserSettingsProvider::ShowIncompatibilityInfo(std::optional<std::string> minCompatibleVersion) {
    incompatibilityState->SetShouldShowIncompatibleView(true);
    incompatibilityState->SetMinRequiredVersion(std::move(minCompatibleVersion));
}

Fibers::Coroutine UserSettingsProvider::ShowApplicationQuitView() { return viewControllersFactory->CreateApplicationQuitViewController()->Run(); }

Fibers::Coroutine UserSettingsProvider::ChooseUserSettingsForUserSwitch(JSON::HashtablePtr localPrivateSettings,
                                                                        JSON::HashtablePtr remotePrivateSettings,
                                                                        Fibers::EnumeratorResult<LoginPickResult> result) {
    // The flow is a temporary that lives on in its coroutine, which holds self. The caller's
    // result goes through the flow to the diff controller's buttons.
    return flowFactory->CreateChooseUserSettingsFlow(std::move(localPrivateSettings), std::move(remotePrivateSettings))->Run(result);
}

UserSettingsProviderSystemBuilder::UserSettingsProviderSystemBuilder(
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry, std::shared_ptr<IStoreLauncher> storeLauncher,
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, std::shared_ptr<IViewPresentation> viewPresentation,
    std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter> loggedAccountNameGetter,
    std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder> settingsStateStringBuilder, std::shared_ptr<IAssetModel> assetModel)
    : placementRunnableRegistry(std::move(placementRunnableRegistry)),
      storeLauncher(std::move(storeLauncher)),
      systemInfo(std::move(systemInfo)),
      viewPresentation(std::move(viewPresentation)),
      loggedAccountNameGetter(std::move(loggedAccountNameGetter)),
      settingsStateStringBuilder(std::move(settingsStateStringBuilder)),
      assetModel(std::move(assetModel)) {}

std::shared_ptr<UserSettingsProviderSystem> UserSettingsProviderSystemBuilder::BuildSystem() {
    // A null asset model is allowed and replaced by the default one; a given one is used as it is.
    auto model = assetModel ? assetModel : std::make_shared<AssetModel>();
    // One object, three users: the provider writes the flag and the minimum, the notification
    // status is built on it, and the incompatibility controller reads the minimum. With separate
    // states a recorded incompatibility would not reach the notice.
    auto state = std::make_shared<UserSettings::IncompatibilityState>();
    auto views = std::make_shared<ViewsFactory>(model);
    auto controllers = std::make_shared<ViewControllersFactory>(viewPresentation, views, storeLauncher, state, systemInfo);
    auto flows = std::make_shared<FlowsFactory>(controllers, loggedAccountNameGetter, settingsStateStringBuilder);
    auto provider = std::make_shared<UserSettingsProvider>(state, flows, controllers);

    auto notification = std::make_shared<UserSettings::IncompatibilityNotificationStatus>(state);
    // A side effect on the registry that was passed in: each build registers a placement, so
    // building twice registers two under the same id.
    placementRunnableRegistry->RegisterRunnable(std::make_shared<IncompatibleVersionPlacement>(notification, controllers));
    auto system = std::make_shared<UserSettingsProviderSystem>();
    system->userSettingsProvider = provider;
    system->incompatibilityState = state;
    return system;
}

void UserSettingsProviderSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The provider is the field described to the registry; incompatibilityState is reached through
    // the system object itself.
    registry.Class<UserSettingsProviderSystem>()
        .Implements<Foundation::ISystem>()
        .Field("userSettingsProvider", &UserSettingsProviderSystem::userSettingsProvider);
    Foundation::RegisterSystemBuilder<UserSettingsProviderSystemBuilder>(registry)
        .Constructor<std::shared_ptr<placements::IPlacementRunnableRegistry>, std::shared_ptr<IStoreLauncher>,
                     std::shared_ptr<SystemInfoHelperModule::ISystemInfo>, std::shared_ptr<IViewPresentation>,
                     std::shared_ptr<IUserSettingsProviderLoggedAccountNameGetter>,
                     std::shared_ptr<IUserSettingsProviderSettingsStateStringBuilder>>();
}

}  // namespace VantrelModules::UserSettingsProvider
