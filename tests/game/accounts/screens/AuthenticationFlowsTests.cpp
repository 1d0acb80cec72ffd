// The authentication flows over fake views and a fake account: which flow the account's state
// picks, the offered types, the information screen before the first login, what closing and
// choosing give, the switch's already-logged-in screen, the logout's profile synchronisation, and
// flows whose views do not load.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "tests/game/accounts/screens/AuthenticationFakes.h"

namespace auth_test {
namespace {

using State = PAV::MigrateResult::StateEnum;

// Gives each test one composed set of fakes and one flow to drive. Tests that loop over cases, or
// need a second composition, build their own Composed and step a local fiber instead.
class AuthenticationFlowsTest : public ::testing::Test {
protected:
    // Runs the flow on a manual fiber, first step at once; Frame() steps it and the controllers' own fibers.
    void Start(Fibers::Coroutine flow) {
        fiber = std::make_unique<Fibers::Fiber>(std::move(flow), Fibers::FiberBucket::Manual);
        fiber->Step();
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The flow is stepped before the Update bucket, so it reacts to a test's click first
            // and the controllers' own fibers follow in the same frame. A flow that has ended is
            // skipped while those fibers go on.
            if (!fiber->IsTerminated()) fiber->Step();
            Fibers::FiberCtrl::instance().StepBucket(Fibers::FiberBucket::Update);
        }
    }
    bool Ended() const { return fiber->IsTerminated(); }
    void RunToEnd() {
        // The limit makes a flow that waits forever fail the test instead of hanging it. The
        // assertion leaves only this helper, so the calling test still runs its next lines.
        for (int i = 0; i < 50 && !Ended(); ++i) Frame();
        ASSERT_TRUE(Ended());
    }
    void Authenticate() { Start(controller->AuthenticateBasedOnLoginState(result)); }
    std::vector<std::string> Presented() const {
        std::vector<std::string> calls;
        // Keeps only the kind of call, so the list proves order and number but not which view was
        // meant.
        for (const auto& call : composed.presentation->calls) calls.push_back(call.what);
        return calls;
    }

