// The season's side map button: when it shows, what a tap opens, and the tokens placement that
// flies newly earned points into it once.
#include <gtest/gtest.h>

#include "tests/game/seasonpass/flow/SeasonPassFlowFakes.h"
#include "tests/game/seasonpass/mapbutton/SeasonPassMapButtonFakes.h"

namespace seasonmap_test {
namespace {

// The flow tests' asset factory: no views, ready as a test says.
using seasonflow_test::Assets;

// Stands for the map's area of side buttons. A test invokes `created` to announce a button, which
// is how the season's code learns that one exists.
class AreaHandler final : public VantrelModules::SideMapButtons::ISideButtonsAreaLifecycleHandler {
public:
    engine::EventView<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> SideMapButtonControllerCreated() override {
        return created;
    }
    engine::Event<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> created;
};

// Notes the id of each runnable registered and hands none back, so nothing starts the tokens
// placement behind a test's back: tests run it by hand.
class RecordingRunnables final : public placements::IPlacementRunnableRegistry {
public:
    void RegisterRunnable(std::shared_ptr<placements::IPlacementRunnable> runnable) override { ids.push_back(runnable->ID()); }
    std::vector<std::shared_ptr<placements::IPlacementRunnable>> GetRunnables(const placements::PlacementIdentifier&,
                                                                              placements::PlacementBehavior) override {
        return {};
    }
    std::vector<std::string> ids;
};

class SeasonPassSideMapButtonTest : public SeasonOnTheMapTest {
protected:
    // Building the system already fills the provider registry that NewArea reads and registers the
    // tokens placement, so both are ready before a season starts.
    SeasonPassSideMapButtonTest() {
        SP::SeasonPassForSideMapButtonServices s;
        s.providerRegistry = providers;
        s.activation = activation;
        s.assetFactory = assets;
        s.requirements = requirements;
        s.viewControllersFactory = views;
        s.featureHandler = handler;
        s.placementRunnableRegistry = runnables;
        s.sideButtonsAreaLifecycleHandler = area;
        s.progression = progression;
        s.tutorialStatusQuerier = querier;
        s.featureDataProvider = provider;
        s.account = account;
        system = SP::BuildSeasonPassForSideMapButton(s);
    }
    // A season with stages at 0, 100 and 250 whose intro was seen, and the area's new button.
    void SeasonOnTheMap() {
        RunSeasonEndingIn({0, 100, 250});
        // Set after the season starts, because the mark belongs to the running season's own data.
        activation->GetInstanceCustomData()->HasSeenIntroView = true;
        NewArea();
    }
    // Acts as the map does when an area appears: it asks the provider for its controllers, then
    // announces the one it got. The controller is stored first, and Visible and Button work on the
    // one stored last.
    void NewArea() {
        const auto created = providers->Providers().at(0)->CreateButtonControllers();
        // Also guards front() below, which must not be called on an empty list.
        ASSERT_EQ(created.size(), 1u);
        controllers.push_back(created.front());
        area->created.Invoke(created.front());
    }
    // The cast is unchecked and relies on the builder having put this type in TokensPlacement. It
    // gives access to LastKnownPoints.
    SP::SeasonPassMapButtonTokensPlacement& Tokens() { return static_cast<SP::SeasonPassMapButtonTokensPlacement&>(*system.TokensPlacement); }
    bool Visible() { return controllers.back()->VisibilityChecker({}); }
    SP::SeasonPassSideMapButton* Button() { return static_cast<SP::SideMapButtonController&>(*controllers.back()).Button(); }
    // Runs the placement to its end; the animations it started.
    int RunTokens() {
        const int before = Button()->PointsAnimationsStarted();
        Fibers::Fiber fiber(Fibers::FiberBucket::Update);
        fiber.Start(system.TokensPlacement->Run(nullptr));
        // At most 300 frames, five seconds at 1/60 each. The limit keeps a placement that does not
        // finish from hanging the test, and the check below then fails.
        for (int i = 0; i < 300 && !fiber.IsTerminated(); ++i) Frame();
        EXPECT_TRUE(fiber.IsTerminated());
        return Button()->PointsAnimationsStarted() - before;
    }

