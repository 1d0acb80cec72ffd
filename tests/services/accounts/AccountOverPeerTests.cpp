// The account facade over the loopback game web service, composed as start-up composes it: a
// login and a logout with a scripted external account, and a deletion the service refuses.
#include "tests/services/accounts/FacadeOverPeer.h"

namespace account_over_peer_test {

using namespace facade_over_peer_test;

// Registers the scripted google account in a new repository and prepares the user its next login
// signs in. The id "g-1" is the key under which the tests later look that user up at the peer.
class AccountOverPeerTest : public FacadeOverPeerTest {
protected:
    void SetUp() override {
        FacadeOverPeerTest::SetUp();
        // Setting this after the base SetUp is early enough, because the tests first log in from
        // their own bodies.
        google->nextUser = std::make_shared<EAS::ExternalUser>();
        google->nextUser->Id = "g-1";
        google->nextUser->DisplayName = "Ann Lee";
        google->nextUser->AccountType = "google";
        google->nextUser->AccessToken = "token";
    }

    void BeforeComposingUsers() override {
        NewRepository();
        repository->RegisterExternalAccount(google);
    }
};

TEST_F(AccountOverPeerTest, ALoginRegistersEverythingAndALogoutLeavesNoUser) {
    ASSERT_TRUE(Login());
    EXPECT_EQ(raised, std::vector<std::string>{"LoggedIn"});
    // Exactly one of each request: a repeated registration or friends download during a single
    // login would fail here.
    EXPECT_EQ(CountOf(GameWebServicePeer::kDeviceRegistrationPath), 1);
    EXPECT_EQ(CountOf(GameWebServicePeer::kUserCreateOrUpdatePath), 1);
    EXPECT_EQ(CountOf(GameWebServicePeer::kFriendsDataPath), 1);
    const std::optional<std::string> userId = peer.UserIdOf("g-1");
    // Must stop the test when it fails, because the next line dereferences the optional.
    ASSERT_TRUE(userId);
    EXPECT_EQ(account->GetCloudUser().CloudId, *userId);
    EXPECT_TRUE(account->HasValidCloudDevice());
    EXPECT_EQ(account->GetFirstName(), "Ann");

    // Starts as the Null profile, so the id compared below can't come from the initial value.
    Fibers::EnumeratorResult<PS::ProfilePtr> profile(PS::Profile::Null);
    Run(account->EnsureProfileExists(profile));
    ASSERT_NE(peer.ProfileOf("user:" + *userId), nullptr) << "created for the signed-in user";
    EXPECT_EQ(profile.value()->Id(), peer.ProfileOf("user:" + *userId)->getString("_id"));
    EXPECT_TRUE(account->HasValidProfile());

    // Starts false, so a true afterwards must have been set by the logout itself.
    Fibers::EnumeratorResult<bool> loggedOut(false);
    Run(account->DoLogout(loggedOut, std::nullopt));
    EXPECT_TRUE(loggedOut.value());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(raised, (std::vector<std::string>{"LoggedIn", "LoggedOut"}));
    EXPECT_FALSE(account->HasValidCloudUser());
    EXPECT_FALSE(account->IsUserLoggedIn());
    EXPECT_FALSE(account->HasValidProfile()) << "the profile cache went with the user";
    EXPECT_EQ(spinner->open, 0);
}

TEST_F(AccountOverPeerTest, ADeletionTheServiceRefusesKeepsThePlayerSignedIn) {
    ASSERT_TRUE(Login());
    // Drops the "LoggedIn" of the set-up, so the emptiness check after the loop speaks for the
    // deletions alone.
    raised.clear();
    // The refusal comes once as a return code and once as a failed HTTP request. Both must end the
    // same way: nothing deleted, nobody logged out.
    for (const peers::PeerScript& script : {ReturnCode(-1), HttpStatus(500)}) {
        peer.Script(GameWebServicePeer::kUserDeletePath, script);
        Fibers::EnumeratorResult<AM::Models::DeleteUserResponse> response;
        Run(account->DeleteUser(response));
        EXPECT_FALSE(response.value().deleteUserSucceeded);
        EXPECT_FALSE(response.value().logoutSucceeded);
        EXPECT_TRUE(account->IsUserLoggedIn());
        EXPECT_TRUE(peer.UserIdOf("g-1")) << "the service still has the user";
    }
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(google->logouts.empty());
    const std::vector<std::string> names = analytics->Names();
    // One event for each refused round, two in total, counted before the accepted deletion below
    // adds its own.
    EXPECT_EQ(std::count(names.begin(), names.end(), "deleteAccountFailed"), 2);

    // The same request goes through once the script is gone, which shows that the two refusals
    // left the player's session usable.
    peer.ClearScript(GameWebServicePeer::kUserDeletePath);
    Fibers::EnumeratorResult<AM::Models::DeleteUserResponse> response;
    Run(account->DeleteUser(response));
    EXPECT_TRUE(response.value().deleteUserSucceeded);
    EXPECT_TRUE(response.value().logoutSucceeded);
    EXPECT_FALSE(peer.UserIdOf("g-1"));
    EXPECT_FALSE(account->HasValidCloudUser());
    EXPECT_EQ(raised, std::vector<std::string>{"LoggedOut"});
}

TEST_F(AccountOverPeerTest, AProfileLookUpThatFailsOrStallsCreatesNoSecondProfile) {
    ASSERT_TRUE(Login());
    // The fallback avoids reading an empty optional: a missing user becomes the owner "user:?",
    // and the profile check below reports the problem.
    const std::string owner = "user:" + peer.UserIdOf("g-1").value_or("?");
    Fibers::EnumeratorResult<PS::ProfilePtr> first(PS::Profile::Null);
    Run(account->EnsureProfileExists(first));
    ASSERT_NE(peer.ProfileOf(owner), nullptr);
    const std::string kept = peer.ProfileOf(owner)->getString("_id");
    // This device forgets its copies; the service still holds the player's profile.
    const auto forget = [this] {
        profiles->ProfileAccess->ClearCache();
        profiles->ProfileAccess->ClearCachedCloudProfile();
    };

    peers::PeerScript reset;
    reset.reset = true;
    // None of these answers says that the player has no profile. Taking one of them for "not
    // found" would create a second profile beside the one the service holds.
    for (const peers::PeerScript& script : {HttpStatus(500), ReturnCode(-1), reset}) {
        forget();
        peer.Script(GameWebServicePeer::kProfileGetPath, script);
        Fibers::EnumeratorResult<PS::ProfilePtr> result(PS::Profile::Null);
        Run(account->EnsureProfileExists(result));
        EXPECT_EQ(result.value(), PS::Profile::Null);
        // The count runs over the whole test, so 1 is the creation at its start and any further
        // one would make it 2.
        EXPECT_EQ(CountOf(GameWebServicePeer::kProfileCreatePath), 1) << "no profile is created over a failed look-up";
    }
    EXPECT_EQ(peer.ProfileOf(owner)->getString("_id"), kept);

    forget();
    peer.Script(GameWebServicePeer::kProfileGetPath, Stall());
    Fibers::EnumeratorResult<PS::ProfilePtr> result(PS::Profile::Null);
    // Stepped by hand instead of through Run, because the test has to look at the operation while
    // it is still waiting.
    Fibers::Fiber fiber(account->EnsureProfileExists(result), Fibers::FiberBucket::Manual);
    // The earlier look-ups are already in this count, so the loop waits for it to change and not
    // for a fixed number.
    const int asked = CountOf(GameWebServicePeer::kProfileGetPath);
    // Steps until the request reaches the peer. The sleeps leave the peer real time to work, and
    // the bound ends the wait after at least 20000 x 200 microseconds, or 4 seconds.
    for (int i = 0; i < 20000 && CountOf(GameWebServicePeer::kProfileGetPath) == asked; ++i) {
        fiber.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Further frames with the answer held back, which would expose an operation that gives up or
    // creates a profile while it waits.
    for (int i = 0; i < 50; ++i) fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated()) << "still waiting for the answer";
    EXPECT_EQ(CountOf(GameWebServicePeer::kProfileCreatePath), 1);
    // Cleared before the release, so a look-up sent afterwards doesn't run into the stall again.
    peer.ClearScript(GameWebServicePeer::kProfileGetPath);
    peer.ReleaseStalled();
    for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(result.value()->Id(), kept) << "the late answer's profile is adopted";
    EXPECT_EQ(CountOf(GameWebServicePeer::kProfileCreatePath), 1);
}

}  // namespace account_over_peer_test
