// The Google account over the OAuth sign-in and the plug-in stand-in, frame by frame on a device
// clock that moves only when a test moves it.
#include <gtest/gtest.h>

#include "core/fibers/FiberCtrl.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "platform/android/OAuthPlugin.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/accounts/google/GoogleExternalAccount.h"
#include "services/accounts/google/GoogleSigninModule.h"
#include "services/accounts/google/OAuthSignin.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace google_signin_test {

namespace GSI = VantrelModules::GoogleSignin;
namespace GS = VantrelModules::GoogleSynchronization;
namespace EAS = VantrelModules::ExternalAccountsSynchronization;
using platform::android::OAuthPlugin;
using Step = OAuthPlugin::Step;
using Outcome = OAuthPlugin::Outcome;
namespace JSON = VantrelModules::JSON;

// A life cycle raised by hand: both events are public, so a test invokes foreground or boot itself
// and then runs frames to let the account react.
class LifeCycle final : public VantrelModules::Foundation::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground.View(); }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot.View(); }
    void BootWasCompleted() override { boot.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground, boot;
};

// The fixture plays an app on one device. Preferences, protected storage and the clock belong to
// the fixture and outlive a Start, while the sign-in and the account are built anew by it, so a
// second Start within a test sees what the first run stored.
class GoogleSigninTest : public ::testing::Test {
protected:
    // The transport is registered for the length of the test body alone. Members are built before
    // SetUp and destroyed after TearDown, so lines logged by those steps are not in the recording.
    void SetUp() override { VantrelModules::VantrelLogging::Log::AddTransport(log); }
    void TearDown() override { VantrelModules::VantrelLogging::Log::RemoveTransport(log); }

    OAuthPlugin& Plugin() { return OAuthPlugin::Current(); }
    // The order matters: the plug-in's callbacks come first and the scheduled fibers after them,
    // so a fiber can see an answer in the frame in which it arrives.
    void Frame() {
        Plugin().AwaitCallbacks();
        Fibers::FiberCtrl::ForceUpdate();
    }
    // A new start of the app over what is stored: the sign-in and the account.
    void Start() {
        // Assigning a new account would build it while the old one still lives and may still
        // listen to the same life cycle. Letting go of the old one first keeps a single account
        // reacting to events after a restart.
        account.reset();
        signin = GSI::OAuthSigninFactory::Create(GSI::GoogleSigninSetupData{"a.b.c", "openid email profile", "https://issuer"}, secrets);
        account = std::make_shared<GS::GoogleExternalAccount>(
            signin,
            Storage(),
            lifeCycle, std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
        // The account is given a fiber in the Update bucket, which ForceUpdate drives. A few
        // frames let the work begun by the start run before a test looks at the plug-in's calls.
        for (int i = 0; i < 3; ++i) Frame();
    }
    // The stored Google user as a new start reads it.
    std::shared_ptr<GS::GoogleSigninStorage> Storage() {
        // Each call builds a new storage over the same signed entry and the current protected
        // storage. Tests therefore check or change what was persisted, independently of the
        // storage object held by the running account.
        return std::make_shared<GS::GoogleSigninStorage>(
            std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<GS::StorageObject>>(
                std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("GoogleSynchronization", "GoogleUserPersistence")),
            secrets);
    }
    // Runs to the end, or for `frames` frames at most; true when it ended.
    bool Run(Fibers::Coroutine code, int frames = 50) {
        // The Manual bucket leaves this fiber to the Step below, while ForceUpdate moves the
        // fibers in the scheduled buckets. The clock stands still meanwhile, so code waiting for a
        // timeout uses up its frames and gives false; the fiber is then destroyed with its work
        // unfinished.
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) {
            Plugin().AwaitCallbacks();
            fiber.Step();
            Fibers::FiberCtrl::ForceUpdate();
        }
        return fiber.IsTerminated();
    }
    // The result starts as false, so a true comes from DoLogin itself. A login that does not end
    // within the frames is reported by the expectation as well, and so cannot pass for an ordinary
    // refusal.
    bool Login() {
        Fibers::EnumeratorResult<bool> result(false);
        EXPECT_TRUE(Run(account->DoLogin(result)));
        return result.value();
    }
    // Asks the sign-in directly and bypasses the account, so a test sees the bare outcome of a
    // refresh. AccountRefresh below is the way to see what the account makes of such an outcome,
    // such as a changed user or a sign-out.
    std::shared_ptr<GS::RefreshResult> Refresh() {
        Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> result;
        EXPECT_TRUE(Run(signin->RefreshLogin(result)));
        return result.value();
    }
    void AccountRefresh() { EXPECT_TRUE(Run(account->TryUpdate())); }
    // Every stored preference's text, and every log line.
    std::string Prefs() {
        // Keys are included with their values, so a search also finds a field name or credential
        // that ended up in a key. Protected storage is not part of this text: a credential may be
        // there and still be rightly absent here.
        std::string all;
        for (const std::string& key : eng.prefs().keys()) all += key + "=" + eng.prefs().GetString(key) + "\n";
        return all;
    }

