// The Apple account over the sign-in wrapper and the package stand-in, with the platform check
// steered: the package pumps once a frame, and every callback arrives inside a pump.
#include <gtest/gtest.h>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/accounts/apple/AppleAccount.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace apple_signin_test {

namespace AS = VantrelModules::AppleSignin;
namespace ASy = VantrelModules::AppleSynchronization;
namespace EAS = VantrelModules::ExternalAccountsSynchronization;
using platform::apple::AppleAuthManager;
using platform::apple::CredentialState;

// The test raises foreground itself to play a return to the app. The remaining overrides only
// satisfy the interface.
class LifeCycle final : public VantrelModules::Foundation::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground.View(); }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot.View(); }
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground, boot;
};

// Keeps what the builder registers, so that a test can tell a platform with the account from one
// without it.
class Registry final : public EAS::IExternalAccountRegistry {
public:
    void RegisterExternalAccount(std::shared_ptr<EAS::IExternalAccount> account) override { accounts.push_back(std::move(account)); }
    std::vector<std::shared_ptr<EAS::IExternalAccount>> accounts;
};

class AppleSigninTest : public ::testing::Test {
protected:
    // A start of the app: the wrapper, and the account where the platform has Sign in with Apple.
    void Start(bool platformSupported = true) {
        // A new manager on each Start, so queued answers and recorded calls of the previous run
        // are gone. A test has to queue its answers after Start.
        manager = std::make_shared<AppleAuthManager>();
        manager->platformSupported = platformSupported;
        signin = std::static_pointer_cast<AS::AppleSigninSystem>(AS::AppleSigninSystemBuilder(lifeCycle, manager, secrets).Build());
        registry = std::make_shared<Registry>();
        apple = std::static_pointer_cast<ASy::AppleSynchronizationSystem>(
            ASy::AppleSynchronizationSystemBuilder(registry, signin->appleSignin, signin->appleEvents).Build());
        // Null where the platform lacks Sign in with Apple, hence the check before subscribing.
        // loggedOut is not reset here and counts across restarts within one test.
        account = apple->account;
        if (account) watch = account->AccountLoggedOut().Subscribe([this] { ++loggedOut; });
    }
    // One update of the fibers, which is also one pump of the package, so pending callbacks arrive
    // here.
    void Frame() { Fibers::FiberCtrl::ForceUpdate(); }
    // Runs to the end, a frame at a time; `during` runs after each step.
    bool Run(Fibers::Coroutine code, const std::function<void()>& during = {}) {
        // The loop below steps this fiber itself, so that during can look at the state after the
        // code has advanced and before the pump that follows.
        Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
        // At most 20 steps: code that waits for a callback that never comes makes Run return false
        // instead of hanging the test.
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            if (during) during();
            Frame();
        }
        return fiber.IsTerminated();
    }
    // Tells two failures apart: a sign-in that never ends fails the expectation, while one that
    // ends in refusal just returns false.
    bool Login(const std::function<void()>& during = {}) {
        Fibers::EnumeratorResult<bool> result(false);
        EXPECT_TRUE(Run(account->DoLogin(result), during));
        return result.value();
    }

    engine::Engine eng;
    synccloud_test::PrefsScope prefs;
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    // Outlives every Start within a test, which is how a token saved in one run can be read in the
    // next.
    std::shared_ptr<platform::InMemoryProtectedStorage> secrets = std::make_shared<platform::InMemoryProtectedStorage>();
    std::shared_ptr<AppleAuthManager> manager;
    std::shared_ptr<AS::AppleSigninSystem> signin;
    std::shared_ptr<Registry> registry;
    std::shared_ptr<ASy::AppleSynchronizationSystem> apple;
    std::shared_ptr<ASy::Account::AppleAccount> account;
    engine::Subscription watch;
    int loggedOut = 0;
};

