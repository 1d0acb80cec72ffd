// The stars a main-map level won, from the play flow to the side button: which levels earn them,
// a second level that replaces the first one's collector, and the flight itself: a row centred
// under the level's dot, one star after another into the button, with input off for all of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/map/core/MainLevelFlows.h"
#include "game/tournaments/star/flows/PlayFlowListener.h"
#include "game/tournaments/star/stars/StarsRoad.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/tournaments/star/flows/StarTournamentFlowsFakes.h"
#include "tests/game/tournaments/star/flows/StarTournamentPlayFlowFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace startour_flows_test {
namespace {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace SB = VantrelModules::SideMapButtons;
using engine::Vector3;

// Makes the stars through the shipped template and keeps them.
class KeptStars final : public ST::IStarTournamentViewFactory {
public:
    // Passes everything on to the real factory; only CreateStar adds something, by keeping what it
    // made.
    explicit KeptStars(std::shared_ptr<ST::IStarTournamentViewFactory> inner) : inner(std::move(inner)) {}
    ST::IStarTournamentStartView* CreateStartView() override { return inner->CreateStartView(); }
    ST::IStarTournamentEndedView* CreateEndedView(bool current) override { return inner->CreateEndedView(current); }
    ST::IStarTournamentLeaderboardView* CreateLeaderboardView() override { return inner->CreateLeaderboardView(); }
    ST::IStarTournamentLeaderboardView* CreateGroupRewardsLeaderboardView() override { return inner->CreateGroupRewardsLeaderboardView(); }
    ST::StarTournamentLeaderboardItem* CreateLeaderboardViewItem() override { return inner->CreateLeaderboardViewItem(); }
    ST::IStarTournamentRewardView* CreateRewardView(int rank) override { return inner->CreateRewardView(rank); }
    engine::GameObject* CreateSideMapButton() override { return inner->CreateSideMapButton(); }
    ST::IStarTournamentStar* CreateStar(bool isHard) override {
        ST::IStarTournamentStar* star = inner->CreateStar(isHard);
        // The star is known by its interface, so it is cast to a component to reach its game
        // object. One that is null or not a component is not kept, though its `hard` entry is
        // still added.
        if (auto* component = dynamic_cast<engine::Component*>(star)) stars.emplace_back(component->gameObject());
        hard.push_back(isHard);
        return star;
    }
    // The references own nothing: once a star is destroyed its entry reads as null, which is how
    // StarsLeft counts.
    std::vector<engine::Ref<engine::GameObject>> stars;
    std::vector<bool> hard;

private:
    std::shared_ptr<ST::IStarTournamentViewFactory> inner;
};

// Joins the listener to a fake flow, map and side button, so one test can follow the stars from a
// level's end to the button. A test makes a flow, plays levels on it, then steps the return to the
// map.
class StarTournamentStarsFlightTest : public ::testing::Test, public StarTournamentFlowsWorld {
public:
    StarTournamentStarsFlightTest() {
        RunInstance(false, {});
        // The listener is set up for a player who takes part in the running instance.
        activation->SetParticipating(true);
        dots.root = engine.CreateGameObject("MapContent");
        // Differs from the button's layer 5, so a star found on layer 5 must have been moved there
        // during the flight.
        dots.root->SetLayer(3);
        engine::GameObject* buttonObject = engine.CreateGameObject("StarButton");
        buttonObject->SetLayer(5);
        buttonObject->transform()->SetPosition(Vector3{-250.0f, 400.0f, 0.0f});
        button = buttonObject->AddComponent<SB::SideMapButton>();
        // Wraps the world's view factory, so the stars come from the same template as elsewhere.
        stars = std::make_shared<KeptStars>(viewFactory);
        // A second factory with the same services except for the views; the inherited
        // `controllers` would make stars this test could not see.
        flightControllers = std::make_shared<ST::StarTournamentControllerFactory>(
            ST::ControllerFactoryServices{activation, stars, rewards, requests, dialogs, claimRunner, groupRewards, pendingClaim, save});
        auto stored = std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(ST::UnsubmittedStarsData::kDomain, ST::UnsubmittedStarsData::kKey,
                                                                                    VantrelModules::VantrelPrefs::FlushPolicy::Immediate);
        unsubmitted = std::make_shared<ST::UnsubmittedStars>(
            std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<ST::UnsubmittedStarsData>>(stored), activation);
        submitter = std::make_shared<ST::StarSubmitter>(requests, std::make_shared<ST::FiberRunner>(), unsubmitted);
        listener = std::make_unique<ST::PlayFlowListener>(std::make_shared<ST::StarCollectorFactory>(progression, unsubmitted, submitter),
                                                          flightControllers, activation);
        // Must come before the button is announced below and before any flow is created, since the
        // listener learns of both through these events.
        listener->Register(flowEvents, *screens, area);
        // Gives dots for the main map's owner and null for any other screen, so the flight has a
        // start only on the main map.
        listener->SetDotPositionsSource([this](screens::IFullScreenOwner& owner) -> ST::IDotPositions* {
            return dynamic_cast<map::IMainMapFlow*>(&owner) ? &dots : nullptr;
        });
        buttonController = std::make_shared<ButtonController>(button);
        // Announces the button the stars will fly into.
        area.created(buttonController);
    }

