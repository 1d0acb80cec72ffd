// Letting go of the cloud user: the clearing and its guard, the checker run with every
// synchronisation, and the deletion, over the loopback service.
#include "tests/services/accounts/user/UserOverPeer.h"

namespace user_clearing_test {

using namespace user_over_peer_test;

// Each test begins with a signed-in account and a registered cloud user, so a test that needs no
// user has to clear it first.
class UserClearingTest : public UserOverPeerTest {
protected:
    void SetUp() override {
        UserOverPeerTest::SetUp();
        google->SignIn("g-1", "t1", "Ann Lee");
        ASSERT_EQ(Register(), UR::ResultState::Success);
        // The registration has raised events of its own; dropping them leaves only what the test
        // itself causes.
        events.clear();
    }
    // Steps `fiber` until the service has received `count` requests of that path.
    void StepUntilSent(Fibers::Fiber& fiber, const std::string& path, int count = 1) {
        // The request travels to the loopback service outside the fiber, so each step is followed
        // by a short sleep. With 20000 rounds of 200 microseconds it waits at least four seconds
        // before giving up.
        for (int i = 0; i < 20000 && CountOf(path) < count; ++i) {
            fiber.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Returns from this helper only, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(CountOf(path), count);
    }
};

TEST_F(UserClearingTest, TheServiceIsToldFirstWithTheUsersOwnSignatureThenNothingIsStored) {
    for (bool everywhere : {true, false}) {
        SCOPED_TRACE(everywhere ? "everywhere" : "this device");
        // The first round leaves no user behind, so the second one has to register again before it
        // can clear.
        if (!users->userCache->HasValidUser()) {
            ASSERT_EQ(Register(), UR::ResultState::Success);
        }
        events.clear();
        const int before = acceptedLogouts;
        // Stays -1 if the change is never announced, so the order check below cannot pass by
        // accident.
        int logoutsWhenChanged = -1;
        engine::Subscription watch =
            users->userEvents->UserChanged().Subscribe([&](US::CloudUserPtr) { logoutsWhenChanged = acceptedLogouts; });
        Clear(everywhere);
        // The peer counts only logouts it accepted, so the request must have gone out while the
        // user's secret was still there to sign it.
        EXPECT_EQ(acceptedLogouts, before + 1) << "the logout was signed by the user and accepted";
        EXPECT_EQ(logoutsWhenChanged, before + 1) << "sent before the user was let go";
        EXPECT_EQ(events, std::vector<std::string>{"changed none"});
        EXPECT_FALSE(users->userCache->HasValidUser());
    }
    // Nulls all round: the next registration is a first one, with no migration origin.
    ASSERT_EQ(Register(true), UR::ResultState::Success);
    // Clearing also drops the previous external id; had it stayed, this registration could name it
    // as the origin of a migration.
    EXPECT_FALSE(LastBody(GameWebServicePeer::kUserCreateOrUpdatePath)->getHashtable("user")->ContainsKey("migrateFromExternalId"));
    EXPECT_EQ(events.back(), "changed user-1");
}

TEST_F(UserClearingTest, WithoutAUserTheErrorIsLoggedNothingIsSentAndNullsAreStillStored) {
    // The first clearing lets go of the user that SetUp registered; the events, log and request
    // count are then taken afresh for the second.
    Clear();
    events.clear();
    log->lines.clear();
    const int sent = CountOf(GameWebServicePeer::kUserLogoutFromDevicePath);
    Clear();
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserLogoutFromDevicePath), sent);
    EXPECT_EQ(log->Count(US::UserClearing::UserState::kNoUserMessage), 1);
    // The change is announced even though there was no user to begin with.
    EXPECT_EQ(events, std::vector<std::string>{"changed none"});
}

