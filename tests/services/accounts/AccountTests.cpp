// The account facade, its commands and its monitors over scripted collaborators, and the pending
// logout notice.
#include "tests/services/accounts/AccountFacadeFakes.h"

#include "core/logging/Log.h"
#include "tests/core/logging/RecordingTransport.h"

namespace account_facade_test {

using namespace facade_test;
using State = AM::MigrateResult::StateEnum;

// Adds a recording log transport to the facade fixture, so a test can count the messages an
// operation writes as well as its calls, events and notices.
class AccountTest : public FacadeTest {
protected:
    void SetUp() override {
        FacadeTest::SetUp();
        // Transports are registered with Log itself and not with this fixture, so TearDown has to
        // take this one out before the next test adds its own.
        VantrelModules::VantrelLogging::Log::AddTransport(log);
    }
    void TearDown() override { VantrelModules::VantrelLogging::Log::RemoveTransport(log); }
    // Made anew with each fixture, so the message counts of a test start from zero.
    std::shared_ptr<logging_test::RecordingTransport> log = std::make_shared<logging_test::RecordingTransport>();
};

TEST_F(AccountTest, ALoginWhileLoggedInIsRefusedWithoutASpinner) {
    SignedIn();
    Compose();
    EXPECT_FALSE(Login("google"));
    EXPECT_EQ(log->Count(AM::Account::kAlreadyLoggedIn), 1);
    EXPECT_TRUE(journal->empty()) << "no spinner, no command";
    EXPECT_TRUE(events.empty());
}

TEST_F(AccountTest, ALoginOverAValidExternalSessionSkipsTheSignInAndRaisesLoggedIn) {
    // Sets up the session directly, without going through DoLogin, so the login counter below
    // stays at 0 unless the facade starts a sign-in.
    google->SignIn("g-1");
    Compose();
    EXPECT_TRUE(Login("google")) << "the registration succeeded";
    // The exact list fixes the order: the device is registered before the user, and the friends
    // and the cloud profile follow only after that. The "push resume" and "pop resume" of a real
    // sign-in are missing here.
    EXPECT_EQ(*journal, (std::vector<std::string>{"spinner Logging in", "register device", "register migrate=false", "download friends",
                                                  "clear cloud profile", "spinner closed"}));
    EXPECT_EQ(google->logins, 0) << "no sign-in screen";
    EXPECT_EQ(events, std::vector<std::string>{"LoggedIn"});
}

TEST_F(AccountTest, ALoginSignsInRegistersAndUndoesTheSignInWhenTheServiceRefuses) {
    Compose();
    EXPECT_TRUE(Login("google"));
    // Unlike a login over a valid session, this one has the pair "push resume" and "pop resume"
    // around the external sign-in, after the device and before the user is registered.
    EXPECT_EQ(*journal, (std::vector<std::string>{"spinner Logging in", "register device", "push resume", "pop resume",
                                                  "register migrate=false", "download friends", "clear cloud profile", "spinner closed"}));
    EXPECT_EQ(events, std::vector<std::string>{"LoggedIn"});

    struct Case {
        const char* what;
        UR::ResultState registration;
    };
    for (const Case c : {Case{"failed", UR::ResultState::Failed}, Case{"blocked", UR::ResultState::MigrationBlocked}}) {
        SCOPED_TRACE(c.what);
        // Both users must go between rounds. A remaining cloud user would have the login refused
        // as already logged in, and a remaining google user would count as a valid session, since
        // the fake's flag stays true, and skip the sign-in.
        users->user = nullptr;
        google->user = nullptr;
        google->logouts.clear();
        journal->clear();
        events.clear();
        users->registration = c.registration;
        EXPECT_FALSE(Login("google"));
        // The undo is an ordinary logout of this device, not a silent one, and it takes back the
        // sign-in made moments before.
        EXPECT_EQ(google->logouts, std::vector<std::string>{"logout everywhere=false"});
        EXPECT_FALSE(Saw("download friends"));
        EXPECT_TRUE(events.empty());
    }
    // Now the fake's own login reports false. The registration outcome is still the blocked one
    // from the loop, but it plays no part because registration is never reached.
    google->nextUser = nullptr;
    journal->clear();
    EXPECT_FALSE(Login("google"));
    EXPECT_EQ(log->Count("Login google failed"), 1);
    EXPECT_FALSE(Saw("register migrate=false")) << "a failed sign-in goes no further";
}

TEST_F(AccountTest, DetachedModeRefusesAPlainLogoutAndOnlyCountsWhileLoggedIn) {
    WithDetachedAccount();
    Compose();
    // The detached account alone isn't enough: the mode also needs a stored cloud user, which the
    // next line adds.
    EXPECT_FALSE(account->IsInDetachedMode()) << "no cloud user: nobody is logged in";
    users->Store("user-9", "facebook", "Old Friend");
    ASSERT_TRUE(account->IsInDetachedMode());
    EXPECT_FALSE(Logout(std::nullopt));
    EXPECT_EQ(log->Count(AM::Account::kDetachedLogoutRefused), 1);
    // The refusal comes before the spinner opens, as it does for a login while logged in.
    EXPECT_TRUE(journal->empty());

    AM::LogoutOptions forced;
    // This flag is what gets past the refusal above. LogoutEverywhere keeps its default, and the
    // detached account is asked with everywhere=true.
    forced.ForceLogoutFromDetachedAccount = true;
    EXPECT_TRUE(Logout(forced)) << "the player's own forced logout runs";
    EXPECT_EQ(detached->logouts, std::vector<std::string>{"logout everywhere=true"});
    EXPECT_EQ(events, std::vector<std::string>{"LoggedOut"});
}

TEST_F(AccountTest, EveryOperationShowsItsSpinnerAndClosesIt) {
    struct Case {
        const char* text;
        std::function<void()> run;
    };
    // The rows share one account and depend on their order. The login leaves a user for the logout
    // to end, so the switch and the deletion then run with nobody signed in and show that
    // operations which end early close their spinner too.
    const Case cases[] = {
        {"Logging in", [this] { Login("google"); }},
        {"Logging out", [this] { Logout(std::nullopt); }},
        {"Switching", [this] { Switch("apple"); }},
        {"Deleting Account", [this] { Delete(); }},
    };
    // The lambdas above only capture `this`, so they may be written before the account exists; the
    // first one runs inside the loop.
    Compose();
    for (const Case& c : cases) {
        journal->clear();
        c.run();
        ASSERT_FALSE(journal->empty()) << c.text;
        EXPECT_EQ(journal->front(), std::string("spinner ") + c.text);
        EXPECT_EQ(journal->back(), "spinner closed") << c.text;
        // The journal shows only which entry came last. This counter also catches a second spinner
        // left open beneath it.
        EXPECT_EQ(spinner->open, 0) << c.text;
    }
}

TEST_F(AccountTest, ATerminatedOperationClosesItsSpinner) {
    Compose();
    // Holds the login at the registration, so the fiber is stopped in the middle with its spinner
    // showing.
    users->stallRegistration = true;
    // Declared outside the inner scope, so it outlives the fiber that may still write to it.
    Fibers::EnumeratorResult<bool> result(false);
    {
        Fibers::Fiber fiber(account->DoLogin("google", result), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5; ++i) fiber.Step();
        ASSERT_FALSE(fiber.IsTerminated());
        EXPECT_EQ(spinner->open, 1);
        // The login never reaches its last statement, so closing the spinner must not depend on
        // running to the end.
        fiber.Terminate();
    }
    EXPECT_EQ(spinner->open, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(AccountTest, QueriesForwardAndNamesFollowTheCloudUser) {
    Compose();
    // Without a signed-in user the absent type matches, while a named type doesn't.
    EXPECT_TRUE(account->IsLoggedInToPlatform(std::nullopt)) << "nobody signed in";
    EXPECT_FALSE(account->IsLoggedInToPlatform("google"));
    EXPECT_EQ(account->GetFirstName(), std::nullopt);
    EXPECT_EQ(account->GetDisplayName(), std::nullopt);
    EXPECT_EQ(account->GetExternalUser(), std::nullopt);
    google->SignIn("g-1");
    EXPECT_TRUE(account->IsLoggedInToPlatform("google"));
    EXPECT_EQ(account->GetExternalUser()->Id, "g-1");
    // Support takes both a registered account and its consent: "apple" is registered but switched
    // off, and "nothing" isn't registered at all.
    apple->supported = false;
    EXPECT_TRUE(account->IsPlatformSupported("google"));
    EXPECT_FALSE(account->IsPlatformSupported("apple"));
    EXPECT_FALSE(account->IsPlatformSupported("nothing"));

    struct Case {
        std::string displayName, firstName;
    };
    // The first name is the text before the first space, cut to 20 characters. "Anna Maria Lopez"
    // gives "Anna", " Anna" gives an empty name because the space comes first, and 25 letters give
    // 20. The display name is passed on whole, even at 25.
    for (const Case& c : {Case{"Anna Maria Lopez", "Anna"}, Case{" Anna", ""}, Case{std::string(25, 'x'), std::string(20, 'x')}}) {
        // Replaces the stored user while the account stays composed, so the names must be read
        // from the current user on each call.
        users->Store("user-1", "google", c.displayName);
        EXPECT_EQ(account->GetFirstName(), c.firstName) << c.displayName;
        EXPECT_EQ(account->GetDisplayName(), c.displayName);
    }
}

TEST_F(AccountTest, EventsOfTheModulesArePassedOn) {
    Compose();
    std::vector<std::string> seen;
    // Declared after `seen`, so it is destroyed first and its handlers don't outlive the list they
    // write to.
    engine::Subscriptions watch;
    watch += account->UserChanged().Subscribe([&](US::CloudUserPtr user) { seen.push_back(user ? "changed" : "changed none"); });
    watch += account->FriendsAndSettingsSynced().Subscribe([&] { seen.push_back("friends"); });
    watch += account->ProfileSynced().Subscribe([&] { seen.push_back("profile"); });
    // The first three events are raised by hand on the fakes. The fourth entry, another "changed
    // none", comes from Clear dropping the cloud user.
    users->changed(nullptr);
    rest->friendsSynced();
    rest->profileSynced();
    RunToEnd(account->Clear());
    EXPECT_EQ(seen, (std::vector<std::string>{"changed none", "friends", "profile", "changed none"}));
    // Clear goes from the device to the profile and then to the user, without opening a spinner.
    EXPECT_EQ(*journal, (std::vector<std::string>{"reset device", "clear profile", "clear user everywhere=true"}));
    EXPECT_TRUE(events.empty()) << "clearing is no logout";
}

TEST_F(AccountTest, LogoutsPassTheirOptionsOnAndAFailedOneKeepsTheUser) {
    struct Case {
        const char* what;
        bool silent, everywhere, externalSucceeds;
        std::string externalCall;
        bool result;
    };
    // The first two rows differ only in LogoutEverywhere, which must reach the external account
    // unchanged. The third makes that account refuse, and the cloud user must then survive.
    const Case cases[] = {
        {"asked, this device", false, false, true, "logout everywhere=false", true},
        {"asked, everywhere", false, true, true, "logout everywhere=true", true},
        {"silent, failing", true, false, false, "silent everywhere=false", false},
    };
    Compose();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Signs in afresh for every row, because a successful logout in the row before has removed
        // the user.
        SignedIn();
        journal->clear();
        events.clear();
        google->logouts.clear();
        google->logoutSucceeds = c.externalSucceeds;
        AM::LogoutOptions options;
        options.SilentLogout = c.silent;
        options.LogoutEverywhere = c.everywhere;
        EXPECT_EQ(Logout(options), c.result);
        EXPECT_EQ(google->logouts, std::vector<std::string>{c.externalCall});
        // The cloud user must be cleared with the same everywhere flag as the external account
        // received, and in the failing row not at all.
        const std::string clearing = std::string("clear user everywhere=") + (c.everywhere ? "true" : "false");
        EXPECT_EQ(Saw(clearing), c.result);
        EXPECT_EQ(users->HasValidUser(), !c.result);
        EXPECT_EQ(Saw("clear profile") && Saw("reset friends"), c.result);
        // A completed logout raises a single event, a failed one none, so listeners aren't told of
        // a logout that didn't happen.
        EXPECT_EQ(events.size(), c.result ? 1u : 0u);
    }
}

TEST_F(AccountTest, SwitchOutcomes) {
    struct Case {
        const char* what;
        std::optional<UR::ResultState> registration;  // none: the target's sign-in fails
        State state;
        std::vector<std::string> googleLogouts, appleLogouts;
        bool loggedIn;
    };
    // A switch ends with one of the two accounts let go. Success and AlreadyUpToDate both complete
    // it and silently log google out. Failed and MigrationBlocked undo it by logging the new apple
    // sign-in out, and google stays. When apple's sign-in fails there is nothing to undo, so
    // neither is touched.
    const Case cases[] = {
        {"success", UR::ResultState::Success, State::Success, {"silent everywhere=false"}, {}, true},
        {"already up to date", UR::ResultState::AlreadyUpToDate, State::Success, {"silent everywhere=false"}, {}, true},
        {"failed", UR::ResultState::Failed, State::QrvLoginFailed, {}, {"silent everywhere=false"}, false},
        {"blocked", UR::ResultState::MigrationBlocked, State::AlreadyLoggedInToThisAccountType, {}, {"silent everywhere=false"}, false},
        {"sign-in failed", std::nullopt, State::ExternalLoginFailed, {}, {}, false},
    };
    Compose();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes google the current account again, since a completed switch in an earlier row has
        // logged it out.
        SignedIn();
        apple->user = nullptr;
        // The fake's logout leaves this flag as it was, so a row would otherwise inherit it from
        // the one before.
        apple->sessionValid = false;
        google->logouts.clear();
        apple->logouts.clear();
        events.clear();
        journal->clear();
        // Keeps the last row honest: with no `nextUser`, the fake login reports failure only while
        // this is false.
        apple->loginSucceedsWithoutUser = false;
        if (!c.registration) {
            apple->nextUser = nullptr;
        } else {
            apple->nextUser = std::make_shared<EAS::ExternalUser>();
            apple->nextUser->Id = "a-1";
            users->registration = *c.registration;
        }
        EXPECT_EQ(Switch("apple"), c.state);
        EXPECT_EQ(google->logouts, c.googleLogouts);
        EXPECT_EQ(apple->logouts, c.appleLogouts);
        // Registration asks for a migration, unlike a plain login, and runs only after the
        // target's sign-in has succeeded.
        EXPECT_EQ(Saw("register migrate=true"), c.registration.has_value());
        EXPECT_EQ(Saw("download friends") && Saw("clear cloud profile"), c.state == State::Success);
        EXPECT_EQ(events, c.loggedIn ? std::vector<std::string>{"LoggedIn"} : std::vector<std::string>{});
    }
}

TEST_F(AccountTest, ASwitchToTheCurrentTypeOrFromNobodyEndsAtOnce) {
    Compose();
    // There is no account to switch away from, so the switch ends before it tries apple's sign-in.
    EXPECT_EQ(Switch("apple"), State::NotLoggedInExternally);
    SignedIn();
    journal->clear();
    EXPECT_EQ(Switch("google"), State::AlreadyLoggedInToThisAccountType);
    // The spinner does open here, whereas a refused login shows none; between its two entries
    // nothing else is called.
    EXPECT_EQ(*journal, (std::vector<std::string>{"spinner Switching", "spinner closed"})) << "the device registration is not touched";
    EXPECT_TRUE(events.empty());
}

TEST_F(AccountTest, ADeletionIsAskedFirstAndLogsOutOnlyOnceAccepted) {
    Compose();
    // Asked with no user stored, so no request goes out. The event count of 1 further down shows
    // that this attempt reports no failure to analytics either.
    EXPECT_FALSE(Delete().deleteUserSucceeded) << "nobody to delete";
    EXPECT_FALSE(Saw("delete user-1"));

    SignedIn();
    users->deletionSucceeds = false;
    journal->clear();
    AM::Models::DeleteUserResponse refused = Delete();
    EXPECT_FALSE(refused.deleteUserSucceeded);
    EXPECT_FALSE(refused.logoutSucceeded);
    // The service's own text reaches the caller, and the same text goes into the analytics event
    // as "FailReason".
    EXPECT_EQ(refused.error, "Service refused");
    EXPECT_TRUE(account->IsUserLoggedIn()) << "a refused deletion keeps the player signed in";
    EXPECT_TRUE(google->logouts.empty());
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].EventName, "deleteAccountFailed");
    EXPECT_EQ(analytics->events[0].Param("FailReason"), "Service refused");
    EXPECT_EQ(analytics->events[0].Param("AccountType"), "google");

    users->deletionSucceeds = true;
    journal->clear();
    AM::Models::DeleteUserResponse accepted = Delete();
    EXPECT_TRUE(accepted.deleteUserSucceeded);
    EXPECT_TRUE(accepted.logoutSucceeded);
    // Entry 0 is the spinner, so entry 1 is the first thing the deletion does. Logging out first
    // would leave a refused deletion with a signed-out player.
    EXPECT_EQ(journal->at(1), "delete user-1 while stored") << "sent before anything is cleared";
    // After an accepted deletion the logout is silent and covers every device, unlike the forced
    // logout of a refused authentication, which stays with this device.
    EXPECT_EQ(google->logouts, std::vector<std::string>{"silent everywhere=true"});
    EXPECT_FALSE(users->HasValidUser());
    // The order counts: listeners hear of the logout before they hear of the deletion.
    EXPECT_EQ(events, (std::vector<std::string>{"LoggedOut", "UserDeleted"}));
    EXPECT_EQ(analytics->events.back().EventName, "deleteAccountSucceed");
    EXPECT_EQ(analytics->events.back().Param("AccountType"), "google") << "the type taken before the logout";

    // Accepted, but the external account would not log out: the deleted user is let go all the same.
    SignedIn();
    google->logoutSucceeds = false;
    events.clear();
    AM::Models::DeleteUserResponse halfway = Delete();
    EXPECT_TRUE(halfway.deleteUserSucceeded);
    EXPECT_FALSE(halfway.logoutSucceeded);
    EXPECT_EQ(halfway.error, "Logout failed");
    EXPECT_FALSE(users->HasValidUser());
    // "LoggedOut" is missing because the external logout failed. "UserDeleted" is raised all the
    // same, since the service has already accepted the deletion.
    EXPECT_EQ(events, std::vector<std::string>{"UserDeleted"});
}

