// Fakes of the authentication screens' account and views: the account answers as the test set and
// records each operation; each view records its calls and is pressed by the test.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/accounts/screens/AuthenticationControllers.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"

namespace auth_test {

namespace PAV = VantrelModules::PlatformAuthenticationViews;
using PAV::AuthenticationResult;
using PAV::AuthenticationType;
using PAV::Types;

// Its settings are plain public fields read when a call is made, so a test may change them between
// steps. The operations add to `log` before their first suspension, so an entry shows that an
// operation began, not that it succeeded.
class FakeAccount final : public PAV::IAuthenticationAccount {
public:
    bool detached = false;
    bool loggedIn = false;
    Types registered{"google", "apple"};
    Types unsupported;
    Types disabled;
    std::optional<std::string> platform;  // the type logged in to
    std::optional<std::string> externalUserType;
    bool loginSucceeds = true;
    bool logoutSucceeds = true;
    // Answers for successive migrations, taken from the front; the last one stays and repeats.
    // With {AlreadyLoggedInToThisAccountType, Success} the first migration gets the former and all
    // later ones get Success. It must hold at least one state, because DoMigrateAccount reads
    // front() unchecked.
    std::vector<PAV::MigrateResult::StateEnum> migrateStates{PAV::MigrateResult::StateEnum::Success};
    std::vector<std::string> log;

    bool IsInDetachedMode() override { return detached; }
    bool IsUserLoggedIn() override { return loggedIn; }
    Types GetRegisteredAccountTypes() override { return registered; }
    // Support and enablement are kept as exclusion lists, so with both empty every type passes,
    // even one that is not in `registered`.
    bool IsPlatformSupported(const std::string& type) override { return !Has(unsupported, type); }
    bool IsAccountTypeEnabled(const std::string& type) override { return !Has(disabled, type); }
    // An empty optional compares unequal to any string, so leaving `platform` unset means logged
    // in to no type at all.
    bool IsLoggedInToPlatform(const std::string& type) override { return platform == type; }
    std::optional<std::string> GetExternalUserAccountType() override { return externalUserType; }
    std::optional<std::string> externalUserId;
    std::optional<std::string> GetExternalUserId() override { return externalUserId; }
    // The type is taken by value because the coroutine outlives the call expression; its own copy
    // is still valid after the suspension.
    Fibers::Coroutine DoLogin(std::string type, Fibers::EnumeratorResult<bool> result) override {
        log.push_back("login " + type);
        // Suspends once between the log entry and the result, so a flow that read the result
        // without waiting for this coroutine would find it unset.
        co_yield nullptr;
        result.Set(loginSucceeds);
    }
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result) override {
        log.push_back("logout");
        co_yield nullptr;
        result.Set(logoutSucceeds);
    }
    Fibers::Coroutine DoMigrateAccount(std::string type, Fibers::EnumeratorResult<PAV::MigrateResult> result) override {
        log.push_back("migrate " + type);
        const auto state = migrateStates.front();
        // Keeps the final state in place, so front() stays valid however many migrations a flow
        // runs.
        if (migrateStates.size() > 1) migrateStates.erase(migrateStates.begin());
        result.Set(PAV::MigrateResult{state});
        // Unlike login and logout there is no suspension here: the migration finishes in the step
        // that starts it.
        co_return;
    }
    Fibers::Coroutine SynchronizeProfile() override {
        log.push_back("synchronize profile");
        co_return;
    }
    VantrelModules::AccountModule::Models::DeleteUserResponse deleteResponse{true, true, std::nullopt};
    Fibers::Coroutine DeleteUser(Fibers::EnumeratorResult<VantrelModules::AccountModule::Models::DeleteUserResponse> result) override {
        log.push_back("delete");
        co_yield nullptr;
        result.Set(deleteResponse);
    }

private:
    static bool Has(const Types& types, const std::string& type) { return std::find(types.begin(), types.end(), type) != types.end(); }
};

// Holds the flag in memory only. Handing the same object to a second composition is how a test
// carries "already shown" over to a later login.
class FakeInfo final : public PAV::IPersistedAuthenticationInfo {
public:
    bool shown = false;
    bool InfoViewHasBeenShown() override { return shown; }
    void SetInfoViewAsShown() override { shown = true; }
};

// A view framework view without a scene object.
class FakeFrameworkView : public VantrelModules::ViewFramework::IView {
public:
    // There is no scene object to hand out, so code run against these views must not dereference
    // this pointer.
    engine::GameObject* gameObject() const override { return nullptr; }
    VantrelModules::ViewFramework::IView& FrameworkView() { return *this; }
};

class FakeLoginView final : public PAV::ILoginView, public FakeFrameworkView {
public:
    // Needed although the base has a method of the same name: that one is not virtual and belongs
    // to an unrelated base, so it does not implement the interface's method.
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    Types offered;
    // A count rather than a flag, so a test can tell one animation from a repeated one.
    int animated = 0;
    engine::Event<const std::string&> login;
    engine::Event<> close;
    engine::Event<> info;
    // The accessor exposes the same event the test invokes, so a handler added through it hears
    // `login.Invoke("apple")` as a tap on that provider.
    engine::EventView<const std::string&> ExternalAccountTypeLoginClicked() override { return login; }
    engine::EventView<> CloseViewClicked() override { return close; }
    engine::EventView<> InfoButtonClicked() override { return info; }
    Fibers::Coroutine Initialize(Types types) override {
        offered = types;
        co_return;
    }
    Fibers::Coroutine AnimateResult(AuthenticationResult) override {
        ++animated;
        co_return;
    }
    // Records nothing. The events can be invoked whether or not the controller has called this.
    void ReadyForInput() override {}
};