    // Declared first so that it is built before the rest and destroyed last.
    engine::Engine eng;
    Composed composed;
    // Held by the fixture for the whole test, because the flow started by Authenticate() runs
    // inside this controller.
    std::shared_ptr<PAV::IAuthenticationController> controller = composed.factory->CreateAuthenticationController();
    Fibers::EnumeratorResult<AuthenticationResult> result;
    // Declared last so that it is destroyed first: a flow still suspended at the end of a test
    // goes away before the controller, the result and the fakes it uses.
    std::unique_ptr<Fibers::Fiber> fiber;
};

// The checks are non-fatal and report a place in this helper, so looping tests name their case
// with SCOPED_TRACE.
void ExpectResult(const AuthenticationResult& got, AuthenticationType type, bool succeeded, const std::string& accountType) {
    EXPECT_EQ(got.Type, type);
    EXPECT_EQ(got.Succeeded, succeeded);
    EXPECT_EQ(got.ExternalAccountType, accountType);
}

TEST_F(AuthenticationFlowsTest, TheAccountsStatePicksTheFlowAndADetachedAccountNeverLogsOut) {
    struct Case {
        const char* what;
        bool detached, loggedIn;
        std::size_t logins, logouts, switches;
    } cases[] = {
        {"nobody signed in: login", false, false, 1, 0, 0},
        {"signed in: logout", false, true, 0, 1, 0},
        {"detached and signed in: switch", true, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh composition per case, so the sizes checked below count only the views this case
        // created.
        Composed fresh;
        // Without this the login case would stop at the information screen and have no login view
        // after its single step.
        fresh.info->shown = true;
        fresh.account->detached = c.detached;
        fresh.account->loggedIn = c.loggedIn;
        // The platform and external user are the same in all the cases, leaving the two flags as
        // the only difference. The detached case thus has a platform it could log out of and must
        // still get the switch.
        fresh.account->platform = "google";
        fresh.account->externalUserType = "facebook";
        auto chooser = fresh.factory->CreateAuthenticationController();
        Fibers::Fiber run(chooser->AuthenticateBasedOnLoginState(result), Fibers::FiberBucket::Manual);
        // One step is enough to reach the chosen screen. The flow is left waiting there and is
        // dropped with its fiber at the end of the iteration.
        run.Step();
        EXPECT_EQ(fresh.views->logins.size(), c.logins);
        EXPECT_EQ(fresh.views->logouts.size(), c.logouts);
        EXPECT_EQ(fresh.views->switches.size(), c.switches);
    }
}

// Runs the getter alone, with no flow or view. The first row reverses the fake's default order, so
// a result in that default order would fail; in the second, "google" is registered but disabled,
// which leaves {"apple"}.
TEST_F(AuthenticationFlowsTest, OfferedTypesAreTheRegisteredOnesInOrderThatAreSupportedAndEnabled) {
    struct Case {
        const char* what;
        Types registered, unsupported, disabled, offered;
    } cases[] = {
        {"all offered, in registration order", {"apple", "google"}, {}, {}, {"apple", "google"}},
        {"Google off in the live-ops section", {"google", "apple"}, {}, {"google"}, {"apple"}},
        {"Apple unsupported here", {"google", "apple"}, {"apple"}, {}, {"google"}},
        {"none left", {"google"}, {}, {"google"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto account = std::make_shared<FakeAccount>();
        account->registered = c.registered;
        account->unsupported = c.unsupported;
        account->disabled = c.disabled;
        EXPECT_EQ(PAV::ValidExternalAccountTypesGetter(account).Get(), c.offered);
    }
}

TEST_F(AuthenticationFlowsTest, TheFirstLoginShowsTheInformationScreenFirstAndSetsTheFlagOnceItHasClosed) {
    // Drops one of the two default types, so that the checks on both screens also show that each
    // is given the filtered list.
    composed.account->disabled = {"apple"};
    Authenticate();
    ASSERT_EQ(composed.views->infos.size(), 1u);
    EXPECT_EQ(composed.views->infos[0]->offered, Types{"google"});
    EXPECT_TRUE(composed.views->logins.empty()) << "the login screen waits for the information screen";
    // Several frames with the screen open show that waiting alone does not set the flag.
    Frame(3);
    EXPECT_FALSE(composed.info->shown);
    composed.views->infos[0]->close.Invoke();
    // Within these two frames the flow notices the close, sets the flag and goes on to the login
    // screen.
    Frame(2);
    EXPECT_TRUE(composed.views->infos[0]->closed);
    EXPECT_TRUE(composed.info->shown);
    ASSERT_EQ(composed.views->logins.size(), 1u);
    EXPECT_EQ(composed.views->logins[0]->offered, Types{"google"});

    // The next login goes straight to the login screen.
    Composed later;
    later.info = composed.info;
    // Rebuilt because the factory made with `later` still holds that composition's own, unset
    // information object; assigning `later.info` alone would change nothing for it.
    later.factory = std::make_shared<PAV::AuthenticationControllerFactory>(
        later.account, later.views, later.info, later.views, later.presentation, std::make_shared<PAV::ValidExternalAccountTypesGetter>(later.account),
        std::make_shared<PAV::AlreadyLoggedInToThisAccountTypeFlow>(later.presentation, later.views));
    // The caller holds the controller while its flow runs.
    auto held = later.factory->CreateLoginViewController();
    Fibers::Fiber run(held->Login(result), Fibers::FiberBucket::Manual);
    run.Step();
    EXPECT_TRUE(later.views->infos.empty());
    EXPECT_EQ(later.views->logins.size(), 1u);
}

TEST_F(AuthenticationFlowsTest, AFlowEndedWhileTheInformationScreenIsOpenLeavesTheFlagFalse) {
    Authenticate();
    Frame(2);
    // Ends the flow at its wait for the information screen. The flag is set only after that wait,
    // so it stays false and a later login would show the screen again.
    fiber->Terminate();
    EXPECT_FALSE(composed.info->shown);
}

TEST_F(AuthenticationFlowsTest, ClosingTheLoginScreenGivesAFailedLoginWithNoTypeAndNoResultScreen) {
    composed.info->shown = true;
    Authenticate();
    // Closing without choosing a provider: the account is not asked to do anything, hence the
    // empty log below.
    composed.views->logins.at(0)->close.Invoke();
    RunToEnd();
    ExpectResult(result.value(), AuthenticationType::Login, false, "");
    EXPECT_TRUE(composed.views->results.empty());
    EXPECT_TRUE(composed.account->log.empty());
    // One Show and one Close, both for the login view, so the screen is taken down on this path
    // too.
    EXPECT_EQ(Presented(), (std::vector<std::string>{"Show", "Close"}));
}

TEST_F(AuthenticationFlowsTest, AProviderTappedWithCloseInTheSameFrameSignsInAndTellsTheOutcome) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        Composed fresh;
        fresh.info->shown = true;
        fresh.account->loginSucceeds = succeeds;
        Fibers::EnumeratorResult<AuthenticationResult> got;
        // The caller holds the controller while its flow runs.
        auto held = fresh.factory->CreateLoginViewController();
        Fibers::Fiber run(held->Login(got), Fibers::FiberBucket::Manual);
        run.Step();
        FakeLoginView& view = *fresh.views->logins.at(0);
        // Both events fire before the flow runs again, so it finds a choice and a close together.
        // The choice has to win, or the login would be dropped.
        view.login.Invoke("apple");
        view.close.Invoke();
        // Enough steps for the login's one suspension, the animation and the result screen. Spare
        // steps do no harm, since the flow then waits for that screen's close.
        for (int i = 0; i < 5; ++i) run.Step();
        ASSERT_EQ(fresh.views->results.size(), 1u);
        ExpectResult(*fresh.views->results[0]->shown, AuthenticationType::Login, succeeds, "apple");
        EXPECT_FALSE(run.IsTerminated()) << "the result screen waits for its close";
        fresh.views->results[0]->close.Invoke();
        for (int i = 0; i < 3; ++i) run.Step();
        EXPECT_TRUE(run.IsTerminated());
        EXPECT_TRUE(fresh.views->results[0]->closed);
        EXPECT_EQ(view.animated, 1);
        // The same single entry is expected for both outcomes, because the fake logs the attempt
        // before it reports success or failure.
        EXPECT_EQ(fresh.account->log, std::vector<std::string>{"login apple"});
        // The caller gets the same outcome the result screen displayed, including the provider of
        // a failed login.
        ExpectResult(got.value(), AuthenticationType::Login, succeeds, "apple");
    }
}

TEST_F(AuthenticationFlowsTest, TheInfoButtonOpensOneInformationScreenBesideTheLoginFlow) {
    composed.info->shown = true;
    Authenticate();
    FakeLoginView& view = *composed.views->logins.at(0);
    view.info.Invoke();
    // Pressed again with no frame in between, so the guard against a second screen must already
    // hold as soon as the first press returns.
    view.info.Invoke();
    Frame();
    ASSERT_EQ(composed.views->infos.size(), 1u) << "a second press while it is open does nothing";
    composed.views->infos[0]->close.Invoke();
    // The information screen runs beside the login flow, not inside it; Frame also steps the
    // Update bucket, which lets it see its close.
    Frame(2);
    EXPECT_TRUE(composed.views->infos[0]->closed);
    EXPECT_FALSE(Ended()) << "the login flow still waits for its own screen";
    view.info.Invoke();
    // Two because the closed first view is still kept in the vector. No frame runs between the
    // press and this check, so the view is created during the press itself.
    EXPECT_EQ(composed.views->infos.size(), 2u);

    // A login controller made straight from the factory has nobody listening to its info button.
    Composed direct;
    direct.info->shown = true;
    // The caller holds the controller while its flow runs.
    auto held = direct.factory->CreateLoginViewController();
    Fibers::Fiber run(held->Login(result), Fibers::FiberBucket::Manual);
    run.Step();
    // The check follows the press directly, as above: where the authentication controller is
    // listening, a view would exist by now.
    direct.views->logins.at(0)->info.Invoke();
    EXPECT_TRUE(direct.views->infos.empty());
}

TEST_F(AuthenticationFlowsTest, ASwitchAnsweredAlreadyLoggedInShowsThatScreenAndAcceptingOffersAFreshSwitch) {
    composed.account->detached = composed.account->loggedIn = true;
    // The switch flow needs an external user; without one it ends before showing a view.
    composed.account->externalUserType = "facebook";
    // A single state repeats, so a migration from the fresh switch screen would get this answer as
    // well.
    composed.account->migrateStates = {State::AlreadyLoggedInToThisAccountType};
    Authenticate();
    ASSERT_EQ(composed.views->switches.size(), 1u);
    EXPECT_EQ(composed.views->switches[0]->data.currentlyLoggedAccount, "facebook");
    EXPECT_EQ(composed.views->switches[0]->data.validExternalAccounts, (Types{"google", "apple"}));
    composed.views->switches[0]->login.Invoke("google");
    Frame(2);
    ASSERT_EQ(composed.views->alreadies.size(), 1u);
    EXPECT_EQ(composed.views->alreadies[0]->type, "google");
    // Already being logged in is answered by its own screen, not reported as a failed result.
    EXPECT_TRUE(composed.views->results.empty());
    composed.views->alreadies[0]->accept.Invoke();
    Frame(2);
    EXPECT_EQ(composed.views->switches.size(), 2u) << "accepting shows a fresh switch screen";
    EXPECT_FALSE(Ended());

    // Closing the fresh screen ends the flow not succeeded.
    composed.views->switches[1]->close.Invoke();
    RunToEnd();
    // The type is empty because the second screen was closed without a choice; the "google" picked
    // on the first one is not carried over.
    ExpectResult(result.value(), AuthenticationType::Login, false, "");
    // Each screen was shown once and closed once.
    EXPECT_EQ(Presented(), (std::vector<std::string>{"Show", "Show", "Close", "Close", "Show", "Close"}));
}

TEST_F(AuthenticationFlowsTest, ClosingTheAlreadyLoggedInScreenEndsTheSwitchNotSucceededWithTheChosenType) {
    composed.account->detached = composed.account->loggedIn = true;
    composed.account->externalUserType = "facebook";
    composed.account->migrateStates = {State::AlreadyLoggedInToThisAccountType};
    Authenticate();
    composed.views->switches.at(0)->login.Invoke("apple");
    Frame(2);
    composed.views->alreadies.at(0)->close.Invoke();
    RunToEnd();
    // Here the chosen type is kept, unlike when a fresh switch screen is closed: the user did pick
    // "apple" before backing out.
    ExpectResult(result.value(), AuthenticationType::Login, false, "apple");
    EXPECT_EQ(composed.views->switches.size(), 1u);
    EXPECT_TRUE(composed.views->results.empty());
}

TEST_F(AuthenticationFlowsTest, ASwitchReportsItsOutcomeAsALoginOnTheResultScreen) {
    for (const State state : {State::Success, State::ExternalLoginFailed}) {
        SCOPED_TRACE(static_cast<int>(state));
        Composed fresh;
        // Enough on its own, since the switch controller is made directly and the account's
        // detached and logged-in flags take no part in choosing it.
        fresh.account->externalUserType = "facebook";
        fresh.account->migrateStates = {state};
        Fibers::EnumeratorResult<AuthenticationResult> got;
        // The caller holds the controller while its flow runs.
        auto held = fresh.factory->CreateSwitchViewController();
        Fibers::Fiber run(held->ShowView(got), Fibers::FiberBucket::Manual);
        run.Step();
        fresh.views->switches.at(0)->login.Invoke("google");
        // Fewer steps than for a login, as the fake migration does not suspend.
        for (int i = 0; i < 3; ++i) run.Step();
        ASSERT_EQ(fresh.views->results.size(), 1u);
        // AuthenticationType has a Switch value, but the outcome is expected as Login. Only
        // State::Success counts as succeeded; ExternalLoginFailed gives the same type and provider
        // with false.
        ExpectResult(*fresh.views->results[0]->shown, AuthenticationType::Login, state == State::Success, "google");
        fresh.views->results[0]->close.Invoke();
        for (int i = 0; i < 3; ++i) run.Step();
        EXPECT_TRUE(run.IsTerminated());
        ExpectResult(got.value(), AuthenticationType::Login, state == State::Success, "google");
    }
}

// The fake's external user type is unset by default. The flow must end in its first step with a
// failed login and no provider, without creating a switch view.
TEST_F(AuthenticationFlowsTest, ASwitchWithoutAnExternalUserShowsNothing) {
    // The caller holds the controller while its flow runs.
    auto held = composed.factory->CreateSwitchViewController();
    Fibers::Fiber run(held->ShowView(result), Fibers::FiberBucket::Manual);
    run.Step();
    EXPECT_TRUE(run.IsTerminated());
    EXPECT_TRUE(composed.views->switches.empty());
    ExpectResult(result.value(), AuthenticationType::Login, false, "");
}

TEST_F(AuthenticationFlowsTest, ASuccessfulLogoutSynchronisesTheProfileBeforeTheResultScreenAndAFailedOneDoesNot) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        Composed fresh;
        fresh.account->platform = "apple";
        fresh.account->logoutSucceeds = succeeds;
        Fibers::EnumeratorResult<AuthenticationResult> got;
        // The caller holds the controller while its flow runs.
        auto held = fresh.factory->CreateLogoutViewController();
        Fibers::Fiber run(held->Logout(got), Fibers::FiberBucket::Manual);
        run.Step();
        FakeLogoutView& view = *fresh.views->logouts.at(0);
        EXPECT_EQ(view.type, "apple");
        view.logout.Invoke();
        // Close is pressed in the same frame as logout; as with the login screen, the action wins
        // over the close.
        view.close.Invoke();
        for (int i = 0; i < 4; ++i) run.Step();
        ASSERT_EQ(fresh.views->results.size(), 1u);
        // The whole log is compared, so order and absence both count: a successful logout is
        // followed by one synchronisation, and a failed one leaves the profile alone.
        const std::vector<std::string> expected = succeeds ? std::vector<std::string>{"logout", "synchronize profile"} : std::vector<std::string>{"logout"};
        EXPECT_EQ(fresh.account->log, expected);
        // The type is the platform the account was logged in to, since the logout screen offers no
        // choice of provider.
        ExpectResult(*fresh.views->results[0]->shown, AuthenticationType::Logout, succeeds, "apple");
        fresh.views->results[0]->close.Invoke();
        for (int i = 0; i < 3; ++i) run.Step();
        EXPECT_TRUE(run.IsTerminated());
        EXPECT_TRUE(view.closed);
    }
}