TEST_F(AppleSigninTest, OnAndroidNothingRegisters) {
    // Checks the default on a manager of its own, because Start overwrites the flag and would hide
    // a change of it.
    ASSERT_EQ(AppleAuthManager().platformSupported, false) << "the engine runs as Android";
    Start(false);
    EXPECT_FALSE(signin->appleSignin->IsPlatformSupported());
    EXPECT_TRUE(registry->accounts.empty());
    EXPECT_EQ(account, nullptr);
    // Compared with a count taken just before the frame, so pumps during Start do not matter.
    const int pumps = manager->pumps;
    Frame();
    EXPECT_EQ(manager->pumps, pumps + 1) << "the package is pumped all the same";
}

TEST_F(AppleSigninTest, ASignInStoresTheUserAndSuspendsMonitoringWhileItRuns) {
    Start();
    ASSERT_EQ(registry->accounts.size(), 1u);
    EXPECT_TRUE(account->IsAccountSupportedOnPlatform());
    EXPECT_TRUE(manager->HasRevokedCallback());
    std::vector<bool> monitoredDuring;
    // Queued before the sign-in and delivered only in a pump. The first step of the sign-in
    // suspends monitoring, the first Frame pumps after that, and the notice finds no callback:
    // loggedOut stays 0.
    manager->Revoke("during the sign-in");
    // The answer to the credential check that follows the sign-in. NotFound does not fail the
    // sign-in, it only leaves the session invalid: Login returns true and the user is stored, yet
    // IsSessionValid is false below.
    manager->stateAnswers.push_back({AppleAuthManager::StateAnswer::Kind::State, CredentialState::NotFound, {}});
    // The first sample is taken after the first step and before any pump, so it shows that
    // monitoring stops at once and not when the first callback arrives.
    ASSERT_TRUE(Login([&] { monitoredDuring.push_back(manager->HasRevokedCallback()); }));
    EXPECT_FALSE(monitoredDuring.empty());
    EXPECT_FALSE(monitoredDuring.front()) << "suspended while the sign-in runs";
    EXPECT_TRUE(manager->HasRevokedCallback()) << "resumed when it ended";
    EXPECT_EQ(loggedOut, 0) << "the revocation during the sign-in was not delivered";
    // The order matters as well: the credential can be checked only after the sign-in has supplied
    // the user id.
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"login options=3", "credentialState 001234.apple-user.0001"}));

    const std::shared_ptr<EAS::ExternalUser> user = account->GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Id, "001234.apple-user.0001");
    EXPECT_EQ(user->DisplayName, "Ann Lee");
    EXPECT_EQ(user->FirstName, "Ann");
    EXPECT_EQ(user->LastName, std::nullopt);
    EXPECT_EQ(user->AccessToken, "apple.identity.token");
    EXPECT_EQ(user->AccountType, "apple");
    EXPECT_TRUE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid()) << "Apple does not know the credential";
    // Goes through all the stored prefs and not just the account's own entry, so the token cannot
    // turn up under another key either.
    for (const std::string& key : eng.prefs().keys()) EXPECT_EQ(eng.prefs().GetString(key).find("apple.identity.token"), std::string::npos);

    // A restart over the same prefs and secrets: the user comes back from the record and the token
    // is joined to it from protected storage.
    Start();
    ASSERT_NE(account->GetUser(), nullptr);
    EXPECT_EQ(account->GetUser()->AccessToken, "apple.identity.token") << "read back from protected storage";
}

TEST_F(AppleSigninTest, ARecordOfAnOlderBuildWithTheTokenInsideIsReadAndMovedAtTheNextSave) {
    // Written before Start, because the account reads its record while it is being built. The
    // token sits inside the record here, where newer saves no longer put it.
    VantrelModules::VantrelPrefs::SignedPrefString("AppleSynchronization", "Persistence")
        .Save(R"({"appleUser":{"userId":"u-1","idToken":"old.identity.token"},"hasValidCredentials":true})");
    Start();
    ASSERT_NE(account->GetUser(), nullptr);
    EXPECT_EQ(account->GetUser()->AccessToken, "old.identity.token");
    EXPECT_TRUE(account->IsSessionValid());
    // The return to the foreground asks for the state of u-1, and handling the answer saves the
    // record. That save takes the token out of prefs and puts it into protected storage; reading
    // the record alone does not move it.
    lifeCycle->foreground.Invoke();
    // The answer needs a pump and the fibers need a step to handle it, so a few frames pass before
    // the checks.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(manager->calls, std::vector<std::string>{"credentialState u-1"});
    for (const std::string& key : eng.prefs().keys()) EXPECT_EQ(eng.prefs().GetString(key).find("old.identity.token"), std::string::npos);
    EXPECT_EQ(secrets->Get(AS::PersistableStateHandler::kIdTokenKey), "old.identity.token");
}

