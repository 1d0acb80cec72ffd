// The account notices that placements run: the logout from outside (once per run, cleared before
// it shows, confirming signs in again), the unsupported account type (one popup for any number of
// notices, closed with its fiber) and the expiring legacy login (only at the first chance of a run);
// then the shipped notice views.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "game/accounts/screens/FacebookExpiringWarning.h"
#include "game/accounts/screens/LogoutNotificationFlow.h"
#include "game/accounts/screens/UnsupportedAccountLogout.h"
#include "tests/game/accounts/screens/AccountScreenFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace account_notices_test {
namespace {

using account_screen_test::ScriptedFlows;
using auth_test::FakeAccount;
using auth_test::FakeFrameworkView;
namespace Game = Fablewick::PlatformAuthenticationViews;
namespace Unsupported = Fablewick::ExternalAccountsSynchronization;
namespace Expiring = Fablewick::FacebookExpiringWarning;
using Dto = Code::Account::LogoutNotificationDTO;

// What every notice's test drives: a manual fiber stepped a frame at a time with the pooled fibers.
struct NoticeRig {
    // Runs the flow up to its first yield, so a test can check what the first step did without
    // calling Frame. A second Start replaces the fiber, which destroys the earlier one.
    void Start(Fibers::Coroutine flow) {
        fiber = std::make_unique<Fibers::Fiber>(std::move(flow), Fibers::FiberBucket::Manual);
        fiber->Step();
    }
    // One frame steps the flow under test first and the pooled Update fibers after it. Work the
    // flow hands to the pool can therefore run in the same frame, while the flow sees its outcome
    // in the next.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The flow may end midway through the requested frames; the pool is stepped for the
            // remaining ones all the same.
            if (!fiber->IsTerminated()) fiber->Step();
            Fibers::FiberCtrl::instance().StepBucket(Fibers::FiberBucket::Update);
        }
    }
    bool Ended() const { return fiber->IsTerminated(); }
    // Reduces the recorded calls to their names in call order, such as Show then Close, so a test
    // can compare the whole history at once.
    std::vector<std::string> Presented() const {
        std::vector<std::string> calls;
        for (const auto& call : presentation->calls) calls.push_back(call.what);
        return calls;
    }

    // The rigs derived from this one pass these objects to their own members. That works because
    // base members are initialized before derived ones.
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::shared_ptr<ScriptedFlows> flows = std::make_shared<ScriptedFlows>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
    // Declared last, so it is destroyed before the account, the flows and the presentation above.
    std::unique_ptr<Fibers::Fiber> fiber;
};

// --- the logout from outside

class FakeNoticeView final : public Game::ILogoutNotificationView, public FakeFrameworkView {
public:
    // The kind records which factory method made the view, which is how a test tells the two
    // notices apart.
    explicit FakeNoticeView(std::string kind) : kind(std::move(kind)) {}
    // The fake serves as its own framework view, so the presentation and the test deal with one
    // object.
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> ConfirmClickedEvent() override { return confirm; }
    engine::EventView<> CloseClickedEvent() override { return close; }
    // Kept so that the test can check that the account type in the pending notice reached the
    // view.
    void Initialize(ViewData viewData) override { accountType = viewData.accountType; }
    std::string kind;
    std::string accountType;
    engine::Event<> confirm;
    engine::Event<> close;
};

// Owns each view it makes and keeps it after closing, so a test can count the views and still
// press their buttons.
class FakeNoticeViews final : public Game::ILogoutNotificationAssetModelResources {
public:
    std::vector<std::unique_ptr<FakeNoticeView>> made;
    Game::ILogoutNotificationView* CreateLogoutNativelyNotificationView() override { return Make("natively"); }
    Game::ILogoutNotificationView* CreateLogoutFromQRVNotificationView() override { return Make("qrv"); }

private:
    // The raw pointer stays good while the list grows: the vector moves its unique_ptrs, not the
    // views they own.
    FakeNoticeView* Make(const char* kind) {
        made.push_back(std::make_unique<FakeNoticeView>(kind));
        return made.back().get();
    }
};

