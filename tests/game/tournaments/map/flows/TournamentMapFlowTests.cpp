// The tournament map flow on a real flow stack, full-screen manager and streamed map: what each
// return to the map refreshes, submits and opens, and the end sequence run once at a time.
#include "game/tournaments/map/flows/TournamentFlows.h"

#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/game/map/core/SagaCoreFakes.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/game/tournaments/map/flows/TournamentFlowsFakes.h"

namespace tournament_map_flow_test {

namespace T = VantrelModules::Tournament;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;

// A model whose start flow submits the stored score (and reports success unless told not to) and
// whose end flow waits until the test lets it go.
class MapTournament : public tournament_stubs::StubTournament {
public:
    int highestUnlockedLevel = 0;
    int lives = 5;
    bool refreshSucceeds = true;
    int startFlows = 0, endFlows = 0;
    // The test sets endReleased to let a waiting EndFlow finish; endRunning is set by EndFlow
    // itself and is what EndFlowInProgress reports.
    bool endReleased = false, endRunning = false;
    std::vector<int> submittedScores;

    int Lives() const override { return lives; }
    int GetHighestUnlockedLevel() const override { return highestUnlockedLevel; }
    int GetNextLevel(int dotId) const override { return dotId < 5 ? dotId + 1 : -1; }
    bool EndFlowInProgress() const override { return endRunning; }
    Fibers::Coroutine StartFlow(std::shared_ptr<T::IFlowProvider>, T::DidSucceed didSucceed) override {
        ++startFlows;
        // Moves the stored score into the submitted list, so one win is submitted once: the next
        // StartFlow finds nothing stored unless another level was won.
        if (unsubmitted) {
            submittedScores.push_back(unsubmitted->Score);
            unsubmitted.reset();
        }
        // Reports after the submission, so with refreshSucceeds false the stored score has still
        // been taken.
        didSucceed(refreshSucceeds);
        co_return;
    }
    Fibers::Coroutine EndFlow(std::shared_ptr<T::IFlowProvider>) override {
        ++endFlows;
        // Raised before the first yield, so the flow counts as in progress for the whole wait.
        // Each yield of nullptr gives up the step until the test sets endReleased.
        endRunning = true;
        while (!endReleased) co_yield nullptr;
        endRunning = false;
    }
};

// Hands back default-made coroutines, so a screen change adds no animation to wait for and the
// tests can work with small frame counts.
class InstantTransition : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { return {}; }
    Fibers::Coroutine TransitionIn() override { return {}; }
    void FullyOut() override {}
};

// Each core play flow wins or loses at once, as the test says.
class OutcomeFactory final : public LP::IPlayFlowFactory {
public:
    bool win = true;
    std::vector<int> played;
    std::shared_ptr<T::ITournament> tournament;
    std::shared_ptr<LP::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy&, std::shared_ptr<LP::IPlayFlowContext> context) override;
};


// The win flag is read when the core flow is created, so changing it later affects the next level
// and not the one in hand. A test can thus let the tapped level win and the one it opens lose.
std::shared_ptr<LP::ICorePlayFlow> OutcomeFactory::CreateCorePlayFlow(const levels::LevelProxy&, std::shared_ptr<LP::IPlayFlowContext> context) {
    // Records the dot only if the context is a tournament play flow; for another context or null
    // the cast gives null and nothing is listed.
    if (auto* flow = dynamic_cast<T::TournamentPlayFlow*>(context.get())) played.push_back(flow->DotIndexToPlay());
    auto core = std::make_shared<tournament_flows_test::ScriptedCorePlayFlow>();
    // The dot is listed first, so the scores count from 1001: the first level played after a clear
    // gives 1001, the second 1002, and a submitted score tells which play it came from.
    core->attempts.push_back(std::make_shared<tournament_flows_test::Attempt>(win, 1000 + static_cast<int>(played.size())));
    return core;
}

// Every test starts on a map that has already been entered: the constructor pushes the flow and
// runs its first refresh, so counts such as startFlows begin at 1.
class TournamentMapFlowTest : public saga_core_test::SagaCoreTest {
protected:
    TournamentMapFlowTest() {
        factory->tournament = tournament;
        const std::string panel = R"({"name": "ScrollPanel", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "UIScrollablePanel", "fields": {"scrollAxis": 1}},
            {"class": "MapStreamer"}]})";
        // Registered before the push, so the template is there when the flow enters the map. The
        // scroll panel with the streamer is nested as a child of the saga view.
        engine.RegisterTemplate("Map/TournamentMapSagaView", streamed_map_test::Parsed(R"({"name": "TournamentMapSagaView", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}}, {"class": "SagaMapView"}], "children": [)" + panel + "]}"));
        flow = std::make_shared<T::TournamentMapFlow>(account, levels::MapIdentifier("Tournament"), facade, factory, *screenManager, *flowStack,
                                                      tournament, tournament->cloud, nullptr);
        // The frames after the push let the first entry finish, so that its refresh isn't mistaken
        // for the one a later return makes.
        flowStack->Push(flow);
        Frames(30);
    }
    // The activity manager's state is process-wide and would otherwise reach the next test.
    ~TournamentMapFlowTest() override { VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun(); }

    // Thirty frames cover the tap, the scripted level that ends at once and the return to the map.
    void TapDot(int dot) {
        flow->StartFlowForDot(dot);
        Frames(30);
    }

    std::shared_ptr<tournament_stubs::StubAccount> account = std::make_shared<tournament_stubs::StubAccount>();
    std::shared_ptr<MapTournament> tournament = std::make_shared<MapTournament>();
    std::shared_ptr<OutcomeFactory> factory = std::make_shared<OutcomeFactory>();
    std::shared_ptr<screens::FullScreenManager> screenManager = std::make_shared<screens::FullScreenManager>(std::make_shared<InstantTransition>());
    std::shared_ptr<screens::FlowStack> flowStack = std::make_shared<screens::FlowStack>();
    // The flow is given the screen manager and the flow stack by reference. Declared last, this
    // handle is released before either of them is destroyed.
    std::shared_ptr<T::TournamentMapFlow> flow;
};