TEST_F(AppleSigninTest, ARevocationSignsOutOnceAndAForegroundReturnAsksOnlyForAStoredUser) {
    Start();
    lifeCycle->foreground.Invoke();
    Frame();
    EXPECT_TRUE(manager->calls.empty()) << "nobody signed in: Apple is asked nothing";

    ASSERT_TRUE(Login());
    EXPECT_TRUE(account->IsSessionValid());
    // Drops the calls made by the sign-in, leaving only those caused by the foreground return.
    manager->calls.clear();
    // An error means the state is unknown, not that the credential is gone, so being offline must
    // not sign the user out.
    manager->stateAnswers.push_back({AppleAuthManager::StateAnswer::Kind::Error, CredentialState::Authorized, {1, "offline"}});
    lifeCycle->foreground.Invoke();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(manager->calls, std::vector<std::string>{"credentialState 001234.apple-user.0001"});
    EXPECT_TRUE(account->IsSessionValid()) << "a failed check changes nothing";

    // Both notices are queued before a frame runs. The first clears the user and raises the event;
    // the second finds no user, so loggedOut ends at 1 and not 2.
    manager->Revoke("revoked");
    manager->Revoke("again");
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(loggedOut, 1) << "the second notice finds nobody to sign out";
    EXPECT_FALSE(account->HasValidUser());
    EXPECT_FALSE(account->IsSessionValid());
    EXPECT_EQ(account->GetUser(), nullptr);
    // The token lives apart from the record, so signing out has to remove it separately.
    EXPECT_EQ(secrets->Get(AS::PersistableStateHandler::kIdTokenKey), std::nullopt);
}

TEST_F(AppleSigninTest, ACredentialWithoutNamesIsStoredWithNullsAndAnErrorStoresNothing) {
    Start();
    // The first sign-in stores a name and an email, so the nulls after the second show that the
    // old values were replaced and not merged in.
    ASSERT_TRUE(Login());
    manager->credential.fullName.reset();
    manager->credential.email.reset();
    ASSERT_TRUE(Login());
    const std::shared_ptr<EAS::ExternalUser> user = account->GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->DisplayName, std::nullopt) << "each sign-in replaces the user whole";
    EXPECT_EQ(user->FirstName, std::nullopt);
    EXPECT_EQ(user->Email, std::nullopt);

    Fibers::EnumeratorResult<bool> loggedOutResult(false);
    ASSERT_TRUE(Run(account->DoLogout(EAS::LogoutOptions::Default, loggedOutResult)));
    EXPECT_TRUE(loggedOutResult.value());
    EXPECT_FALSE(account->HasValidUser());
    // Set back to false, so that the true below can only come from the silent logout.
    loggedOutResult.Set(false);
    ASSERT_TRUE(Run(account->DoSilentLogout(EAS::LogoutOptions::Default, loggedOutResult)));
    EXPECT_TRUE(loggedOutResult.value()) << "nobody signed in";

    // Used up by the next sign-in. The user was logged out above, so HasValidUser also shows that
    // the failure stored nobody.
    manager->loginAnswers.push_back({AppleAuthManager::LoginAnswer::Kind::Error, {1001, "The operation was canceled."}});
    EXPECT_FALSE(Login());
    EXPECT_FALSE(account->HasValidUser());
    // Monitoring has to resume on the failure path too; otherwise later revocations would go
    // unnoticed.
    EXPECT_TRUE(manager->HasRevokedCallback()) << "monitoring resumed after the failed sign-in";
    EXPECT_TRUE(account->GetFriendsUsers().empty());
}

}  // namespace apple_signin_test