// Kept apart from the fixture so that a test can build several rigs. The flow shows one notice per
// run of the game, and a new rig stands for a new run.
struct LogoutNoticeRig : NoticeRig {
    // Plays the part of the code that ends a login: it leaves a notice for the next placement to
    // pick up.
    void Leave(Dto::LogoutType type, const char* accountType) { pending->SetLogoutNotificationDTO(std::make_shared<Dto>(type, accountType)); }
    // Each call starts a new coroutine on the same runnable, so what the flow remembers from
    // earlier placements still counts.
    void RunPlacement() { Start(runnable->Run(nullptr)); }

    std::shared_ptr<FakeNoticeViews> views = std::make_shared<FakeNoticeViews>();
    // Shared by the test, which fills it, and the flow, which empties it. It has to be declared
    // before the runnable, whose initializer uses it.
    std::shared_ptr<Code::Account::LogoutNotificationPendingState> pending = std::make_shared<Code::Account::LogoutNotificationPendingState>();
    std::shared_ptr<Game::LogoutNotificationPlacementRunnable> runnable = std::make_shared<Game::LogoutNotificationPlacementRunnable>(
        std::make_shared<Game::LogoutNotificationFlow>(std::make_shared<Game::LogoutNotificationViewControllerFactory>(views, presentation), pending,
                                                       account, flows));
};

class LogoutNoticeTest : public ::testing::Test, public LogoutNoticeRig {
protected:
    engine::Engine eng;
};

TEST_F(LogoutNoticeTest, NothingPendingShowsNothing) {
    RunPlacement();
    // No Frame call was needed: with nothing pending, the flow ends within its first step.
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(views->made.empty());
    EXPECT_EQ(runnable->ID(), "LogoutNatively");
}