TEST_F(AccountTest, ARefusedAuthenticationForcesASilentLogoutAndLeavesANotice) {
    Compose();
    // Plays a web service answer with this return code to whoever listens to the runner.
    runner->Answer(-10);
    EXPECT_TRUE(notice->notices.empty()) << "without a user nothing happens";
    SignedIn();
    runner->Answer(-13);
    runner->Answer(0);
    EXPECT_TRUE(notice->notices.empty()) << "only -10 is handled here";
    runner->Answer(-10);
    // One entry shows that neither -13 nor 0 caused a logout before, and that the forced one is
    // silent and limited to this device.
    EXPECT_EQ(google->logouts, std::vector<std::string>{"silent everywhere=false"});
    EXPECT_FALSE(users->HasValidUser());
    // The notice names the service as the cause and keeps the type the user had before the logout
    // removed it.
    EXPECT_EQ(notice->notices, std::vector<std::string>{"from qrv google"});
}

TEST_F(AccountTest, AForcedLogoutKeepsTheLegacyIdentityAndTheSwitchDeletesIt) {
    WithDetachedAccount();
    Compose();
    users->Store("user-9", "facebook", "Old Friend");
    // In detached mode a plain logout is refused, yet this forced one goes through. It clears the
    // cloud user and leaves the external identity alone, so the player can still switch later.
    runner->Answer(-10);
    EXPECT_TRUE(detached->logouts.empty()) << "the kept identity is not logged out";
    EXPECT_TRUE(detached->HasValidUser());
    EXPECT_FALSE(users->HasValidUser()) << "the refused cloud user is let go";
    EXPECT_EQ(notice->notices, std::vector<std::string>{"from qrv facebook"});

    // The forced logout removed the cloud user, so one is stored again to give the switch
    // something to start from.
    users->Store("user-9", "facebook", "Old Friend");
    EXPECT_EQ(Switch("google"), State::Success);
    // This is the list's first entry, as the forced logout above added none. The old identity goes
    // only after the new account is registered.
    EXPECT_EQ(detached->logouts, std::vector<std::string>{"silent everywhere=false"}) << "a completed switch lets it go";
}