TEST_F(UserClearingTest, ASecondClearingWhileOneWaitsReturnsAtOnce) {
    // Holds back the answer to the logout, so the first clearing stays suspended in the middle of
    // its work.
    peer.Script(GameWebServicePeer::kUserLogoutFromDevicePath, Stall());
    Fibers::Fiber first(users->userState->ClearUser(US::LogoutOptions{}), Fibers::FiberBucket::Manual);
    ASSERT_NO_FATAL_FAILURE(StepUntilSent(first, GameWebServicePeer::kUserLogoutFromDevicePath));

    Fibers::Fiber second(users->userState->ClearUser(US::LogoutOptions{}), Fibers::FiberBucket::Manual);
    // A single step has to be enough: the second clearing finds the first one under way and ends
    // without waiting for it or sending anything.
    second.Step();
    EXPECT_TRUE(second.IsTerminated());
    EXPECT_TRUE(users->userCache->HasValidUser()) << "the first one still waits";

    // Only now can the first clearing get its answer and go on to drop the user.
    peer.ReleaseStalled();
    for (int i = 0; i < 20000 && !first.IsTerminated(); ++i) {
        first.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(first.IsTerminated());
    EXPECT_FALSE(users->userCache->HasValidUser());
    // Two calls, but one logout and one change: the second clearing left no trace.
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserLogoutFromDevicePath), 1);
    EXPECT_EQ(events, std::vector<std::string>{"changed none"});
}

TEST_F(UserClearingTest, TerminatingAClearingLetsTheNextOneRun) {
    peer.Script(GameWebServicePeer::kUserLogoutFromDevicePath, Stall());
    {
        Fibers::Fiber stopped(users->userState->ClearUser(US::LogoutOptions{}), Fibers::FiberBucket::Manual);
        ASSERT_NO_FATAL_FAILURE(StepUntilSent(stopped, GameWebServicePeer::kUserLogoutFromDevicePath));
        // Stops the clearing while it waits for its answer. The guard that turns away a second
        // clearing must be let go here as well, or no later one could run.
        stopped.Terminate();
    }
    // The stop came before the user was dropped, so the next clearing still has a user to sign its
    // logout with.
    EXPECT_TRUE(users->userCache->HasValidUser());
    // The stalling script has to go first, or the next logout would be held back like the stopped
    // one.
    peer.ClearScript(GameWebServicePeer::kUserLogoutFromDevicePath);
    peer.ReleaseStalled();
    Clear();
    EXPECT_GE(CountOf(GameWebServicePeer::kUserLogoutFromDevicePath), 2) << "the next clearing told the service";
    EXPECT_FALSE(users->userCache->HasValidUser());
}

TEST_F(UserClearingTest, TheDeletionSendsOnlyTheUserIdDeviceSignedAndTheServiceForgetsTheUser) {
    // Taken before the clearing, as the cache is empty afterwards; the deletion works from the
    // user it is handed, not from the cache.
    const US::CloudUserPtr user = users->userCache->GetUser();
    // Gives the service something to forget, so the null record checked further down shows a
    // removal.
    peer.SetUserSettingsRecord("user-1", JSON::Hashtable::Make({{"version", 0}}));
    Clear();
    Fibers::EnumeratorResult<US::UserDeletion::DeleteUserResult> result;
    Run(users->UserDeletion->DeleteUser(user, result));
    EXPECT_TRUE(result.value().succeed) << result.value().error;
    // The user and its secret are gone from the device by now, so the request is signed by the
    // device.
    EXPECT_EQ(peer.Modes().at(GameWebServicePeer::kUserDeletePath), peers::PeerAuthMode::Device);

    // Its parameters are what an empty-bodied request lacks.
    const JSON::HashtablePtr deletion = LastBody(GameWebServicePeer::kUserDeletePath);
    // The logout body serves as the baseline: the keys it shares with the deletion belong to every
    // request, and what is left over is the deletion's own.
    const JSON::HashtablePtr empty = LastBody(GameWebServicePeer::kUserLogoutFromDevicePath);
    // Either body is null if its request was never recorded, and both are dereferenced below.
    ASSERT_TRUE(deletion && empty);
    std::vector<std::string> parameters;
    for (const auto& [key, value] : *deletion) {
        if (!empty->ContainsKey(key)) parameters.push_back(key);
    }
    EXPECT_EQ(parameters, std::vector<std::string>{"userId"});
    EXPECT_EQ(deletion->getString("userId"), "user-1");
    EXPECT_EQ(peer.UserIdOf("g-1"), std::nullopt);
    EXPECT_EQ(peer.UserSettingsRecord("user-1"), nullptr);

    // The same user once more: the service no longer knows it, so the result carries a failure and
    // an error text.
    Fibers::EnumeratorResult<US::UserDeletion::DeleteUserResult> again;
    Run(users->UserDeletion->DeleteUser(user, again));
    EXPECT_FALSE(again.value().succeed) << "an unknown user";
    EXPECT_FALSE(again.value().error.empty());
}