TEST_F(AuthenticationFlowsTest, ALogoutClosedOrWithNobodyLoggedInToAPlatformEndsFailed) {
    composed.account->platform = "google";
    // The caller holds the controller while its flow runs.
    auto held = composed.factory->CreateLogoutViewController();
    Fibers::Fiber run(held->Logout(result), Fibers::FiberBucket::Manual);
    run.Step();
    composed.views->logouts.at(0)->close.Invoke();
    run.Step();
    EXPECT_TRUE(run.IsTerminated());
    EXPECT_TRUE(composed.views->logouts[0]->closed);
    // The type is empty although "google" was logged in: closing the screen means that no logout
    // was attempted.
    ExpectResult(result.value(), AuthenticationType::Logout, false, "");

    composed.account->platform = std::nullopt;
    auto second = composed.factory->CreateLogoutViewController();
    Fibers::Fiber nobody(second->Logout(result), Fibers::FiberBucket::Manual);
    nobody.Step();
    EXPECT_TRUE(nobody.IsTerminated());
    // Still the one view from the first half. With no platform set the second flow ends in its
    // first step and creates nothing.
    EXPECT_EQ(composed.views->logouts.size(), 1u);
}

TEST_F(AuthenticationFlowsTest, AResultViewClosedFromOutsideEndsItsControllersWait) {
    // The caller holds the controller while its flow runs.
    auto held = composed.factory->CreateAuthenticationResultViewController();
    Fibers::Fiber run(held->Show({AuthenticationType::Logout, true, ""}),
                      Fibers::FiberBucket::Manual);
    run.Step();
    ASSERT_FALSE(run.IsTerminated());
    // Sets the flag without raising the close event, so the controller can only learn of it by
    // asking IsClosed() while it waits.
    composed.views->results.at(0)->closed = true;
    run.Step();
    EXPECT_TRUE(run.IsTerminated());
}

