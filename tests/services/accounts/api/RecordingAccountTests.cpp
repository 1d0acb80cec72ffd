// Tests of the account stand-ins: what the account answers in each state, its events, and a sign-in
// that succeeds or fails as the test says.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/accounts/api/RecordingAccount.h"

namespace recording_account_test {

namespace AM = VantrelModules::AccountModule;

// Drives the sign-in by hand, without a fiber. steps counts the MoveNext calls that returned true,
// which is the number of times the flow paused: a flow that pauses once gives 1, and the call that
// finishes it is not counted.
AM::AuthenticationResult RunSignIn(AM::IAuthenticationControllerFactory& factory, int& steps) {
    // Held in a local so that the controller lives as long as the routine it started.
    std::shared_ptr<AM::IAuthenticationController> controller = factory.CreateAuthenticationController();
    Fibers::EnumeratorResult<AM::AuthenticationResult> result;
    Fibers::Coroutine routine = controller->AuthenticateBasedOnLoginState(result);
    steps = 0;
    while (routine.MoveNext()) {
        ++steps;
        // Checked at each pause: a caller polling the result must not see a success while the flow
        // is still running.
        EXPECT_FALSE(result.value().Succeeded) << "not before the flow ends";
    }
    return result.value();
}

// Walks one account through its states by setting fields directly, then through SignIn,
// SyncProfile and SignOut. The final list holds a single "in", which shows that the direct
// assignments raised nothing.
TEST(RecordingAccountTest, TheAccountAnswersForItsStateAndRaisesItsEvents) {
    AM::RecordingAccount account;
    std::vector<std::string> events;
    engine::Subscriptions subscriptions;
    subscriptions += account.LoggedIn().Subscribe([&] { events.push_back("in"); });
    subscriptions += account.LoggedOut().Subscribe([&] { events.push_back("out"); });
    subscriptions += account.ProfileSynced().Subscribe([&] { events.push_back("profile"); });

    account.displayName = "Ann";
    EXPECT_FALSE(account.IsUserLoggedIn());
    EXPECT_FALSE(account.HasValidCloudUser());
    EXPECT_EQ(account.GetDisplayName(), std::nullopt) << "no display name without a cloud user";

    AM::ExternalUser user;
    user.Id = "g-1";
    account.externalUser = user;
    EXPECT_FALSE(account.IsUserLoggedIn()) << "an external session alone";
    // Cleared so that the next check depends on the cloud user alone.
    account.externalUser.reset();
    account.cloudUser = AM::CloudUser{""};
    EXPECT_FALSE(account.HasValidCloudUser()) << "a cloud user needs an id";

    // Sets both halves of the session in one call; the external user alone was not enough a few
    // lines above.
    account.SignIn(user, AM::CloudUser{"c-1"});
    EXPECT_TRUE(account.IsUserLoggedIn());
    EXPECT_EQ(account.GetCloudUser().CloudId, "c-1");
    // The name was set at the start and is answered only now that a valid cloud user exists.
    EXPECT_EQ(account.GetDisplayName(), "Ann");
    // The event is raised even though nullptr is passed; "profile" is expected between "in" and
    // "out".
    account.SyncProfile(nullptr);
    account.SignOut();
    EXPECT_FALSE(account.IsUserLoggedIn());
    EXPECT_EQ(account.GetExternalUser(), std::nullopt);
    EXPECT_EQ(events, (std::vector<std::string>{"in", "profile", "out"}));
}

TEST(RecordingAccountTest, ASignInSucceedsOrFailsAsTold) {
    struct Case {
        bool succeeds;
        bool loggedInAfter;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        // A new factory and account for each case, so both counters start from zero and the first
        // case's signed-in account cannot satisfy the second.
        AM::RecordingAuthenticationControllerFactory factory;
        factory.succeeds = c.succeeds;
        factory.account = std::make_shared<AM::RecordingAccount>();
        int steps = 0;
        const AM::AuthenticationResult result = RunSignIn(factory, steps);
        // One pause whatever the outcome: a failure takes its frame like a success, so code
        // waiting on it goes through the same path.
        EXPECT_EQ(steps, 1) << c.succeeds << ": answers after one frame";
        EXPECT_EQ(result.Succeeded, c.succeeds);
        // The type is filled in on failure too, so a caller can tell which kind of attempt failed.
        EXPECT_EQ(result.Type, AM::AuthenticationType::Login);
        EXPECT_EQ(result.ExternalAccountType, c.succeeds ? "google" : "");
        EXPECT_EQ(factory.account->IsUserLoggedIn(), c.loggedInAfter);
        EXPECT_EQ(factory.controllersCreated, 1);
        EXPECT_EQ(factory.signInsRun, 1);
    }
}

}  // namespace recording_account_test