// The checker over a synchronizer of its own, so each run's clearing can be seen.
class RecordingUserState : public US::UserClearing::IUserState {
public:
    // Only notes which kind of clearing was asked for. The stored user stays, so a test can look
    // at the checker's decision apart from its effects.
    Fibers::Coroutine ClearUser(US::LogoutOptions options) override {
        cleared.push_back(options.LogoutEverywhere ? "everywhere" : "this device");
        co_return;
    }
    std::vector<std::string> cleared;
};

class CheckerTest : public ::testing::Test {
protected:
    CheckerTest() {
        repository->RegisterExternalAccount(google);
        stateHandler->SetCachedUser(std::make_shared<US::CloudUser>(User("google")));
        cloud = synccloud_test::CS::CloudSynchronizableSystemBuilder(providers, analytics, application).BuildSystem();
        // Makes user authentication available to the synchronizer without a real cloud user behind
        // it.
        providers->Register(std::make_shared<synccloud_test::SwitchableProvider>(RM::AuthenticationMode::User, "s"));
        // Registered at priority 0; an entry at a lower number, such as the -1 used below, runs
        // behind it.
        cloud->cloudSynchronizer->RegisterCloudSynchronizable(checker, 0);
    }
    static US::CloudUser User(const std::string& type) {
        US::CloudUser user;
        user.CloudId = "user-1";
        user.ExternalId = "ext-1";
        user.AccountType = type;
        user.AuthSecret = "s";
        return user;
    }
    // True only if the run ended within the given number of frames and reported that it ran, so a
    // run that hangs and one that was refused both give false.
    bool RunChecker(int frames = 1000) {
        Fibers::EnumeratorResult<bool> ran(false);
        Fibers::Fiber fiber(cloud->cloudSynchronizer->Synchronize(ran, false), Fibers::FiberBucket::Manual);
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) fiber.Step();
        return fiber.IsTerminated() && ran.value();
    }

    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<synccloud_test::FakeApplication> application = std::make_shared<synccloud_test::FakeApplication>();
    std::shared_ptr<synccloud_test::AP::AuthenticationProviderRepository> providers =
        std::make_shared<synccloud_test::AP::AuthenticationProviderRepository>();
    std::shared_ptr<FakeAccountTypes> accountTypes = std::make_shared<FakeAccountTypes>();
    std::shared_ptr<EAS::ExternalAccountRepository> repository =
        std::make_shared<EAS::ExternalAccountRepository>(std::make_shared<EAS::AccountState>(accountTypes), nullptr);
    std::shared_ptr<FakeAccount> google = std::make_shared<FakeAccount>("google");
    // Keeps the secret in memory, so these tests leave no protected file behind.
    std::shared_ptr<US::PersistedStateHandler> stateHandler = std::make_shared<US::PersistedStateHandler>(
        std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<US::Persistance::PersistedState>>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("UserAccounts", "GeneralPersistedState")),
        std::make_shared<platform::InMemoryProtectedStorage>());
    std::shared_ptr<RecordingUserState> userState = std::make_shared<RecordingUserState>();
    std::shared_ptr<EAS::RecordingUserNotification> notification = std::make_shared<EAS::RecordingUserNotification>();
    // Members are initialised in the order they are declared, so the checker has to stay below the
    // repository, handler, user state and notification it is given.
    std::shared_ptr<US::CloudUserCheckerSynchronizer> checker = std::make_shared<US::CloudUserCheckerSynchronizer>(
        repository, stateHandler, userState, notification, std::make_shared<US::Analytics::AnalyticsReporter>(analytics));
    // Built in the constructor, once the members it depends on exist.
    std::shared_ptr<synccloud_test::CS::CloudSynchronizableSystem> cloud;
};