    // The order of these members is a rule. The clock must exist before the scope that installs
    // it, and destruction runs in reverse, so the account and the sign-in go first, while the
    // clock, the preferences and the engine still stand.
    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock clockScope{clock};
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
    std::shared_ptr<platform::InMemoryProtectedStorage> secrets = std::make_shared<platform::InMemoryProtectedStorage>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<GSI::OAuthSignin> signin;
    std::shared_ptr<GS::GoogleExternalAccount> account;
};

// Held, the plug-in's callbacks run only once released, as a run that steps its frames in lockstep
// releases them at each frame's start.
TEST_F(GoogleSigninTest, HeldCallbacksRunOnlyOnceReleased) {
    Start();
    // Held after the start, so the callbacks of the start's own frames are not affected and it is
    // the login that has to wait.
    Plugin().HoldCallbacks(true);
    Fibers::EnumeratorResult<bool> result(false);
    Fibers::Fiber fiber(account->DoLogin(result), Fibers::FiberBucket::Manual);
    // With release set, callbacks are let go before the wait and the step, so the login can move
    // on within the same frame. A login needs several callbacks in turn, hence a release in every
    // frame and not a single one up front.
    const auto frames = [&](int count, bool release) {
        for (int i = 0; i < count && !fiber.IsTerminated(); ++i) {
            if (release) Plugin().ReleaseCallbacks();
            Plugin().AwaitCallbacks();
            fiber.Step();
            Fibers::FiberCtrl::ForceUpdate();
        }
    };
    frames(20, false);
    EXPECT_FALSE(fiber.IsTerminated()) << "no callback ran while held";
    frames(50, true);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(result.value());
    Plugin().HoldCallbacks(false);
}

// The client id is split at its dots and joined in reverse order, then the fixed path is added: a,
// b, c becomes c.b.a. A hyphen does not split, so 123-x stays whole, and an id without a dot is
// its own reverse.
TEST(RedirectUrlTest, ReversesTheClientIdsParts) {
    EXPECT_EQ(GSI::RedirectUrlFor("a.b.c"), "c.b.a:/oauth2redirect");
    EXPECT_EQ(GSI::RedirectUrlFor("clientid"), "clientid:/oauth2redirect");
    EXPECT_EQ(GSI::RedirectUrlFor("123-x.apps.googleusercontent.com"), "com.googleusercontent.apps.123-x:/oauth2redirect");
}

TEST_F(GoogleSigninTest, AFirstStartPushesNothingAndALaterOnePushesTheKeptStateWithoutForeignKeys) {
    Start();
    ASSERT_EQ(Plugin().calls.front(), "IsInitialized");
    // Nothing has been kept yet, so there is no state to hand to the plug-in and the first thing
    // it hears is a question.
    EXPECT_EQ(Plugin().Count("SetAuthorizationObject"), 0);
    ASSERT_EQ(Plugin().initializations.size(), 1u);
    // The order of the arguments is part of the contract with the plug-in: issuer, client id,
    // redirect address, scopes. The third is not configured but derived from the client id.
    EXPECT_EQ(Plugin().initializations[0], (std::vector<std::string>{"https://issuer", "a.b.c", "c.b.a:/oauth2redirect", "openid email profile"}));
    ASSERT_TRUE(Login());

    // Cleared so that index 0 below is the first call of the second start and not of the first
    // one.
    Plugin().calls.clear();
    Start();
    ASSERT_GE(Plugin().calls.size(), 2u);
    EXPECT_EQ(Plugin().calls[0], "SetAuthorizationObject") << "pushed before the plug-in is asked anything";
    const std::string pushed = Plugin().pushedStates.back().value_or("");
    const JSON::HashtablePtr state = JSON::MiniJsonExtensions::hashtableFromJson(pushed);
    ASSERT_NE(state, nullptr);
    // The registration response is dropped whole, while the two objects of additional parameters
    // stay as empty tables. Their keys are spelled differently in the two responses,
    // additional_parameters and additionalParameters, so code that filters them must know both
    // spellings.
    EXPECT_EQ(state->find("lastRegistrationResponse"), nullptr);
    for (const char* key : {"mLastTokenResponse", "lastAuthorizationResponse", "config"}) EXPECT_NE(state->find(key), nullptr) << key;
    EXPECT_EQ(state->getHashtable("lastAuthorizationResponse")->getHashtable("additional_parameters")->size(), 0u);
    EXPECT_EQ(state->getHashtable("mLastTokenResponse")->getHashtable("additionalParameters")->size(), 0u);
}