TEST_F(LogoutNoticeTest, ConfirmingSignsInAgainByTheCauseAndClosingShowsNothingMore) {
    struct Case {
        const char* what;
        Dto::LogoutType type;
        const char* accountType;
        bool confirm;
        const char* kind;
        // Compared with the flows the factory started, while the logins below are compared with
        // the account's log. A confirmed FromQrv notice gives "login" here and no direct login; a
        // confirmed Natively notice for apple gives no screen and "login apple" in the log.
        std::vector<std::string> screens;
        std::vector<std::string> logins;
    } cases[] = {
        {"the service refused: the login screen with every provider", Dto::LogoutType::FromQrv, "google", true, "qrv", {"login"}, {}},
        {"the service refused, closed", Dto::LogoutType::FromQrv, "google", false, "qrv", {}, {}},
        {"the platform ended it: the same provider's sign-in at once", Dto::LogoutType::Natively, "apple", true, "natively", {}, {"login apple"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's own rig would show just the first case's notice, so each case gets its
        // own.
        LogoutNoticeRig fresh;
        // Set before the run, so a login flow opened by the confirm button ends without waiting.
        fresh.flows->finished = true;
        fresh.Leave(c.type, c.accountType);
        fresh.RunPlacement();
        ASSERT_EQ(fresh.views->made.size(), 1u);
        FakeNoticeView& view = *fresh.views->made[0];
        EXPECT_EQ(view.kind, c.kind);
        EXPECT_EQ(view.accountType, c.accountType);
        // The view is still open at this point, so the notice was taken out of the pending state
        // before the player answered.
        EXPECT_EQ(fresh.pending->GetLogoutNotificationDTO(), nullptr) << "cleared before the screen shows";
        (c.confirm ? view.confirm : view.close).Invoke();
        // Leaves room for the notice to close and the follow-up sign-in to finish; the checks look
        // at the end state, not at the frame in which each step happened.
        fresh.Frame(4);
        EXPECT_TRUE(fresh.Ended());
        EXPECT_EQ(fresh.Presented(), (std::vector<std::string>{"Show", "Close"})) << "the notice closes before anything else opens";
        EXPECT_EQ(fresh.flows->started, c.screens);
        EXPECT_EQ(fresh.account->log, c.logins);
    }
}

TEST_F(LogoutNoticeTest, ASecondNoticeInARunIsClearedWithoutAScreen) {
    Leave(Dto::LogoutType::FromQrv, "google");
    RunPlacement();
    // The first notice is closed without confirming, so the second run is not affected by a
    // sign-in.
    views->made[0]->close.Invoke();
    Frame(2);
    // Another cause and another account type: the limit of one screen covers both kinds of notice.
    Leave(Dto::LogoutType::Natively, "apple");
    RunPlacement();
    EXPECT_TRUE(Ended());
    // Still the view of the first run. The second notice was taken out of the pending state
    // without creating one.
    EXPECT_EQ(views->made.size(), 1u);
    EXPECT_EQ(pending->GetLogoutNotificationDTO(), nullptr);
}

TEST_F(LogoutNoticeTest, AFlowEndedWhileItsScreenIsOpenClosesItAndDoesNotShowItAgain) {
    Leave(Dto::LogoutType::FromQrv, "google");
    RunPlacement();
    // Stands for a placement that is cut off. Close has to be recorded by the time Terminate
    // returns, as no frame follows.
    fiber->Terminate();
    EXPECT_EQ(Presented(), (std::vector<std::string>{"Show", "Close"}));
    RunPlacement();
    // The notice was cleared when its screen opened, so this run finds nothing and ends at once.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(views->made.size(), 1u);
}

// --- the unsupported account type

class FakeUnsupportedView final : public Unsupported::IUnsupportedAccountLogoutView, public FakeFrameworkView {
public:
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> CloseClickedEvent() override { return close; }
    engine::Event<> close;
};

class FakeUnsupportedViews final : public Unsupported::IAssetModelResources {
public:
    // Holds each popup ever made, so its size is the number of times the flow opened one.
    std::vector<std::unique_ptr<FakeUnsupportedView>> made;
    Unsupported::IUnsupportedAccountLogoutView* CreateUnsupportedAccountLogoutView() override {
        made.push_back(std::make_unique<FakeUnsupportedView>());
        return made.back().get();
    }
};

class UnsupportedNoticeTest : public ::testing::Test, public NoticeRig {
protected:
    engine::Engine eng;
    // Runs the notification to its end on a fiber of its own, apart from the placement's fiber. It
    // can thus be called while a popup is open, and it would not return if notifying waited for
    // the player.
    void Notify() {
        Fibers::Fiber notify(notification->NotifyUserLogoutFromUnsupportedAccountType(), Fibers::FiberBucket::Manual);
        notify.StepUntilTerminated();
    }
    void RunPlacement() { Start(runnable->Run(nullptr)); }

    std::shared_ptr<FakeUnsupportedViews> views = std::make_shared<FakeUnsupportedViews>();
    // The link between the two sides: the notification writes to it and the flow reads it, so both
    // must be given this same object.
    std::shared_ptr<Unsupported::UserNotificationPendingState> pending = std::make_shared<Unsupported::UserNotificationPendingState>();
    std::shared_ptr<Unsupported::UserNotification> notification = std::make_shared<Unsupported::UserNotification>(pending);
    std::shared_ptr<Unsupported::PlacementRunnable> runnable = std::make_shared<Unsupported::PlacementRunnable>(
        std::make_shared<Unsupported::UnsupportedAccountLogoutFlow>(pending, std::make_shared<Unsupported::ViewControllerFactory>(views, presentation)));
};

TEST_F(UnsupportedNoticeTest, WithoutANoticeTheRunnableEndsInItsFirstStep) {
    RunPlacement();
    // The fiber has had one step and no frame, so a placement with no notice costs no wait.
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(views->made.empty());
    EXPECT_EQ(runnable->ID(), "UnsupportedAccountLogout");
}

TEST_F(UnsupportedNoticeTest, TwoNoticesShowOnePopupAndOneLeftWhileItIsOpenShowsAtTheNextRun) {
    Notify();
    // The second notice is left before the placement runs, and the two are merged into a single
    // popup.
    Notify();
    RunPlacement();
    ASSERT_EQ(views->made.size(), 1u);
    Frame(3);
    EXPECT_FALSE(Ended()) << "the popup waits for the player";
    // This one arrives while the popup is open. Closing that popup must not discard it, which the
    // second run checks.
    Notify();
    views->made[0]->close.Invoke();
    Frame(2);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Presented(), (std::vector<std::string>{"Show", "Close"}));
    RunPlacement();
    // The late notice opens its popup in the first step of this run.
    EXPECT_EQ(views->made.size(), 2u);
    views->made[1]->close.Invoke();
    Frame(2);
    // A third run with no new notice: the count stays at 2, so showing a popup used its notice up.
    RunPlacement();
    EXPECT_TRUE(Ended());
    EXPECT_EQ(views->made.size(), 2u);
}

TEST_F(UnsupportedNoticeTest, TerminatingThePlacementsFiberClosesThePopup) {
    Notify();
    RunPlacement();
    // The popup was not answered, so the Close recorded below comes from ending the fiber.
    fiber->Terminate();
    EXPECT_EQ(Presented(), (std::vector<std::string>{"Show", "Close"}));
}

// --- the expiring legacy login

class FakeWarningView final : public Expiring::IMainView, public FakeFrameworkView {
public:
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::EventView<> CloseClickedEvent() override { return close; }
    engine::EventView<> ChangeAccountClickedEvent() override { return changeAccount; }
    // Keeps yielding until a button is pressed, which makes the view's initialization last as long
    // as the warning is open.
    Fibers::Coroutine Initialize() override {
        while (!answered) co_yield nullptr;
    }
    void Press(bool change) {
        // Both buttons must set the flag, or the loop in Initialize would go on yielding. It is
        // set before the event fires, so handlers already see an answered view.
        answered = true;
        (change ? changeAccount : close).Invoke();
    }
    engine::Event<> close;
    engine::Event<> changeAccount;
    bool answered = false;
};

class FakeWarningViews final : public Expiring::IAssetModelResources {
public:
    std::vector<std::unique_ptr<FakeWarningView>> made;
    Expiring::IMainView* CreateFacebookExpiringWarningView() override {
        made.push_back(std::make_unique<FakeWarningView>());
        return made.back().get();
    }
};

class ExpiringWarningTest : public ::testing::Test, public NoticeRig {
protected:
    engine::Engine eng;
    // Whether the run broke the placement.
    bool RunPlacement() {
        // A new result for each run, so the value left by an earlier run cannot be mistaken for
        // this one's.
        breakFlow = Fibers::EnumeratorResult<bool>();
        Start(runnable->Run(nullptr, breakFlow));
        // Read after a single step: the runnable has to decide whether it breaks the placement
        // before the player answers the warning.
        return breakFlow.value();
    }

    std::shared_ptr<FakeWarningViews> views = std::make_shared<FakeWarningViews>();
    // The condition is built from the account before a test sets its detached flag, so it has to
    // look at the flag when the placement runs.
    std::shared_ptr<Expiring::PlacementRunnable> runnable = std::make_shared<Expiring::PlacementRunnable>(std::make_shared<Expiring::ViewControllerFlowFactory>(
        std::make_shared<Expiring::ViewControllerFactory>(views, presentation), Expiring::CreateShouldRunCondition(account), flows));
    Fibers::EnumeratorResult<bool> breakFlow;
};

TEST_F(ExpiringWarningTest, ADetachedPlayerIsWarnedAtTheFirstRunOnlyAndChangingAccountOpensTheSwitchAfterTheWarningClosed) {
    account->detached = true;
    EXPECT_TRUE(RunPlacement());
    ASSERT_EQ(views->made.size(), 1u);
    // The warning is still open here, and the switch must wait for the player's answer.
    EXPECT_TRUE(flows->started.empty());
    views->made[0]->Press(true);
    Frame(2);
    EXPECT_EQ(Presented(), (std::vector<std::string>{"Show", "Close"}));
    // The switch flow has started but not ended, since the finished flag is still false; the
    // placement goes on waiting for it.
    EXPECT_EQ(flows->started, std::vector<std::string>{"switch"});
    flows->finished = true;
    Frame(2);
    EXPECT_TRUE(Ended());
    // The account is still detached, so the refusal comes from the first run having used the one
    // chance.
    EXPECT_FALSE(RunPlacement());
    EXPECT_TRUE(Ended());
    EXPECT_EQ(views->made.size(), 1u);
}

TEST_F(ExpiringWarningTest, ClosingTheWarningShowsNothingMore) {
    account->detached = true;
    RunPlacement();
    // Closing uses the same answered flag as changing account but fires the other event, so no
    // switch starts.
    views->made[0]->Press(false);
    Frame(2);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(flows->started.empty());
}

TEST_F(ExpiringWarningTest, APlayerNotDetachedAtTheFirstChanceIsNeverAskedInTheRunAndThePlacementGoesOn) {
    // The check itself uses up the chance, even though no warning was shown.
    EXPECT_FALSE(RunPlacement());
    EXPECT_TRUE(Ended());
    // Becoming detached later makes no difference: the next run returns false and creates no view.
    account->detached = true;
    EXPECT_FALSE(RunPlacement());
    EXPECT_TRUE(views->made.empty());
}

// --- the shipped views

class ShippedNoticesTest : public toolkit_test::ViewsTest {
protected:
    ShippedNoticesTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // Inside this class the name engine is also a member. Before the double colon the compiler
        // considers only namespaces and types, so both uses in this line resolve as intended.
        engine::RegisterRenderingComponents(engine.registry());
        Game::RegisterLogoutNotificationComponents(engine.registry());
        Unsupported::RegisterUnsupportedAccountLogoutComponents(engine.registry());
        Expiring::RegisterFacebookExpiringWarningComponents(engine.registry());
    }
};

