// The account facade over scripted collaborators: the real external-account repository with
// steerable accounts, and recording stand-ins for the cloud user, device, friends, profile,
// spinner, synchronizer and request runner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/Registry.h"
#include "services/accounts/AccountSystem.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/services/accounts/AccountFakes.h"

namespace facade_test {

using namespace accounts_test;
namespace AM = VantrelModules::AccountModule;
namespace US = VantrelModules::UserSynchronization;
namespace UR = VantrelModules::UserSynchronization::UserRegistration;
namespace PS = VantrelModules::ProfileSynchronization;
namespace DS = VantrelModules::DeviceSynchronization;
namespace FS = VantrelModules::FriendsSynchronization;
namespace CS = VantrelModules::CloudSynchronization;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;

// The legacy identity: signed in while its record is kept, refusing every sign-in.
class FakeDetachedAccount final : public FakeAccount, public EAS::IDetachedAccount {
public:
    // The account is signed in from construction, so a test that adds it starts with a legacy
    // identity already present.
    FakeDetachedAccount() : FakeAccount("facebook") { SignIn("fb-1", std::nullopt, "Old Friend"); }
    // Answers false at once. The co_return is what makes this body a coroutine, as the return type
    // demands.
    Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) override {
        result.Set(false);
        co_return;
    }
};

// The cloud user's side as one object: cache, clearing, events, registration and deletion.
class FakeUsers final : public US::UserInformation::IUserCache,
                        public US::UserClearing::IUserState,
                        public US::IUserEvents,
                        public US::IUserRegistrator,
                        public US::UserDeletion::IUserDeletion {
public:
    // Being valid means no more than a stored pointer, so a test signs the user out by setting it
    // to null.
    bool HasValidUser() override { return user != nullptr; }
    US::CloudUserPtr GetUser() override { return user; }
    // Writes the journal line, drops the user and only then raises the event, so a handler that
    // asks for the user during the event already finds none.
    Fibers::Coroutine ClearUser(US::LogoutOptions options) override {
        journal->push_back(std::string("clear user everywhere=") + (options.LogoutEverywhere ? "true" : "false"));
        user = nullptr;
        changed(nullptr);
        co_return;
    }
    engine::EventView<US::CloudUserPtr> UserChanged() override { return changed.View(); }
    engine::EventView<US::CloudUserPtr> UserUpdated() override { return updated.View(); }
    engine::EventView<US::CloudUserPtr> UserExpired() override { return expired.View(); }
    // Notes the request, waits if told to, then answers with the scripted state. Only Success
    // stores a user; with any other state the cache stays as it was.
    Fibers::Coroutine CreateOrUpdateUser(UR::CreateOrUpdateUserOptions options,
                                         Fibers::EnumeratorResult<std::shared_ptr<UR::SynchronizeResult>> result) override {
        // Written before the wait, so a test can see that registration has begun while it is still
        // held up.
        journal->push_back(std::string("register migrate=") + (options.DoMigrate ? "true" : "false"));
        while (stallRegistration) co_yield nullptr;
        auto outcome = std::make_shared<UR::SynchronizeResult>();
        // Read after the wait, so a test may still change the outcome while registration is
        // stalled.
        outcome->ResultState = registration;
        // The stored user is always this one, whichever account the caller registered.
        if (registration == UR::ResultState::Success) Store("user-1", "google", "Anna Maria Lopez");
        result.Set(outcome);
        co_return;
    }
    // Records the deletion without clearing the cached user, which is left to ClearUser.
    Fibers::Coroutine DeleteUser(US::CloudUserPtr deleted, Fibers::EnumeratorResult<US::UserDeletion::DeleteUserResult> result) override {
        // The suffix tells whether the user was still cached at that moment, which fixes the order
        // of deletion and clearing: "delete user-1 while stored" means deletion came first. A null
        // user is written as "none", and one without a cloud id as "?".
        journal->push_back("delete " + (deleted ? deleted->CloudId.value_or("?") : std::string("none")) + (user ? " while stored" : ""));
        // A refusal carries the message "Service refused"; success carries an empty one.
        result.Set(US::UserDeletion::DeleteUserResult{deletionSucceeds, deletionSucceeds ? "" : "Service refused"});
        co_return;
    }

    // Puts a new object in the cache and does not alter the old one, so pointers taken earlier
    // keep their values. No event is raised; a test that needs one must raise it.
    void Store(std::string id, std::string type, std::optional<std::string> name) {
        auto stored = std::make_shared<US::CloudUser>();
        stored->CloudId = std::move(id);
        stored->AccountType = std::move(type);
        stored->DisplayName = std::move(name);
        user = stored;
    }

    // Null until the fixture's SetUp assigns the shared journal, so none of the recording methods
    // may run before that.
    std::shared_ptr<std::vector<std::string>> journal;
    US::CloudUserPtr user;
    UR::ResultState registration = UR::ResultState::Success;
    bool deletionSucceeds = true;
    // While this is true, registration yields once per step and never completes; a test has to
    // clear it to let the coroutine end.
    bool stallRegistration = false;
    // Of these, the class itself raises only changed, with null when the user is cleared. The
    // other two fire when a test raises them.
    engine::Event<US::CloudUserPtr> changed, updated, expired;
};