TEST_F(GoogleSigninTest, ALoginStoresTheUserWithItsPictureAndKeepsNoCredentialInPrefsOrLog) {
    Start();
    ASSERT_TRUE(Login());
    const std::shared_ptr<EAS::ExternalUser> user = account->GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->AccountType, "google");
    EXPECT_EQ(user->Id, Plugin().account.subject);
    // The user's AccessToken carries the ID token, not the OAuth access token. Code that passes it
    // on must expect an ID token.
    EXPECT_EQ(user->AccessToken, Plugin().account.IdToken());
    EXPECT_TRUE(account->IsSessionValid());
    const GS::GoogleUserPtr stored = GS::GoogleSynchronizationFacade(Storage()).GetCurrentGoogleUser();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->PictureUrl, Plugin().account.picture);
    EXPECT_EQ(stored->AccessToken, Plugin().account.IdToken()) << "read back from protected storage";
    EXPECT_TRUE(account->GetFriendsUsers().empty());

    // A refresh writes the user and the state again. Running it before the search makes the check
    // cover the refresh path as well as the login.
    AccountRefresh();
    const std::string stateText = Plugin().StateText();
    for (const std::string& secret : {Plugin().account.IdToken(), std::string("access-token-1"), std::string("access-token-2"),
                                      std::string("refresh-token-1"), std::string("authorization-code")}) {
        EXPECT_EQ(Prefs().find(secret), std::string::npos) << secret;
        EXPECT_FALSE(log->Contains(secret)) << secret;
    }
    // Not even the field name may appear, which shows that the whole state is kept out of the
    // preferences and not merely its token values.
    EXPECT_EQ(Prefs().find("mLastTokenResponse"), std::string::npos);
}

TEST_F(GoogleSigninTest, LoginFailuresStoreNothing) {
    // The last field tells how far a login gets before it fails: a celled authentication must not
    // reach the token exchange, while missing or unreadable user information is noticed after the
    // exchange was made.
    struct Case {
        const char* what;
        std::function<void(OAuthPlugin&)> script;
        const char* error;
        bool exchanged;
    };
    const Case cases[] = {
        {"cancelled", [](OAuthPlugin& p) { p.Script("PerformAuthentication", {Outcome::Cancelled}); }, "User cancelled flow", false},
        {"exchange fails", [](OAuthPlugin& p) { p.Script("PerformTokenExchange", {Outcome::Failed, 3}); }, "error 3", true},
        {"no user information", [](OAuthPlugin& p) { p.withholdUser = true; }, "Google User is null", true},
        {"user information not JSON", [](OAuthPlugin& p) { p.userInformationText = "{not json"; }, "Google User is null", true},
    };
    for (const Case& c : cases) {
        Start();
        // Each case starts from a clean count and from default answers. The two settings persist
        // in the plug-in until changed, so they must be put back before the case's own script
        // runs, or one case would decide the next.
        Plugin().calls.clear();
        Plugin().withholdUser = false;
        Plugin().userInformationText.reset();
        c.script(Plugin());
        Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> result;
        ASSERT_TRUE(Run(signin->Login(result))) << c.what;
        ASSERT_NE(result.value(), nullptr) << c.what;
        EXPECT_FALSE(result.value()->Success) << c.what;
        EXPECT_EQ(result.value()->Error, c.error) << c.what;
        EXPECT_EQ(Plugin().Count("PerformTokenExchange"), c.exchanged ? 1 : 0) << c.what;
        // Starts as true, so the false expected below has to be written by DoLogin. The second
        // half shows the same failure through the account, which must end without a user.
        Fibers::EnumeratorResult<bool> loggedIn(true);
        Plugin().Script("PerformAuthentication", {Outcome::Cancelled});
        ASSERT_TRUE(Run(account->DoLogin(loggedIn)));
        EXPECT_FALSE(loggedIn.value()) << c.what;
        EXPECT_FALSE(account->HasValidUser()) << c.what;
    }
}