TEST_F(ShippedNoticesTest, EachNoticeLoadsAndTheServicesNoticeNamesTheProvider) {
    Game::LogoutNotificationAssetModelResources resources;
    ASSERT_NE(resources.CreateLogoutNativelyNotificationView(), nullptr);
    // The label is a member of the concrete view and not of the interface, hence the cast; it
    // gives null if the factory made another type.
    auto* qrv = dynamic_cast<Game::LogoutFromQRVNotificationView*>(resources.CreateLogoutFromQRVNotificationView());
    ASSERT_NE(qrv, nullptr);
    struct Case {
        const char* type;
        const char* name;
    } cases[] = {{"google", "Google"}, {"apple", "Apple"}, {"facebook", "Facebook"}, {"other", ""}};
    // One view is initialized four times, so each call has to replace the earlier text. An unknown
    // type gives an empty name, and the sentence then ends in "signed out from ." with nothing
    // between.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        qrv->Initialize({c.type});
        ASSERT_TRUE(qrv->description);
        EXPECT_EQ(qrv->description->Text(), std::string("You have switched to a different provider in another device, you have been signed out from ") + c.name +
                                                 ".\n\n Do you want to sign-in into a different provider?");
    }
    EXPECT_NE(Unsupported::AssetModelResources().CreateUnsupportedAccountLogoutView(), nullptr);
    EXPECT_NE(Expiring::AssetModelResources().CreateFacebookExpiringWarningView(), nullptr);
}

}  // namespace
}  // namespace account_notices_test