// Device, friends, profile and the session handler, each writing what it was asked.
class FakeRest final : public DS::IDeviceCache,
                       public DS::IDeviceState,
                       public DS::IDeviceRegistrator,
                       public Vantrel::IFriendsCache,
                       public FS::IFriendsEvents,
                       public FS::IFriendsDataDownloader,
                       public PS::IProfileAccess,
                       public AM::ISessionHandler {
public:
    // Depends on the optional alone. Neither ResetDevice nor CreateOrUpdateDevice touches it, so a
    // test sets the device itself.
    bool HasValidDevice() override { return device.has_value(); }
    // Returns a reference to the member, so a later change to the device shows through it.
    const std::optional<DS::CloudDevice>& GetDevice() override { return device; }
    // Only notes the call; the device stays in place.
    void ResetDevice() override { journal->push_back("reset device"); }
    Fibers::Coroutine CreateOrUpdateDevice() override {
        journal->push_back("register device");
        co_return;
    }
    // Null stands for no friends loaded; the settings below answer the same way.
    std::shared_ptr<const std::vector<VantrelModules::VantrelCloud::Api::CloudUser>> GetFriendsCloudUser() override { return nullptr; }
    std::shared_ptr<const std::vector<Vantrel::UserSettingsForCloudUser>> GetFriendsSettings() override { return nullptr; }
    engine::EventView<> FriendsAndSettingsSynchronized() override { return friendsSynced.View(); }
    // Ends without raising FriendsAndSettingsSynchronized, so a test that depends on that event
    // must raise friendsSynced.
    Fibers::Coroutine UpdateFriendDataNow() override {
        journal->push_back("download friends");
        co_return;
    }
    void ResetData() override { journal->push_back("reset friends"); }
    bool HasValidLocalProfile() override { return false; }
    // With no local profile, the answer is the shared Profile::Null.
    PS::ProfilePtr GetLocalProfile() override { return PS::Profile::Null; }
    // This and ClearCache write different lines, so a test can tell which of the two was asked
    // for.
    void ClearCachedCloudProfile() override { journal->push_back("clear cloud profile"); }
    void ClearCache() override { journal->push_back("clear profile"); }
    // This and the next two coroutines finish without setting their result, so a caller is left
    // with whatever the result held before.
    Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<PS::ProfilePtr>) override { co_return; }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<PS::ProfilePtr>) override { co_return; }
    Fibers::Coroutine SetProfileInformation(std::optional<std::string>, PS::AvatarPtr, Fibers::EnumeratorResult<bool>) override { co_return; }
    engine::EventView<> ProfileSynchronized() override { return profileSynced.View(); }
    // Push and pop are both recorded, so a test can check that they come in pairs and what
    // happened between them.
    void PushIgnoreAppResume() override { journal->push_back("push resume"); }
    void PopIgnoreAppResume() override { journal->push_back("pop resume"); }

    std::shared_ptr<std::vector<std::string>> journal;
    std::optional<DS::CloudDevice> device;
    engine::Event<> friendsSynced, profileSynced;
};

class FakeSpinner final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    // Counts the spinner as open and notes its text; without a message the line is "spinner " with
    // the trailing space. It hands out no view, which is why closing ignores its argument.
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        journal->push_back("spinner " + message.value_or(""));
        ++open;
        return nullptr;
    }
    void CloseSpinnerView(OmbrelUI::IUIView*) override {
        journal->push_back("spinner closed");
        --open;
    }
    std::shared_ptr<std::vector<std::string>> journal;
    // Back at 0 when every spinner shown was closed; above 0 one is left over, and below 0 one was
    // closed too often.
    int open = 0;
};

class FakeSynchronizer final : public CS::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<CS::ICloudSynchronizable>, std::int32_t) override {}
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>, bool) override { co_return; }
    // Stores the switch so that a test can read whether synchronization was turned off and on
    // again.
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override { userSync = enabled; }
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return userSync; }
    // Starts enabled, so a test that finds false knows that the facade turned it off.
    bool userSync = true;
};