TEST_F(GoogleSigninTest, AnInitialisationThatFailsOrStaysSilentFailsTheLogin) {
    for (const Outcome outcome : {Outcome::Failed, Outcome::Silent}) {
        // Scripted twice, so that a further attempt after the first one meets the same outcome and
        // cannot succeed by default.
        Plugin().Script("InitializeSDK", {outcome});
        Plugin().Script("InitializeSDK", {outcome});
        Start();
        Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> result;
        Fibers::Fiber fiber(signin->Login(result), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5; ++i) {
            Plugin().AwaitCallbacks();
            fiber.Step();
        }
        if (outcome == Outcome::Silent) {
            EXPECT_FALSE(fiber.IsTerminated()) << "waits for the plug-in";
            // The clock has not moved since the wait began, so this brings the elapsed time
            // exactly to the limit. One step must then end the login, which means that reaching
            // the limit already counts as a timeout.
            clock->AdvanceSeconds(GSI::OAuthService::kCallbackTimeoutSeconds);
            fiber.Step();
        }
        ASSERT_TRUE(fiber.IsTerminated());
        ASSERT_NE(result.value(), nullptr);
        EXPECT_FALSE(result.value()->Success);
        EXPECT_EQ(result.value()->Error, "Failed initializing SDK");
        // The player must not be shown a sign-in page when the plug-in could not be initialised.
        // The calls are not cleared between the two outcomes, so the zero covers both.
        EXPECT_EQ(Plugin().Count("PerformAuthentication"), 0);
    }
}

TEST_F(GoogleSigninTest, ASilentPlugInTimesOutExceptForThePlayersOwnAuthentication) {
    Start();
    Plugin().Script("PerformAuthentication", {Outcome::Silent});
    Fibers::EnumeratorResult<bool> result(false);
    Fibers::Fiber waiting(account->DoLogin(result), Fibers::FiberBucket::Manual);
    clock->AdvanceSeconds(3600);
    for (int i = 0; i < 5; ++i) waiting.Step();
    EXPECT_FALSE(waiting.IsTerminated()) << "the player takes the time they need";

    // The authentication scripted above was used up by the first login, so this one gets past it
    // with the default answer and halts at the exchange, the step under test.
    Plugin().Script("PerformTokenExchange", {Outcome::Silent});
    Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> login;
    Fibers::Fiber exchanging(signin->Login(login), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 5; ++i) {
        Plugin().AwaitCallbacks();
        exchanging.Step();
    }
    EXPECT_FALSE(exchanging.IsTerminated());
    clock->AdvanceSeconds(GSI::OAuthService::kCallbackTimeoutSeconds);
    exchanging.Step();
    ASSERT_TRUE(exchanging.IsTerminated());
    EXPECT_FALSE(login.value()->Success);
    EXPECT_EQ(login.value()->Error, "Token exchange timed out");

    ASSERT_TRUE(Login());
    Plugin().Script("PerformTokenRefresh", {Outcome::Silent});
    Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> refresh;
    Fibers::Fiber refreshing(signin->RefreshLogin(refresh), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 5; ++i) refreshing.Step();
    EXPECT_FALSE(refreshing.IsTerminated());
    clock->AdvanceSeconds(GSI::OAuthService::kCallbackTimeoutSeconds);
    refreshing.Step();
    ASSERT_TRUE(refreshing.IsTerminated());
    EXPECT_FALSE(refresh.value()->Success);
    // Silence says nothing about the grant, so the state is Unknown and not Revoked. The
    // difference matters because a revoked grant signs the player out.
    EXPECT_EQ(refresh.value()->RefreshState, GS::RefreshResult::State::Unknown);
    EXPECT_EQ(refresh.value()->Error, "Token refresh timed out");
}