TEST_F(AuthenticationFlowsTest, FlowsWhoseViewsFailToLoadEndWithTheirFailedDefaultAndShowNothing) {
    struct Case {
        const char* what;
        bool detached, loggedIn;
        AuthenticationType type;
    } cases[] = {
        {"login", false, false, AuthenticationType::Login},
        {"logout", false, true, AuthenticationType::Logout},
        {"switch", true, true, AuthenticationType::Login},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Composed fresh;
        // Set before the flow starts, so every view it asks for is null. In the login case this
        // includes the information screen, because the flag is left false here.
        fresh.views->missing = true;
        fresh.account->detached = c.detached;
        fresh.account->loggedIn = c.loggedIn;
        fresh.account->platform = "google";
        // Lets the switch case get as far as creating its view; with no external user it would end
        // early and not test the failed load.
        fresh.account->externalUserType = "google";
        Fibers::EnumeratorResult<AuthenticationResult> got;
        // Starts from a succeeded result with a type and provider that no case expects. A flow
        // that ended without writing its own failed default would leave these values and fail the
        // check.
        got.Set({AuthenticationType::Switch, true, "x"});
        auto chooser = fresh.factory->CreateAuthenticationController();
        Fibers::Fiber run(chooser->AuthenticateBasedOnLoginState(got), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 3; ++i) run.Step();
        EXPECT_TRUE(run.IsTerminated());
        ExpectResult(got.value(), c.type, false, "");
        // A view that did not load must not be passed to the presentation, and no account
        // operation may start without one.
        EXPECT_TRUE(fresh.presentation->calls.empty());
        EXPECT_TRUE(fresh.account->log.empty());
    }
}

}  // namespace
}  // namespace auth_test