// A response that carries a return code and nothing else; body, object and error text stay empty.
class CodeResponse final : public RM::ICloudResponse {
public:
    explicit CodeResponse(RM::ReturnCode code) : code(code) {}
    // Returns a reference, so the empty optional has to be a member and not a temporary.
    const std::optional<RM::CloudResponseObject>& GetDataAsObject() const override { return none; }
    const std::string& Body() const override { return body; }
    Fibers::Coroutine SetBody(std::string) override { co_return; }
    RM::ReturnCode GetReturnCode() const override { return code; }
    // Zero and above count as success, negative codes as failure: 0 gives true, -1 gives false.
    bool WasSuccessful() const override { return static_cast<int>(code) >= 0; }
    std::string GetErrorInfo() const override { return {}; }
    RM::ReturnCode code;
    std::optional<RM::CloudResponseObject> none;
    std::string body;
};

class FakeRunner final : public RM::ICloudRequestRunner {
public:
    engine::EventView<RM::RequestInfo> OnRequestStarted() override { return engine::EventView<RM::RequestInfo>(started); }
    engine::EventView<RM::ResponseInfo> OnHeadersReceived() override { return engine::EventView<RM::ResponseInfo>(headers); }
    // Drops the request without an answer or an event; responses come from Answer instead.
    Fibers::Coroutine ExecuteRequest(std::string, VantrelModules::JSON::JsonValue, RM::RequestPriority, RM::AuthenticationMode,
                                     RM::ResponseTarget) override {
        co_return;
    }
    // Raises the headers event as if the cloud had replied with this code, so subscribers react
    // with no request having been made. Answer(-1), for example, delivers a response whose
    // WasSuccessful is false.
    void Answer(int code) { headers(RM::ResponseInfo("/any", std::make_shared<CodeResponse>(static_cast<RM::ReturnCode>(code)), nullptr)); }
    engine::Event<RM::RequestInfo> started;
    engine::Event<RM::ResponseInfo> headers;
};

class RecordingNotice final : public PS::ILogoutNotification {
public:
    // The two methods differ in the prefix they write, so "natively google" and "from qrv google"
    // can be told apart; a missing type becomes "(none)".
    void NotifyUserLoggedOutNatively(std::optional<std::string> type) override { notices.push_back("natively " + type.value_or("(none)")); }
    void NotifyUserLoggedOutFromQrv(std::optional<std::string> type) override { notices.push_back("from qrv " + type.value_or("(none)")); }
    std::vector<std::string> notices;
};

// The external accounts' own analytics are not what these tests watch.
class QuietExternalAnalytics final : public EAS::Analytics::IAnalyticsReporter {
public:
    void ReportUserRegisteredEvent(const std::shared_ptr<EAS::ExternalUser>&) override {}
    void ReportUserDeregisteredEvent(const std::shared_ptr<EAS::ExternalUser>&) override {}
    void ReportUserDeregisteredExternallyEvent(const std::shared_ptr<EAS::ExternalUser>&) override {}
};

class FakeLifeCycle final : public VantrelModules::Foundation::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground.View(); }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return bootCompleted.View(); }
    // Raises the event directly, so subscribers to BootCompleted run before this call returns.
    void BootWasCompleted() override { bootCompleted(); }
    // Always reports that the previous session started up properly.
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground, bootCompleted;
};