TEST_F(GoogleSigninTest, ARefreshIsJudgedByItsOwnOutcome) {
    using State = GS::RefreshResult::State;
    // State and success are separate answers. An invalid grant gives Revoked whether or not a
    // token is still held, but Success is true only in the held case; a network failure gives
    // Unknown without success even with a token held. The third value of a step is false in the
    // rows where none is held.
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<Step> step;
        State state;
        bool success;
    };
    const Case cases[] = {
        {"never signed in", false, std::nullopt, State::Unknown, false},
        {"refreshed", true, Step{}, State::Refreshed, true},
        {"held + invalid grant", true, Step{Outcome::Failed, OAuthPlugin::kInvalidGrant}, State::Revoked, true},
        {"none held + invalid grant", true, Step{Outcome::Failed, OAuthPlugin::kInvalidGrant, false}, State::Revoked, false},
        {"none held + network", true, Step{Outcome::Failed, OAuthPlugin::kNetworkError, false}, State::Unknown, false},
        {"none held + other", true, Step{Outcome::Failed, OAuthPlugin::kAuthorizationOther, false}, State::Unknown, false},
        {"held + network fails", true, Step{Outcome::Failed, OAuthPlugin::kNetworkError}, State::Unknown, false},
    };
    for (const Case& c : cases) {
        // Both stores must be emptied, since the user and the sign-in state are spread over them.
        // This has to come before Start, which hands the current protected storage to the new
        // sign-in and account; otherwise the row that was never signed in could find an earlier
        // login.
        eng.prefs().DeleteAll();
        secrets = std::make_shared<platform::InMemoryProtectedStorage>();
        Start();
        if (c.signedIn) {
            ASSERT_TRUE(Login()) << c.what;
        }
        Plugin().calls.clear();
        if (c.step) Plugin().Script("PerformTokenRefresh", *c.step);
        const std::shared_ptr<GS::RefreshResult> result = Refresh();
        ASSERT_NE(result, nullptr) << c.what;
        EXPECT_EQ(result->RefreshState, c.state) << c.what;
        EXPECT_EQ(result->Success, c.success) << c.what;
        if (!c.signedIn) {
            EXPECT_EQ(result->Error, "No refresh token");
            // Without a refresh token the refusal is decided before the plug-in is asked, so no
            // call is counted.
            EXPECT_EQ(Plugin().Count("PerformTokenRefresh"), 0);
        }
    }
}

TEST_F(GoogleSigninTest, ARevokedGrantSignsThePlayerOutOnceAndALogoutClearsThePlugIn) {
    Start();
    int loggedOut = 0;
    const engine::Subscription watch = account->AccountLoggedOut().Subscribe([&] { ++loggedOut; });
    ASSERT_TRUE(Login());
    // This step leaves a token held, which is the case where a refresh reports Success together
    // with Revoked. The sign-out below therefore cannot depend on Success being false; the state
    // has to be looked at.
    Plugin().Script("PerformTokenRefresh", {Outcome::Failed, OAuthPlugin::kInvalidGrant});
    AccountRefresh();
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
    EXPECT_EQ(loggedOut, 1);
    // An empty optional among the pushed states stands for a clearing push. Forgetting has to
    // reach the plug-in as well as protected storage, since the plug-in keeps a state of its own.
    EXPECT_EQ(Plugin().pushedStates.back(), std::nullopt) << "the sign-in forgot the state in the plug-in";
    EXPECT_EQ(secrets->Get(GSI::AuthenticationStorage::kProtectedKey), std::nullopt);

    Plugin().Script("PerformTokenRefresh", {Outcome::Failed, OAuthPlugin::kInvalidGrant});
    AccountRefresh();
    EXPECT_EQ(loggedOut, 1) << "nobody to sign out";

    // Starts as true so that the false is the logout's own answer; the later logout reuses it and
    // has to turn it back to true.
    Fibers::EnumeratorResult<bool> result(true);
    ASSERT_TRUE(Run(account->DoLogout(EAS::LogoutOptions::Default, result)));
    EXPECT_FALSE(result.value()) << "nobody signed in";
    ASSERT_TRUE(Login());
    // Cleared so that the comparison below proves exactly one push by the logout, and that an
    // empty one.
    Plugin().pushedStates.clear();
    ASSERT_TRUE(Run(account->DoLogout(EAS::LogoutOptions::Default, result)));
    EXPECT_TRUE(result.value());
    EXPECT_EQ(Plugin().pushedStates, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_EQ(secrets->Get(GS::GoogleSigninStorage::kIdTokenKey), std::nullopt);
}

TEST_F(GoogleSigninTest, AStoredUserWithALapsedSessionSignsInAgain) {
    Start();
    ASSERT_TRUE(Login());
    EXPECT_TRUE(Login()) << "a valid session signs in without the plug-in";
    EXPECT_EQ(Plugin().Count("PerformAuthentication"), 1);

    // A refresh that tells nothing keeps the user; a stored session that lapsed asks the player again.
    Storage()->SetSessionValidity(false);
    // The flag was written through a separate storage, so a new start is used to read it back. The
    // user and the validity are independent: the user is still there, but the login may not take
    // the shortcut and authenticates a second time.
    Start();
    ASSERT_TRUE(account->HasValidUser());
    ASSERT_FALSE(account->IsSessionValid());
    ASSERT_TRUE(Login());
    EXPECT_EQ(Plugin().Count("PerformAuthentication"), 2);
    EXPECT_TRUE(account->IsSessionValid());
}

TEST_F(GoogleSigninTest, ARefreshMergesTheUserAndAForegroundReturnStartsNoSecondRefresh) {
    Start();
    ASSERT_TRUE(Login());
    // The merge works field by field. A value of blanks counts as absent, so the stored e-mail
    // survives, while the new name and picture replace the old ones.
    Plugin().account.email = "  ";
    Plugin().account.name = "Ann Lee-Smith";
    Plugin().account.picture = "https://images.example.com/new.png";
    AccountRefresh();
    GS::GoogleSynchronizationFacade facade(Storage());
    const GS::GoogleUserPtr stored = facade.GetCurrentGoogleUser();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Email, "ann.lee@example.com") << "a blank e-mail keeps the stored one";
    EXPECT_EQ(stored->DisplayName, "Ann Lee-Smith");
    EXPECT_EQ(stored->PictureUrl, "https://images.example.com/new.png");

    // A silent step keeps the refresh under way, because the clock does not move and it cannot
    // time out. The second return and the completed boot thus meet a running refresh and must not
    // add another: the count is 1 + 1 = 2, where one refresh per event would give 1 + 3 = 4.
    Plugin().Script("PerformTokenRefresh", {Outcome::Silent});
    lifeCycle->foreground.Invoke();
    lifeCycle->foreground.Invoke();
    lifeCycle->boot.Invoke();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Plugin().Count("PerformTokenRefresh"), 2) << "one from the account updater, one from the foreground";
}