TEST_F(TournamentMapFlowTest, EachReturnSubmitsTheStoredScoreAndOpensTheDotThePlayedLevelNamed) {
    EXPECT_EQ(tournament->startFlows, 1) << "the first entry refreshes";
    const struct {
        const char* name;
        int dot;
        bool win;
        // The fake model doesn't unlock dots by itself, so each row states the highest dot after
        // the play. A loss reopens that dot: 3 opens again, while 0 opens nothing.
        int highestAfter;
        std::vector<int> played;  // the dots played from the tap on
    } cases[] = {
        {"winning dot 2 opens dot 3 by itself", 2, true, 3, {2, 3}},
        {"winning dot 5 opens nothing", 5, true, 5, {5}},
        {"losing on dot 0 opens nothing", 0, false, 0, {0}},
        {"losing on dot 3 opens dot 3 again", 3, false, 3, {3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory->played.clear();
        factory->win = c.win;
        tournament->highestUnlockedLevel = c.highestAfter;
        tournament->submittedScores.clear();
        // Only the tapped level is played here: the one it opens is lost at once.
        const int before = tournament->startFlows;
        flow->StartFlowForDot(c.dot);
        // Long enough for the tapped level's core flow to be created with the row's outcome; the
        // flag can then be turned to a loss for whatever opens next.
        Frames(3);
        factory->win = false;
        tournament->highestUnlockedLevel = c.highestAfter;
        Frames(60);
        ASSERT_GE(factory->played.size(), 1u);
        EXPECT_EQ(factory->played[0], c.dot);
        // Compares the first two dots and not the whole list, because a reopened loss names its
        // dot again. After winning dot 2, dot 3 is lost with 3 as the highest, so 3 may be listed
        // several times.
        if (c.played.size() > 1) {
            ASSERT_GE(factory->played.size(), 2u);
            EXPECT_EQ(factory->played[1], c.played[1]);
        } else {
            EXPECT_EQ(factory->played.size(), 1u) << "nothing opened by itself";
        }
        EXPECT_GT(tournament->startFlows, before) << "every return refreshes";
        EXPECT_EQ(tournament->submittedScores.empty(), !c.win) << "a won level's score is submitted at the return";
        // Let the chain of reopened losses stop.
        tournament->highestUnlockedLevel = 0;
        Frames(200);
    }
}

TEST_F(TournamentMapFlowTest, WithoutTournamentLivesATapShowsTheOutOfLivesViewInsteadOfTheLevel) {
    // The tap has to be stopped before the factory is asked for a core flow, so the list of played
    // dots stays empty.
    tournament->lives = 0;
    TapDot(1);
    EXPECT_TRUE(factory->played.empty());
}

TEST_F(TournamentMapFlowTest, AFailedRefreshLeavesTheMap) {
    // Set after the constructor's successful first refresh, so the failure arrives on the return
    // from the level and not on entering the map.
    tournament->refreshSucceeds = false;
    factory->win = true;
    TapDot(1);
    EXPECT_NE(flowStack->Top(), flow) << "the player is back where they came from";
}

TEST_F(TournamentMapFlowTest, TheRunningStandingsAreFetchedOnEveryReturn) {
    // Turned on after the map was entered, and the counter is read before the tap, so just the
    // updates made from the tap on can raise it.
    tournament->cloud->active = true;
    const int before = tournament->cloud->updates;
    factory->win = false;
    // Losing on dot 0 with 0 as the highest dot opens nothing, so a single return is enough to
    // observe.
    TapDot(0);
    EXPECT_GT(tournament->cloud->updates, before);
}

TEST_F(TournamentMapFlowTest, EndedEventsWhileTheEndSequenceRunsAreIgnored) {
    tournament->cloud->RaiseEnded();
    Frames(2);
    EXPECT_TRUE(flow->EndSequenceRunning());
    // EndFlow is still waiting for its release, so these two events arrive in mid-sequence. Were
    // they queued or run side by side, the count below would pass 1.
    tournament->cloud->RaiseEnded();
    tournament->cloud->RaiseEnded();
    Frames(2);
    EXPECT_EQ(tournament->endFlows, 1);
    // Lets EndFlow leave its wait; the sequence must then finish and report that it is no longer
    // running.
    tournament->endReleased = true;
    Frames(5);
    EXPECT_FALSE(flow->EndSequenceRunning());
    const int starts = tournament->startFlows;
    // One start comes from entering the map in the constructor, the other from the sequence that
    // follows the end flow.
    EXPECT_GE(starts, 2) << "the end sequence runs the post-play sequence";
    // Closed again so the second sequence also stops in EndFlow, where the count can be checked
    // while it waits.
    tournament->endReleased = false;
    tournament->cloud->RaiseEnded();
    Frames(2);
    EXPECT_EQ(tournament->endFlows, 2) << "a later end runs again";
}

}  // namespace tournament_map_flow_test