// Builds the account system over the fakes and wraps its coroutines in plain calls. A test first
// arranges the state, with SignedIn or WithDetachedAccount where needed, then calls Compose, and
// only then uses Login, Logout, Switch or Delete, which all go through the account that Compose
// sets.
class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        accountTypes->Enable("google");
        accountTypes->Enable("apple");
        accountTypes->Enable("facebook");
        // All three fakes write into one journal, so the order of calls across them can be checked
        // and not just the calls of each.
        users->journal = rest->journal = spinner->journal = journal;
        repository->RegisterExternalAccount(google);
        repository->RegisterExternalAccount(apple);
        // Each account gets a user whose AccountType matches the name the account was created
        // with, so the repository and the user agree on the type.
        google->nextUser = std::make_shared<EAS::ExternalUser>();
        google->nextUser->Id = "g-1";
        google->nextUser->AccountType = "google";
        apple->nextUser = std::make_shared<EAS::ExternalUser>();
        apple->nextUser->Id = "a-1";
        apple->nextUser->AccountType = "apple";
    }
    // Kept apart from SetUp so that a test can prepare accounts and a cached user before the
    // system is built and sees them.
    void Compose() {
        // The builder wants one argument per interface, so users is passed five times and rest
        // eight times, once for each interface it implements. The order follows the builder's
        // parameters.
        system = AM::AccountSystemBuilder(repository, spinner, users, users, users, users, rest, rest, rest, rest, rest, rest, rest, users,
                                          analytics, notice, runner, lifeCycle, synchronizer, rest)
                     .BuildSystem();
        // The tests need the concrete Account. The cast gives null if the system holds another
        // type, and the subscriptions below would then dereference it.
        account = std::dynamic_pointer_cast<AM::Account>(system->account);
        // Subscribed after the build, so events raised while the system is being put together are
        // not recorded.
        subscriptions += account->LoggedIn().Subscribe([this] { events.push_back("LoggedIn"); });
        subscriptions += account->LoggedOut().Subscribe([this] { events.push_back("LoggedOut"); });
        subscriptions += account->UserDeleted().Subscribe([this] { events.push_back("UserDeleted"); });
    }
    // Signed in with Google and registered.
    void SignedIn() {
        // Both sides are set: the external account and the cloud user of the same type. With only
        // one of them, the state would be a half-finished sign-in.
        google->SignIn("g-1");
        users->Store("user-1", "google", "Anna Maria Lopez");
    }
    // SetUp enables the "facebook" type but registers no account for it, so the legacy identity
    // exists only in tests that call this.
    void WithDetachedAccount() {
        detached = std::make_shared<FakeDetachedAccount>();
        repository->RegisterExternalAccount(detached);
    }

    bool Login(const std::string& type) {
        // Starts at false, so a login that ends without giving an answer counts as failed. Logout
        // below does the same.
        Fibers::EnumeratorResult<bool> result(false);
        RunToEnd(account->DoLogin(type, result));
        return result.value();
    }
    // The options are passed on as they are, so a test can also log out with none.
    bool Logout(std::optional<AM::LogoutOptions> options) {
        Fibers::EnumeratorResult<bool> result(false);
        RunToEnd(account->DoLogout(result, options));
        return result.value();
    }
    AM::MigrateResult::StateEnum Switch(const std::string& type) {
        // Has no starting value, so the migration must set a result before its State can be read.
        // Delete relies on the same.
        Fibers::EnumeratorResult<AM::MigrateResult> result;
        RunToEnd(account->DoMigrateAccount(type, result));
        return result.value().State;
    }
    AM::Models::DeleteUserResponse Delete() {
        Fibers::EnumeratorResult<AM::Models::DeleteUserResponse> result;
        RunToEnd(account->DeleteUser(result));
        return result.value();
    }
    // Compares whole lines: "delete user-1" does not match the entry "delete user-1 while stored".
    bool Saw(const std::string& line) const { return std::find(journal->begin(), journal->end(), line) != journal->end(); }

    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    // Must stay above repository, whose initializer uses it; members are initialized in the order
    // of declaration.
    std::shared_ptr<FakeAccountTypes> accountTypes = std::make_shared<FakeAccountTypes>();
    std::shared_ptr<EAS::ExternalAccountRepository> repository =
        std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes), std::make_shared<QuietExternalAnalytics>());
    std::shared_ptr<FakeAccount> google = std::make_shared<FakeAccount>("google");
    std::shared_ptr<FakeAccount> apple = std::make_shared<FakeAccount>("apple");
    // Null unless the test called WithDetachedAccount.
    std::shared_ptr<FakeDetachedAccount> detached;
    std::shared_ptr<FakeUsers> users = std::make_shared<FakeUsers>();
    std::shared_ptr<FakeRest> rest = std::make_shared<FakeRest>();
    std::shared_ptr<FakeSpinner> spinner = std::make_shared<FakeSpinner>();
    std::shared_ptr<FakeSynchronizer> synchronizer = std::make_shared<FakeSynchronizer>();
    std::shared_ptr<FakeRunner> runner = std::make_shared<FakeRunner>();
    std::shared_ptr<RecordingNotice> notice = std::make_shared<RecordingNotice>();
    std::shared_ptr<FakeLifeCycle> lifeCycle = std::make_shared<FakeLifeCycle>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    // This and account stay null until Compose has run.
    std::shared_ptr<AM::AccountSystem> system;
    std::shared_ptr<AM::Account> account;
    // Kept as a member so that the handlers stay subscribed after Compose returns.
    engine::Subscriptions subscriptions;
    // Names of the account's events in the order they fired, kept apart from the journal of calls
    // made to the fakes.
    std::vector<std::string> events;
};

}  // namespace facade_test