// Keeps what is registered, with its priority, and runs none of it. Synchronize ends at once
// without setting a result, so a test has to run an entry itself.
class RecordingSynchronizer final : public VantrelModules::CloudSynchronization::ICloudSynchronizer {
public:
    void RegisterCloudSynchronizable(std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizable> entry,
                                     std::int32_t priority) override {
        entries.emplace_back(std::move(entry), priority);
    }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>, bool) override { co_return; }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
    std::vector<std::pair<std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizable>, std::int32_t>> entries;
};

// Shares ownership of the registered accounts, so they can be examined after registration.
class RecordingRegistry final : public EAS::IExternalAccountRegistry {
public:
    void RegisterExternalAccount(std::shared_ptr<EAS::IExternalAccount> account) override { accounts.push_back(std::move(account)); }
    std::vector<std::shared_ptr<EAS::IExternalAccount>> accounts;
};

TEST_F(GoogleSigninTest, TheComposerRegistersTheAccountAndARefreshInEachNewSessionsSynchronisation) {
    Start();
    auto synchronizer = std::make_shared<RecordingSynchronizer>();
    auto registry = std::make_shared<RecordingRegistry>();
    // The constructor does the registering, so the checks follow at once. The composer has an
    // account of its own, over the fixture's sign-in and protected storage; the login below must
    // go through that one and not the fixture's.
    GS::GoogleSynchronizationSystemBuilder composer(registry, signin, synchronizer, lifeCycle, secrets);
    ASSERT_EQ(registry->accounts.size(), 1u);
    EXPECT_EQ(registry->accounts[0]->AccountType(), "google");
    EXPECT_TRUE(registry->accounts[0]->IsAccountSupportedOnPlatform());
    ASSERT_EQ(synchronizer->entries.size(), 1u);
    // These names refer into the vector's element. They hold as long as nothing more is
    // registered, since growth could move the elements.
    const auto& [entry, priority] = synchronizer->entries[0];
    EXPECT_EQ(priority, 0);
    EXPECT_EQ(entry->GetAuthenticationMode(), VantrelModules::CloudSynchronization::AuthenticationMode::User);
    EXPECT_EQ(entry->GetSynchronizationFrequency(), VantrelModules::CloudSynchronization::SynchronizationFrequency::NewSession);

    Fibers::EnumeratorResult<std::any> nothing;
    ASSERT_TRUE(Run(entry->Synchronize(nothing)));
    // The entry must end normally for a player who is not signed in, and without troubling the
    // plug-in.
    EXPECT_EQ(Plugin().Count("PerformTokenRefresh"), 0) << "nobody signed in";
    Fibers::EnumeratorResult<bool> loggedIn(false);
    ASSERT_TRUE(Run(composer.account->DoLogin(loggedIn)));
    ASSERT_TRUE(loggedIn.value());
    ASSERT_TRUE(Run(entry->Synchronize(nothing)));
    EXPECT_EQ(Plugin().Count("PerformTokenRefresh"), 1);
    EXPECT_EQ(composer.googleSynchronizationFacade->GetCurrentGoogleUser()->Id, Plugin().account.subject);
}