    std::shared_ptr<VantrelModules::SideMapButtons::SideMapButtonControllerProviderRegistry> providers =
        std::make_shared<VantrelModules::SideMapButtons::SideMapButtonControllerProviderRegistry>();
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<RecordingRunnables> runnables = std::make_shared<RecordingRunnables>();
    std::shared_ptr<AreaHandler> area = std::make_shared<AreaHandler>();
    // The database is empty, so with this querier no tutorial holds the button back.
    std::shared_ptr<VT::TutorialDatabase> database = std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{});
    std::shared_ptr<SP::SeasonPassTutorialStatusQuerier> querier =
        std::make_shared<SP::SeasonPassTutorialStatusQuerier>(database, persistence, tutorials);
    std::shared_ptr<Account> account = std::make_shared<Account>();
    SP::SeasonPassForSideMapButtonSystem system;
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> controllers;
};

TEST_F(SeasonPassSideMapButtonTest, TheButtonShowsOnlyForASeasonThePlayerMaySee) {
    EXPECT_EQ(runnables->ids, std::vector<std::string>{"SeasonPassTokens"});
    RunSeasonEndingIn({0, 100, 250});
    NewArea();
    EXPECT_FALSE(Visible()) << "the intro was not seen, though the season runs and the requirements are met";
    activation->GetInstanceCustomData()->HasSeenIntroView = true;
    EXPECT_TRUE(Visible());
    // The clock stands 3 * 86400 seconds before the end, which is three days. The brackets show
    // that the unit went through translation.
    EXPECT_EQ(Button()->seasonPassMapButton->timerText->Text(), "3[d]") << "the countdown reads the time left";

    struct Case {
        std::string what;
        std::function<void()> change, undo;
    };
    // Each case spoils one condition and then restores it. The button coming back shows that this
    // condition alone had hidden it.
    const std::vector<Case> cases{
        {"assets not ready", [&] { assets->ready = false; }, [&] { assets->ready = true; }},
        {"requirements not met", [&] { requirements->met = false; }, [&] { requirements->met = true; }},
        {"past the end", [&] { SetSecondsLeft(-1); }, [&] { SetSecondsLeft(3 * 86400); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(Visible()) << c.what;
        c.undo();
        EXPECT_TRUE(Visible()) << c.what << " undone";
    }
}

TEST_F(SeasonPassSideMapButtonTest, TheTutorialOrTheFirstFreeRewardLetsTheButtonShow) {
    persistence->completed.clear();
    // Unlike the fixture's querier, this one knows a season tutorial, and nothing is recorded as
    // completed, so the tutorial now counts against showing.
    auto withTutorial = std::make_shared<SP::SeasonPassTutorialStatusQuerier>(
        std::make_shared<VT::TutorialDatabase>(VT::TutorialDefinitions{Definition("SeasonPassTutorial", "sp")}), persistence, tutorials);
    // Asked directly, without an area or a button, so the answer depends on the condition alone.
    SP::VisibilityCondition condition(assets, requirements, activation, progression, handler, withTutorial);
    RunSeasonEndingIn({0, 100, 250});
    activation->GetInstanceCustomData()->HasSeenIntroView = true;
    EXPECT_FALSE(condition.ShouldBeVisible());
    // The tutorial is still not completed. The claimed free reward is the one thing that changed,
    // so it is what lets the button show.
    progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Free, 1);
    EXPECT_TRUE(condition.ShouldBeVisible());
}

TEST_F(SeasonPassSideMapButtonTest, ATapOpensTheMainView) {
    SeasonOnTheMap();
    Button()->RaiseClicked();
    // The view opens from a fiber, so frames have to pass after the tap before the count can rise.
    Frame(2);
    EXPECT_EQ(views->mainViewShown, 1);
}

// Follows the placement's baseline, the points it last knew: what flies in is the total minus that
// baseline. Every step leaves the total below the 250 of the last stage, so a result of 0 is not
// due to the season being finished.
TEST_F(SeasonPassSideMapButtonTest, EarnedPointsFlyInOnceAndGrantedOnesNever) {
    SeasonOnTheMap();
    progression->OnPointsAdded(30);
    EXPECT_EQ(RunTokens(), 1);
    EXPECT_EQ(Button()->LastPointsText(), "x30");
    EXPECT_EQ(Button()->pointsAmount->Text(), "x30");
    EXPECT_FALSE(Button()->pointAnimationPivot->activeSelf()) << "the pivot hides once the points arrived";
    EXPECT_EQ(RunTokens(), 0) << "no new points";

    progression->OnPointsAdded(40);
    // The total is 30 + 40 = 70. The login keeps the 40 from flying in, but the run still moves
    // the baseline to 70.
    account->loggedIn.Invoke();
    EXPECT_EQ(RunTokens(), 0) << "points that came with a login";
    EXPECT_EQ(Tokens().LastKnownPoints(), 70);
    progression->OnPointsAdded(5);
    EXPECT_EQ(RunTokens(), 1) << "the login is forgotten after one run";
    // The total is 75 and the baseline 70, so the text reads x5. A baseline left at 30 would have
    // given x45.
    EXPECT_EQ(Button()->LastPointsText(), "x5");

    progression->OnPointsAdded(20);
    // The total is 95 and the purchase takes the 20 new points into the baseline, so none are left
    // to fly.
    progression->OnSeasonPassPurchased();
    EXPECT_EQ(RunTokens(), 0) << "buying the pass resets the baseline";

    progression->OnPointsAdded(10);
    // The total is 105, and this call raises the baseline to it before the run, as is done for
    // points that were granted and not earned.
    system.TokensPlacement->UpdateLastKnownPoints();
    EXPECT_EQ(RunTokens(), 0) << "granted points";
}

TEST_F(SeasonPassSideMapButtonTest, NothingFliesWithoutAButtonOrOnceEveryStageIsReached) {
    RunSeasonEndingIn({0, 100, 250});
    activation->GetInstanceCustomData()->HasSeenIntroView = true;
    progression->OnPointsAdded(30);
    {
        // RunTokens cannot be used here, since it reads the counter of a button and no controller
        // exists yet. One frame is enough, because the placement has to end at once.
        Fibers::Fiber fiber(Fibers::FiberBucket::Update);
        fiber.Start(system.TokensPlacement->Run(nullptr));
        Frame();
        EXPECT_TRUE(fiber.IsTerminated()) << "no side buttons area yet";
    }
    NewArea();
    // A second area brings a second button, and from then on Button() reads the newer one.
    NewArea();
    // 30 + 300 = 330 is beyond the 250 of the last stage, so no stage is left for the points to
    // count towards.
    progression->OnPointsAdded(300);
    EXPECT_EQ(RunTokens(), 0) << "all stages reached";
    // Neither run moved the baseline: the first had no button, and in the second the stages were
    // already complete. It is still 0 although the total is 330.
    EXPECT_EQ(Tokens().LastKnownPoints(), 0) << "the baseline stops moving";
}

}  // namespace
}  // namespace seasonmap_test