TEST_F(AccountTest, AnExpiredUserIsLoggedOutSilentlyWithANoticeWhenItWorked) {
    Compose();
    SignedIn();
    // Raises the expiry event by hand with the current user, in place of a real check of the
    // session.
    users->expired(users->user);
    EXPECT_EQ(google->logouts, std::vector<std::string>{"silent everywhere=false"});
    EXPECT_EQ(notice->notices, std::vector<std::string>{"natively google"});

    WithDetachedAccount();
    google->user = nullptr;
    users->Store("user-9", "facebook", "Old Friend");
    users->expired(users->user);
    // The count stays at the 1 from the first half. An expiry logout carries no force, so detached
    // mode refuses it, and a notice would tell the player of a logout that never took place.
    EXPECT_EQ(notice->notices.size(), 1u) << "refused in detached mode: no notice";
}

TEST_F(AccountTest, ANativeLogoutClearsOnlyWhileThatAccountIsCurrent) {
    Compose();
    SignedIn();
    // The user is still there but the session isn't valid, so google no longer counts as the
    // current account and its event is ignored.
    google->sessionValid = false;  // the account ended its session before telling
    google->loggedOut();
    EXPECT_TRUE(users->HasValidUser());
    EXPECT_TRUE(notice->notices.empty());

    // The same event with a valid session now clears the user, so the session state alone makes
    // the difference between the two halves.
    google->sessionValid = true;
    google->loggedOut();
    EXPECT_FALSE(users->HasValidUser());
    EXPECT_TRUE(Saw("clear profile"));
    EXPECT_EQ(notice->notices, std::vector<std::string>{"natively google"});
}