// Like the other views derived from FakeFrameworkView it has no closed flag; its showing and
// closing are read from the recorded calls of the presentation instead.
class FakeSwitchView final : public PAV::ISwitchView, public FakeFrameworkView {
public:
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    ViewData data;
    engine::Event<const std::string&> login;
    engine::Event<> close;
    engine::EventView<const std::string&> ExternalAccountTypeLoginClicked() override { return login; }
    engine::EventView<> CloseViewClicked() override { return close; }
    Fibers::Coroutine Initialize(ViewData viewData) override {
        data = viewData;
        co_return;
    }
};

// Not a framework view: it is closed through its own Close(), which is why it carries a `closed`
// flag, as the information and result views do.
class FakeLogoutView final : public PAV::ILogoutView {
public:
    std::string type;
    bool closed = false;
    engine::Event<> logout;
    engine::Event<> close;
    engine::EventView<> LogoutClicked() override { return logout; }
    engine::EventView<> CloseViewClicked() override { return close; }
    Fibers::Coroutine Initialize(std::string externalAccountType) override {
        type = externalAccountType;
        co_return;
    }
    // Completes without suspending and keeps no trace of the result it was given.
    Fibers::Coroutine AnimateResult(AuthenticationResult) override { co_return; }
    void ReadyForInput() override {}
    void Close() override { closed = true; }
};

class FakeInfoView final : public PAV::IInfoView {
public:
    Types offered;
    bool closed = false;
    engine::Event<> close;
    engine::EventView<> CloseViewClicked() override { return close; }
    void Close() override { closed = true; }
    // Keeps the offered types and ignores the asset model.
    Fibers::Coroutine Initialize(Types types, std::shared_ptr<PAV::IAssetModel>) override {
        offered = types;
        co_return;
    }
};

class FakeResultView final : public PAV::IAuthenticationResultView {
public:
    // Empty until Show has run, so a test must know the screen was shown before dereferencing it.
    std::optional<AuthenticationResult> shown;
    bool closed = false;
    engine::Event<> close;
    // Reads the same flag that Close() sets. A test can therefore set `closed` directly to imitate
    // a view that something other than its controller has closed.
    bool IsClosed() const override { return closed; }
    engine::EventView<> CloseViewClicked() override { return close; }
    // Returns at once after recording; waiting for the close click is left to the controller.
    Fibers::Coroutine Show(AuthenticationResult result) override {
        shown = result;
        co_return;
    }
    void Close() override { closed = true; }
};

class FakeAlreadyLoggedInView final : public PAV::IAlreadyLoggedInToThisAccountTypeView, public FakeFrameworkView {
public:
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    std::string type;
    engine::Event<> close;
    engine::Event<> accept;
    engine::EventView<> CloseClickedEvent() override { return close; }
    engine::EventView<> AcceptClickedEvent() override { return accept; }
    void Initialize(ViewData viewData) override { type = viewData.accountType; }
};

// Makes fresh fake views and keeps them; `missing` makes every view fail to load.
class FakeViews final : public PAV::IAuthenticationViewFactory, public PAV::IAssetModel {
public:
    // Read at each creation, so setting it later affects only the views still to be made.
    bool missing = false;
    // The views are held by pointer so that their addresses survive growth of the vector;
    // controllers and tests keep raw pointers and references to them. Nothing is removed, so a
    // size counts the creations so far and a closed view can still be inspected.
    std::vector<std::unique_ptr<FakeLoginView>> logins;
    std::vector<std::unique_ptr<FakeSwitchView>> switches;
    std::vector<std::unique_ptr<FakeLogoutView>> logouts;
    std::vector<std::unique_ptr<FakeInfoView>> infos;
    std::vector<std::unique_ptr<FakeResultView>> results;
    std::vector<std::unique_ptr<FakeAlreadyLoggedInView>> alreadies;

    PAV::ILoginView* CreateLoginView() override { return Make(logins); }
    PAV::ILogoutView* CreateLogoutView() override { return Make(logouts); }
    PAV::IInfoView* CreateInfoView() override { return Make(infos); }
    PAV::IAuthenticationResultView* CreateAuthenticationResultView() override { return Make(results); }
    PAV::ISwitchView* CreateSwitchView() override { return Make(switches); }
    PAV::IAlreadyLoggedInToThisAccountTypeView* CreateAlreadyLoggedInToThisAccountTypeView() override { return Make(alreadies); }
    // The components are null whatever `missing` says.
    PAV::IPlatformBenefitsComponent* CreatePlatformBenefitsComponent() override { return nullptr; }
    PAV::IPlatformButton* CreatePlatformButton() override { return nullptr; }

private:
    // Makes, keeps and returns one view of the concrete type. On `missing` nothing is added, so
    // the vectors stay empty as well as the result being null.
    template <class V>
    V* Make(std::vector<std::unique_ptr<V>>& made) {
        if (missing) return nullptr;
        made.push_back(std::make_unique<V>());
        return made.back().get();
    }
};

// The factory over the fakes, as the builder composes it.
struct Composed {
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::shared_ptr<FakeInfo> info = std::make_shared<FakeInfo>();
    std::shared_ptr<FakeViews> views = std::make_shared<FakeViews>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
    // Must stay the last member, since its initialiser reads the pointers above. `views` goes in
    // twice, as view factory and as asset model. Replacing one of the other members afterwards
    // does not reach this factory; it has to be built again.
    std::shared_ptr<PAV::AuthenticationControllerFactory> factory = std::make_shared<PAV::AuthenticationControllerFactory>(
        account, views, info, views, presentation, std::make_shared<PAV::ValidExternalAccountTypesGetter>(account),
        std::make_shared<PAV::AlreadyLoggedInToThisAccountTypeFlow>(presentation, views));
};

}  // namespace auth_test