TEST(IdTokenTest, OnlyAWellFormedTokenGivesAPicture) {
    const std::string token = OAuthPlugin::Account{}.IdToken();
    // Cuts out what lies between the first and the last dot. For h.abc.s the dots are at 1 and 5,
    // so it takes 5 - 1 - 1 = 3 characters from position 2, giving abc.
    const std::string payload = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
    struct Case {
        const char* what;
        std::optional<std::string> token;
        std::optional<std::string> picture;
    };
    const Case cases[] = {
        {"three parts", token, "https://images.example.com/ann.png"},
        {"no token", std::nullopt, std::nullopt},
        {"two parts", "header." + payload, std::nullopt},
        {"empty payload", "header..sig", std::nullopt},
        {"payload not JSON", "h." + std::string("bm90IGpzb24") + ".s", std::nullopt},
        {"length 1 mod 4", "h.abcde.s", std::nullopt},
    };
    // GetImageUrl answers a malformed token with no picture and does not throw, unlike the decoder
    // checked below. The length case has five characters, and 5 mod 4 = 1: a lone last character
    // carries six bits, too few for a byte.
    for (const Case& c : cases) {
        EXPECT_EQ(GS::IdToken(c.token).GetImageUrl(), c.picture) << c.what;
    }
    EXPECT_THROW(
        {
            try {
                GS::IdToken::Base64UrlDecode("abcde");
            } catch (const std::invalid_argument& e) {
                // The text is checked here and the exception is then thrown on, because the
                // surrounding expectation has to see it too. Another exception type would skip
                // this handler and fail the outer check.
                EXPECT_STREQ(e.what(), "Illegal base64url string!");
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(GoogleSigninTest, RecordsOfAnOlderBuildWithTheCredentialInsideAreReadAndMovedAtTheNextSave) {
    const std::string token = Plugin().account.IdToken();
    // Written through SignedPrefString, so the entry carries its signature like one the app saved
    // itself. The token is inside the record and protected storage is still empty, so the reader
    // has to take it from there.
    VantrelModules::VantrelPrefs::SignedPrefString("GoogleSynchronization", "GoogleUserPersistence")
        .Save("{\"CurrentUser\":{\"Id\":\"g-1\",\"AccessToken\":\"" + token + "\"},\"SessionValidity\":true}");
    VantrelModules::VantrelPrefs::SignedPrefString("OAuthSignin", "AuthenticationStorage")
        .Save("{\"authenticationState\":{\"mLastTokenResponse\":{\"id_token\":\"" + token + "\"},\"lastRegistrationResponse\":{}}}");
    Start();
    ASSERT_NE(account->GetUser(), nullptr);
    EXPECT_EQ(account->GetUser()->AccessToken, token);
    ASSERT_FALSE(Plugin().pushedStates.empty()) << "the kept state goes to the plug-in";
    // The state is pushed without its authenticationState wrapper and without the registration
    // response, so the filter applies to such records too.
    EXPECT_EQ(Plugin().pushedStates[0], "{\"mLastTokenResponse\":{\"id_token\":\"" + token + "\"}}");

    // There are two records and each needs a save of its own. Setting the validity saves the
    // Google user, although the flag was already true, and the refresh saves the sign-in state;
    // after both, the token must be gone from the preferences.
    Storage()->SetSessionValidity(true);
    ASSERT_EQ(Refresh()->RefreshState, GS::RefreshResult::State::Refreshed);
    EXPECT_EQ(Prefs().find(token), std::string::npos) << "both credentials left the signed entries";
    EXPECT_NE(secrets->Get(GS::GoogleSigninStorage::kIdTokenKey), std::nullopt);
    EXPECT_NE(secrets->Get(GSI::AuthenticationStorage::kProtectedKey), std::nullopt);
}

TEST_F(GoogleSigninTest, AStateThePlugInCannotDecodeReadsAsNone) {
    Start();
    // Text that breaks off in the middle of an object. The login must fail as a whole and keep
    // nothing, since a stored fragment would be pushed at the next start; the last check shows
    // that nothing is.
    Plugin().authorizationObjectText = "{\"mLastTokenResponse\": ";
    ASSERT_FALSE(Login());
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_EQ(secrets->Get(GSI::AuthenticationStorage::kProtectedKey), std::nullopt);
    Plugin().authorizationObjectText.reset();
    Plugin().calls.clear();
    Start();
    EXPECT_EQ(Plugin().Count("SetAuthorizationObject"), 0);
}

// Answers a login or refresh with the result a test has put in place, within the first step.
// Logout and Disconnect leave different marks, so a test can tell which of the two the sign-in
// chose.
class FakePackage final : public GSI::Services::IGoogleSigninService {
public:
    void SetConfiguration(const GSI::Services::GoogleSignInConfiguration& c) override { configuration = c; }
    Fibers::Coroutine Login(Fibers::EnumeratorResult<GSI::Services::LoginResult> result) override {
        result.Set(login);
        co_return;
    }
    void Logout() override { calls.push_back("Logout"); }
    void Disconnect() override { calls.push_back("Disconnect"); }
    Fibers::Coroutine Refresh(Fibers::EnumeratorResult<GSI::Services::RefreshResult> result) override {
        result.Set(refresh);
        co_return;
    }
    GSI::Services::GoogleSignInConfiguration configuration;
    GSI::Services::LoginResult login;
    GSI::Services::RefreshResult refresh;
    std::vector<std::string> calls;
};

// Each operation ends in its first step.
template <class T>
T FirstStep(Fibers::Coroutine code, Fibers::EnumeratorResult<T> result) {
    // Works only for code that finishes without waiting, as no frame or clock moves here. The
    // result is passed by value, yet its copies share one value, so what the coroutine sets can be
    // read from this copy.
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    return result.value();
}

TEST(AlternativeSigninTest, ThePackageRefreshByStatusAndTheNullSignin) {
    engine::Engine eng;
    using State = GS::RefreshResult::State;
    // The status alone picks state and error. Status 4 is the one that means Revoked; 6 and 7 are
    // Unknown without an error; 8 and 9 put a prefix before the message, as in NetworkError down;
    // without a status the message stands alone.
    struct Case {
        std::optional<int> status;
        State state;
        std::optional<std::string> error;
    };
    const Case cases[] = {
        {4, State::Revoked, "invalid_grant"},       {6, State::Unknown, std::nullopt},         {7, State::Unknown, std::nullopt},
        {8, State::Unknown, "NetworkError down"}, {9, State::Unknown, "Error down"}, {std::nullopt, State::Unknown, "down"},
    };
    auto package = std::make_shared<FakePackage>();
    GSI::GoogleSignin signin(GSI::GoogleSigninSetupData{"client", "s", "i"}, package);
    EXPECT_EQ(package->configuration.WebClientId, "client");
    for (const Case& c : cases) {
        package->refresh = GSI::Services::RefreshResult{true, nullptr, c.status, "down"};
        Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> result;
        const auto refreshed = FirstStep(signin.RefreshLogin(result), result);
        // Here even a revoked grant comes without success, unlike the OAuth sign-in with a token
        // still held.
        EXPECT_FALSE(refreshed->Success);
        EXPECT_EQ(refreshed->RefreshState, c.state) << c.status.value_or(-99);
        EXPECT_EQ(refreshed->Error, c.error) << c.status.value_or(-99);
    }
    Fibers::EnumeratorResult<std::shared_ptr<GS::LogoutResult>> logout;
    EXPECT_TRUE(FirstStep(signin.Logout(EAS::LogoutOptions{false, std::nullopt}, logout), logout)->Success);
    // With these options the sign-in calls Logout once and leaves Disconnect alone.
    EXPECT_EQ(package->calls, std::vector<std::string>{"Logout"});

    GSI::NullSignin none;
    Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> login;
    Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> refresh;
    // The logout result still holds the success from above, so its error must come from the null
    // sign-in. All three operations end in their first step with an error, so a caller is not left
    // waiting.
    for (const auto& error : {FirstStep(none.Login(login), login)->Error, FirstStep(none.RefreshLogin(refresh), refresh)->Error,
                              FirstStep(none.Logout(EAS::LogoutOptions::Default, logout), logout)->Error})
        EXPECT_EQ(error, "Not supported on this platform");
}

TEST(GoogleSigninModuleTest, TheSetUpAlwaysHasTheFixedScopes) {
    engine::Engine eng;
    // SetupData takes no arguments and depends on the data path, which must therefore be set
    // before the call. Changing the path below is enough to turn the same call into a failure.
    eng.application().dataPath = BUBBLES_DATA_DIR;
    const GSI::GoogleSigninSetupData data = GSI::GoogleSigninSystemBuilder::SetupData();
    EXPECT_EQ(data.Scopes, "openid email profile");
    EXPECT_FALSE(data.WebClientId.empty());
    EXPECT_EQ(data.OpenIdUrl, "https://accounts.google.com");
    eng.application().dataPath = BUBBLES_FIXTURES_DIR;
    EXPECT_THROW(GSI::GoogleSigninSystemBuilder::SetupData(), std::runtime_error) << "a build without the client id does not compose";
}

}  // namespace google_signin_test