    std::shared_ptr<ContextFlow> NewFlow(std::shared_ptr<lp::IPlayFlowContext> context) {
        auto flow = std::make_shared<ContextFlow>();
        // Set before the flow is announced, because a listener may look at the context as soon as
        // it hears of the flow.
        flow->context = std::move(context);
        flowEvents.created(flow);
        return flow;
    }
    void Play(ContextFlow& flow, int levelIndex, bool completed, int starsWon) {
        // The same attempt goes to the start and end hooks, as in one real play.
        const auto attempt = std::make_shared<Attempt>(levelIndex, completed, starsWon);
        RunHooks(flow.levelStarted, attempt);
        RunHooks(flow.levelEnded, attempt);
        // A few frames for the submit that the level's end started, so tests can count it before
        // the map comes back.
        Frames(3);
    }
    // The change back to the main map; its post-change hooks stepped frame by frame with `each`.
    std::unique_ptr<Fibers::Fiber> BackToTheMap() {
        // The hooks are not run here; the returned fiber does nothing until it is stepped, which
        // lets a test stop in the middle of the flight.
        return std::make_unique<Fibers::Fiber>(screens->post.InvokeAll(std::make_shared<screens::ChangeInfo>(nullptr, std::make_shared<MainMapOwner>())),
                                               Fibers::FiberBucket::Manual);
    }
    // Steps to the end, or `limit` frames, noting each frame whether input was off while running.
    void Fly(Fibers::Fiber& fiber, int limit = 2000) {
        // The limit of 2000 frames is about 33 seconds, far more than a flight needs; a smaller
        // one cuts the flight short.
        for (int i = 0; i < limit && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            // Taken after every step, since a star that reaches the button may be gone a frame
            // later.
            Sample();
            // The last step is left out: input is given back in it, so checking there would fail a
            // correct flight.
            if (!fiber.IsTerminated()) inputOffThroughout = inputOffThroughout && OmbrelUI::UICamera::InputDisabled();
            engine.Step(1.0f / 60.0f);
        }
    }
    void Sample() {
        // Resizing keeps the values already noted, so the results can still be read once the stars
        // are destroyed.
        rowX.resize(stars->stars.size());
        intoButton.resize(stars->stars.size());
        for (std::size_t i = 0; i < stars->stars.size(); ++i) {
            engine::GameObject* star = stars->stars[i].Get();
            if (!star) continue;
            engine::Transform* parent = star->transform()->parent();
            // Overwritten for as long as the star has no parent, so what remains is its last place
            // before it was attached to something.
            if (!parent) rowX[i] = star->transform()->position().x;
            // Noted while the star is a child of the button, and true only if it has taken over
            // the button's layer as well.
            if (parent == button->transform()) intoButton[i] = star->layer() == 5;
        }
    }
    std::size_t StarsLeft() const {
        std::size_t left = 0;
        // A destroyed star's reference tests as false, so the list may be full while this is zero.
        for (const auto& star : stars->stars) left += star ? 1 : 0;
        return left;
    }