TEST_F(AccountTest, AHalfFinishedLegacyLoginIsReportedOnceAndKept) {
    WithDetachedAccount();
    Compose();
    // The external identity is there but no cloud user was ever stored, which is what makes the
    // login half finished. The report is made once the boot has completed.
    lifeCycle->BootWasCompleted();
    // Stops the test unless there is exactly one event, because the next lines read the first
    // entry.
    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"clientError"});
    EXPECT_EQ(analytics->events[0].Param("errorName"), "PartialDetachedAccountLogin");
    EXPECT_EQ(analytics->events[0].Param("data0"), "facebook");
    EXPECT_EQ(analytics->events[0].Param("data1"), "fb-1");
    EXPECT_TRUE(detached->HasValidUser()) << "the only link to the legacy progress";
}

TEST_F(AccountTest, DetachedModeTurnsUserSynchronisationOffUntilASwitch) {
    WithDetachedAccount();
    Compose();
    // Already off after composing, before any cloud user is stored, so the detached account by
    // itself is enough to turn it off.
    EXPECT_FALSE(synchronizer->userSync);
    users->Store("user-9", "facebook", "Old Friend");
    EXPECT_EQ(Switch("google"), State::Success);
    // The completed switch turns it on again without composing the account a second time.
    EXPECT_TRUE(synchronizer->userSync);
}

// Builds the notice system by itself, without the facade fixture, and reads through the pending
// state what was written through the notifier.
TEST(LogoutNoticeTest, TheLatestNoticeIsPendingAndANullTypeIsKept) {
    const auto system = Code::Account::LogoutNotificationSystemBuilder().BuildSystem();
    // Null stands for no notice at all, which differs from a notice whose account type is absent.
    EXPECT_EQ(system->logoutNotificationPendingState->GetLogoutNotificationDTO(), nullptr);
    system->logoutNotification->NotifyUserLoggedOutNatively("google");
    // Replaces the pending "google" notice instead of queuing behind it, so both fields read below
    // must come from this call.
    system->logoutNotification->NotifyUserLoggedOutFromQrv(std::nullopt);
    const auto pending = system->logoutNotificationPendingState->GetLogoutNotificationDTO();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->logoutType, Code::Account::LogoutNotificationDTO::LogoutType::FromQrv);
    // The absent type stays absent: it becomes neither an empty string nor the "google" of the
    // notice before.
    EXPECT_EQ(pending->accountType, std::nullopt);
}

}  // namespace account_facade_test