TEST_F(CheckerTest, AnUnsupportedTypeOrAnEndedSessionIsClearedAsItShouldBe) {
    struct Case {
        const char* what;
        const char* storedType;
        bool sessionValid;
        std::vector<std::string> cleared;
        int notices;
        std::vector<std::string> events;
    };
    // A type without a registered account is cleared on this device only, with a notice to the
    // player and an event. An ended session of a known type is cleared everywhere, silently. A
    // valid session is left alone.
    const Case cases[] = {
        {"a type no account registers", "facebook", false, {"this device"}, 1, {"externalUserDeregisteredDueToUnsupported"}},
        {"a revoked Google session", "google", false, {"everywhere"}, 0, {}},
        {"a valid Google session", "google", true, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stateHandler->SetCachedUser(std::make_shared<US::CloudUser>(User(c.storedType)));
        google->SignIn("g-1");
        // Set after signing in, so that the case's value is the one the checker sees.
        google->sessionValid = c.sessionValid;
        // The recorders live through all the cases, so each one starts them empty.
        userState->cleared.clear();
        notification->notices = 0;
        analytics->events.clear();
        ASSERT_TRUE(RunChecker());
        EXPECT_EQ(userState->cleared, c.cleared);
        EXPECT_EQ(notification->notices, c.notices);
        EXPECT_EQ(analytics->Names(), c.events);
        // Guards the index: the cases without an event have no first element to look at.
        if (!c.events.empty()) {
            EXPECT_EQ(analytics->events[0].Param("AccountType"), c.storedType);
            EXPECT_EQ(analytics->events[0].Param("ExternalId"), "ext-1");
        }
    }
}

TEST_F(CheckerTest, WhileTheAccountsStartTheCheckerHoldsTheRunBehindIt) {
    auto journal = std::make_shared<synccloud_test::Journal>();
    // An entry that writes to the journal when it runs, which shows whether the run got past the
    // checker.
    auto later = std::make_shared<synccloud_test::Entry<1>>(RM::AuthenticationMode::User,
                                                            synccloud_test::CS::SynchronizationFrequency::Resume, journal, "later");
    cloud->cloudSynchronizer->RegisterCloudSynchronizable(later, -1);
    // The account is still starting, so its session cannot be judged yet; the checker has to wait
    // rather than take the user for signed out.
    google->initialized = false;
    google->SignIn("g-1");

    Fibers::EnumeratorResult<bool> ran(false);
    Fibers::Fiber fiber(cloud->cloudSynchronizer->Synchronize(ran, false), Fibers::FiberBucket::Manual);
    // Fifty frames without an end: the run is held, and the entry at priority -1 with it.
    for (int i = 0; i < 50; ++i) fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated());
    EXPECT_TRUE(journal->lines.empty()) << "the entry behind the checker has not run";

    // Lets the same run go on from where it waited; it is not started anew.
    google->initialized = true;
    for (int i = 0; i < 1000 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(ran.value());
    EXPECT_FALSE(journal->lines.empty());
    // Once the account is ready its session proves valid, so the wait did not cost the player the
    // stored user.
    EXPECT_TRUE(userState->cleared.empty());
}

}  // namespace user_clearing_test