    flow_fakes::FlowEvents flowEvents;
    std::shared_ptr<startour_test::HookedFullScreenManager> screens = std::make_shared<startour_test::HookedFullScreenManager>();
    ButtonsArea area;
    Dots dots;
    SB::SideMapButton* button = nullptr;
    // The side buttons area keeps its controllers.
    std::shared_ptr<ButtonController> buttonController;
    std::shared_ptr<KeptStars> stars;
    std::shared_ptr<ST::StarTournamentControllerFactory> flightControllers;
    std::shared_ptr<ST::UnsubmittedStars> unsubmitted;
    std::shared_ptr<ST::StarSubmitter> submitter;
    // Declared after the events, the area and the dots it works with, so it is destroyed before
    // them.
    std::unique_ptr<ST::PlayFlowListener> listener;
    std::vector<float> rowX;
    std::vector<bool> intoButton;
    // Once false it stays false, so a single frame with input on is enough to fail the check.
    bool inputOffThroughout = true;
};

// Separates the two conditions, a main-map level and a win. Each case is played with 2 stars, so
// when nothing is submitted the reason is the condition and not a lack of stars.
TEST_F(StarTournamentStarsFlightTest, OnlyACompletedMainMapLevelEarnsStarsAndFliesThem) {
    struct Case {
        const char* what;
        bool mainLevel;
        bool completed;
        std::size_t submits;
        std::size_t starsFlown;
    };
    const Case cases[] = {
        {"a won main-map level", true, true, 1, 2},
        {"a lost main-map level", true, false, 0, 0},
        {"a level of another flow", false, true, 0, 0},
    };
    // Goes up with each case, so no level is played twice.
    int level = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both records are cleared for each case, so the counts below belong to one level.
        requests->sent.clear();
        stars->stars.clear();
        auto flow = NewFlow(c.mainLevel ? MainLevel() : std::make_shared<OtherContext>());
        Play(*flow, level++, c.completed, 2);
        // Checked before the return to the map: the stars are handed in at once and do not depend
        // on the flight being seen.
        EXPECT_EQ(requests->Count("submit"), c.submits) << "queued and submitted at the level's end";
        auto fiber = BackToTheMap();
        Fly(*fiber);
        EXPECT_EQ(stars->stars.size(), c.starsFlown);
        EXPECT_EQ(listener->CurrentCollector(), nullptr) << "dropped once the map is back";
    }
}

TEST_F(StarTournamentStarsFlightTest, ASecondLevelBeforeTheMapReplacesTheFirstCollectorWhoseStarsWereSubmittedAlready) {
    auto flow = NewFlow(MainLevel());
    Play(*flow, 4, true, 3);
    EXPECT_EQ(requests->Count("submit"), 1u);
    // A lost level still takes the place of the first collector, and as it has no stars of its own
    // there is nothing to fly.
    Play(*flow, 5, false, 0);
    auto fiber = BackToTheMap();
    Fly(*fiber);
    EXPECT_TRUE(stars->stars.empty()) << "the first level's stars never fly";
    // Still one: the replaced collector is not submitted a second time.
    EXPECT_EQ(requests->Count("submit"), 1u);
}

// Follows a whole flight and checks what was noted on the way, as the stars themselves are gone by
// the end.
TEST_F(StarTournamentStarsFlightTest, ThreeStarsLineUpUnderTheDotThenFlyOneByOneIntoTheButtonWithInputOff) {
    auto flow = NewFlow(MainLevel());
    Play(*flow, 4, true, 3);
    auto fiber = BackToTheMap();
    Fly(*fiber);
    ASSERT_TRUE(fiber->IsTerminated());
    ASSERT_EQ(stars->stars.size(), 3u);
    const float w = 64.0f;  // the template's star width
    // Three stars of width 64 side by side, with the middle one at 0: the outer ones are one width
    // to the left and right, at -64 and 64.
    EXPECT_EQ(rowX, (std::vector<float>{-w, 0.0f, w}));
    EXPECT_EQ(intoButton, (std::vector<bool>{true, true, true})) << "each on the button's layer";
    // The dot is looked up once for the whole row, with the index of the level that was played.
    EXPECT_EQ(dots.asked, std::vector<int>{4});
    EXPECT_TRUE(inputOffThroughout);
    // Input is back as soon as the flight's fiber has ended.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    // Lets the engine carry out the destruction before the stars are counted.
    Frames(2);
    EXPECT_EQ(StarsLeft(), 0u) << "every star destroyed";
}

// Input is off during a flight, so a flight that stops early must still turn it on again, or the
// player could not touch anything.
TEST_F(StarTournamentStarsFlightTest, AFlightCutShortGivesInputBackAndAZeroDotPlaysNothing) {
    auto flow = NewFlow(MainLevel());
    Play(*flow, 4, true, 3);
    {
        auto fiber = BackToTheMap();
        // Twenty frames, a third of a second, is long enough for the flight to have begun and too
        // short for it to end, as the next two checks confirm.
        Fly(*fiber, 20);
        ASSERT_FALSE(fiber->IsTerminated());
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
        // Ends the fiber in mid-flight; giving input back and removing the stars must therefore
        // happen in its clean-up and not in its last steps.
        fiber->Terminate();
    }
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    Frames(2);
    EXPECT_EQ(StarsLeft(), 0u);

    stars->stars.clear();
    // The dot is still reported as found, so it is the zero position itself that stops the flight.
    dots.dot = Vector3{0.0f, 0.0f, 0.0f};
    // A won level with 2 stars, which would fly if the dot were anywhere else.
    Play(*flow, 6, true, 2);
    auto fiber = BackToTheMap();
    Fly(*fiber);
    EXPECT_TRUE(stars->stars.empty());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

}  // namespace
}  // namespace startour_flows_test
