// The main level flow and the gate flow through the real play flow with a scripted game, and the
// victory presentation that follows a level or a gate.
#include "game/map/core/LevelVictory.h"
#include "game/map/core/MainLevelFlows.h"
#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/game/map/core/MainRoadFakes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace main_road_test {
namespace {

using VantrelModules::PuzzleGame::Gates::GateConfig;
using VantrelModules::PuzzleGame::Gates::GateRewardsInfo;

// Gives each attempt the same score that is not zero, so it can be recognised in the saved level
// and in the submitted scores.
class ScoredStats : public flow_test::FakeStats {
public:
    std::int32_t Score() const override { return 1234; }
};

// Both helpers compare whole entries, so the text has to match exactly, numbers included.
bool Contains(const Log& log, const std::string& entry) { return std::find(log.begin(), log.end(), entry) != log.end(); }
int CountOf(const Log& log, const std::string& entry) { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

class MainLevelFlowTest : public flow_test::PlayFlowTest {
protected:
    // The members below are already built when this body runs, which is why it can fill the
    // leaderboards.
    MainLevelFlowTest() {
        game->newStats = [] { return std::make_shared<ScoredStats>(); };
        // A cached score of 10 on leaderboard 3, the one of the default dot, is what the first
        // attempt is compared with.
        leaderboards->cached = {Score(3, 10)};
    }
    static Vantrel::CloudScore Score(int leaderboard, int value) {
        Vantrel::CloudScore score;
        score.Leaderboard = leaderboard;
        score.Score = value;
        return score;
    }
    // Each call makes a new flow, but all of them share the fixture's progression, leaderboards
    // and victory, so what one flow records is still there for the next.
    std::shared_ptr<MainLevelFlow> MakeFlow(int dot = 3) {
        return std::make_shared<MainLevelFlow>(flowFactory, levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{dot}),
                                               progression, leaderboards, victory);
    }
    // Runs a runnable on a manual fiber to its end; gives the frames it took.
    int RunToEnd(std::shared_ptr<Fibers::IFiberRunnable> runnable, int maxFrames = 1000) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(runnable));
        int frames = 0;
        // The frame limit turns a flow that never ends into a failed expectation instead of a
        // hanging test.
        while (!fiber.IsTerminated() && frames < maxFrames) {
            ++frames;
            // The frame moves on before the fiber is stepped, so what the flow waits for can
            // advance between two steps.
            environment.NextFrame();
            fiber.Step();
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "did not end";
        return frames;
    }

    // The order of these members matters: the recorder is built from the leaderboards, and the
    // victory from the leaderboards, recorder, login and views, so each has to be declared after
    // what it uses.
    std::shared_ptr<RecordingProgression> progression = std::make_shared<RecordingProgression>(&log);
    std::shared_ptr<saga_core_test::RecordingLeaderboards> leaderboards = std::make_shared<saga_core_test::RecordingLeaderboards>();
    std::shared_ptr<ScriptedVictoryViews> views = std::make_shared<ScriptedVictoryViews>(&log);
    std::shared_ptr<FixedLogin> login = std::make_shared<FixedLogin>();
    board::LevelImprovementConfig improvement;
    std::shared_ptr<MainLeaderBoardScoresRecorder> recorder = std::make_shared<MainLeaderBoardScoresRecorder>(*events, leaderboards);
    // The settings are passed as a function that reads the member, so a test can change them after
    // the victory has been built.
    std::shared_ptr<MainLevelVictory> victory =
        std::make_shared<MainLevelVictory>(leaderboards, recorder, login, views, [this] { return improvement; });
};

TEST_F(MainLevelFlowTest, ACompletedLevelThenRetryIsSavedAndSubmittedEachTimeAndOnlyTheFinalActionCounts) {
    // One result is used for each showing of the result view: the first attempt is retried and the
    // second goes on.
    views->results = {PostLevelPlayedAction::Retry, PostLevelPlayedAction::NextLevel};
    auto mainFlow = MakeFlow(3);
    RunToEnd(mainFlow);

    EXPECT_EQ(CountOf(log, "SaveLevel 3 1234"), 2);
    // The retry earns the same score again, and it is submitted again, not dropped as a duplicate.
    EXPECT_EQ(leaderboards->submitted, (std::vector<std::pair<int, int>>{{1234, 3}, {1234, 3}}));
    EXPECT_EQ(Count("SessionStarted"), 2) << "Retry plays another session inside the same play flow";
    EXPECT_EQ(Count("FlowEnded"), 1);
    // Level 3 plus one, from the final "next level". Had the earlier Retry counted, it would have
    // been 3.
    EXPECT_EQ(mainFlow->NextDotIndexToOpen(), 4);
}

TEST_F(MainLevelFlowTest, AFailedLevelSavesNothingAndACancelledRetryOpensNoDot) {
    game->attempts = {flow_test::Ends(LevelPlaying::LevelEndState::Failed)};
    // The first press starts the level that fails; the second answers the start view that comes
    // back after it.
    controllers->presses = {"Play", "Dismiss"};
    auto mainFlow = MakeFlow(3);
    RunToEnd(mainFlow);

    // Matches by prefix, so a save of any level with any score would be caught.
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& e) { return e.rfind("SaveLevel", 0) == 0; }));
    EXPECT_TRUE(leaderboards->submitted.empty());
    EXPECT_EQ(Count("StartView"), 2) << "retries are allowed: the start view shows again";
    // -1 stands for no dot to open, the same answer that leaving by Exit gives.
    EXPECT_EQ(mainFlow->NextDotIndexToOpen(), -1);
}

TEST_F(MainLevelFlowTest, ContextAnswersAndTheNextLevelForEachAction) {
    auto mainFlow = MakeFlow(7);
    EXPECT_TRUE(mainFlow->ConsumesNormalLives());
    EXPECT_TRUE(mainFlow->AllowRetries());
    EXPECT_FALSE(mainFlow->SkipLevelStartView());
    EXPECT_EQ(mainFlow->GetLevelDescriptionForEndUser(), "Level " + mainFlow->Level().DisplayName());

    // From level 7, going on gives 7 + 1 = 8, a retry stays at 7, and leaving gives -1, an index
    // that names no level.
    const struct {
        PostLevelPlayedAction action;
        int index;
    } cases[] = {{PostLevelPlayedAction::NextLevel, 8}, {PostLevelPlayedAction::Retry, 7}, {PostLevelPlayedAction::Exit, -1}};
    for (const auto& c : cases) EXPECT_EQ(GetLevelToPlayNext(mainFlow->Level(), c.action).Index(), c.index) << LevelPlaying::ToString(c.action);
}

// The expected entry names a level and then a second number. Without a result on level 3, the
// second number is the int passed to the cheat, or 3 if nothing or another type is passed. With 50
// points already there, the level is 3 - 1 = 2, and the 1 passed in is not used.
TEST_F(MainLevelFlowTest, CheatCompleteLevelCompletesALevelWithoutResultAndRemovesFromOneWithAResult) {
    const struct {
        int existingPoints;
        std::any data;
        std::string expected;
    } cases[] = {
        {0, std::any(), "CompleteLevels 3 3 notify"},
        {0, std::any(2), "CompleteLevels 3 2 notify"},
        {0, std::any(std::string("two")), "CompleteLevels 3 3 notify"},
        {50, std::any(1), "CompleteLevels 2 3 notify"},
    };
    for (const auto& c : cases) {
        log.clear();
        // Points left by an earlier case would send the next one down the other branch, so the
        // stored level data is cleared along with the log.
        progression->data.clear();
        auto mainFlow = MakeFlow(3);
        // Existing points are what the cheat decides by, so they have to be in place before it is
        // called.
        if (c.existingPoints > 0) progression->GetLevelData(true, mainFlow->Level())->SetPoints(c.existingPoints);
        mainFlow->CheatCompleteLevel(mainFlow->Level(), c.data);
        EXPECT_EQ(log, (Log{c.expected, "SaveProgression"})) << c.expected;
    }
}

TEST_F(MainLevelFlowTest, LoggedInWithLeaderboardFadesRefreshesComparesWithTheScoresOfEachAttemptsStart) {
    improvement.Leaderboard = true;
    // Each attempt uses up one refresh. The first starts from the cached 10 and refreshes to 20;
    // the second starts from that 20, so its view says "old 20", and the 30 arrives only after it.
    leaderboards->refreshes = {{Score(3, 20)}, {Score(3, 30)}};
    views->results = {PostLevelPlayedAction::Retry, PostLevelPlayedAction::Exit};
    auto mainFlow = MakeFlow(3);
    RunToEnd(mainFlow);

    Log shown;
    // Saves and other entries share this log; only the steps of the presentation are kept, in
    // their order.
    for (const auto& e : log)
        if (e.rfind("Fade", 0) == 0 || e.rfind("Leaderboard", 0) == 0 || e == "ResultView") shown.push_back(e);
    EXPECT_EQ(shown, (Log{"Fade 0.2", "Leaderboard 3 old 10", "ResultView", "Fade 0.2", "Leaderboard 3 old 20", "ResultView"}));
    EXPECT_EQ(leaderboards->refreshed, (std::vector<int>{3, 3}));
    EXPECT_EQ(mainFlow->NextDotIndexToOpen(), -1) << "the result view's closing result is the action";
}

TEST_F(MainLevelFlowTest, TheLeaderboardStepAndTheResultViewFollowTheSettings) {
    // The leaderboard step needs both the setting and a login. The result view is left out only if
    // skipping to the map is both allowed and asked for, and the action is then NextLevel. The
    // last row has no game play view: nothing is shown at all, and the action is NextLevel again.
    const struct {
        bool leaderboard, loggedIn, skipToMap, askedToSkip, gamePlay;
        Log shown;
        PostLevelPlayedAction action;
    } cases[] = {
        {true, false, false, false, true, {"ResultView"}, PostLevelPlayedAction::Exit},
        {false, true, false, false, true, {"ResultView"}, PostLevelPlayedAction::Exit},
        {true, true, true, true, true, {"Fade 0.2", "Leaderboard 3 old"}, PostLevelPlayedAction::NextLevel},
        {false, true, true, false, true, {"ResultView"}, PostLevelPlayedAction::Exit},
        {false, true, false, true, true, {"ResultView"}, PostLevelPlayedAction::Exit},
        {true, true, false, false, false, {}, PostLevelPlayedAction::NextLevel},
    };
    for (const auto& c : cases) {
        // The fixture is shared by all rows, so each setting is written again in each pass and
        // nothing carries over.
        log.clear();
        improvement.Leaderboard = c.leaderboard;
        improvement.TapToSkip.SkipToMap = c.skipToMap;
        login->loggedIn = c.loggedIn;
        views->askedToSkip = c.askedToSkip;
        views->gamePlay = c.gamePlay;
        views->results = {PostLevelPlayedAction::Exit};
        // The victory is called directly with a finished attempt and no play flow ran before it,
        // so no scores were taken at a start. That is why the third row expects "old" with no
        // number after it.
        auto attempt = std::make_shared<FinishedAttempt>(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{3}));
        // Starts as Retry, which no row expects, so each expected action must have been written by
        // the victory.
        EnumeratorResult<PostLevelPlayedAction> action(PostLevelPlayedAction::Retry);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(victory->ShowVictory(attempt, action));
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) fiber.Step();
        EXPECT_EQ(log, c.shown) << c.leaderboard << c.loggedIn << c.skipToMap << c.askedToSkip << c.gamePlay;
        EXPECT_EQ(action.value(), c.action) << c.leaderboard << c.loggedIn << c.skipToMap << c.askedToSkip << c.gamePlay;
    }
}

TEST(GateRewards, ByPositionThenTheCycleAndTenCoinsWithoutGateRewards) {
    // The number 99 in each entry matches no gate asked for here, so the entries can only be found
    // by their position in the list.
    auto info = [](const std::string& item) { return GateRewardsInfo{99, {game::ItemAmount{item, 1}}}; };
    GateConfig config;
    config.GateRewards = {info("g0"), info("g1")};
    config.RewardsCycle = {info("c0"), info("c1"), info("c2")};
    // The two listed gates come first, then the cycle, counted from its own start: gate 2 gives (2
    // - 2) % 3 = 0, so c0, and gate 5 gives (5 - 2) % 3 = 0, so c0 again.
    const std::pair<int, std::string> cases[] = {{0, "g0"}, {1, "g1"}, {2, "c0"}, {3, "c1"}, {4, "c2"}, {5, "c0"}};
    for (const auto& [gate, item] : cases) EXPECT_EQ(ChooseGateRewards(config, gate).at(0).ItemId, item) << gate;

    GateConfig noGateRewards;
    noGateRewards.RewardsCycle = config.RewardsCycle;
    // An empty list of gate rewards goes straight to the ten coins, even though a cycle is
    // configured.
    EXPECT_EQ(ChooseGateRewards(noGateRewards, 4), (std::vector<game::ItemAmount>{{"Coin", 10}}));

    GateConfig noCycle;
    noCycle.GateRewards = config.GateRewards;
    EXPECT_TRUE(ChooseGateRewards(noCycle, 2).empty()) << "past the list with an empty cycle: no entry, no modulo by zero";
}

class GateFlowTest : public MainLevelFlowTest {
protected:
    // Takes the flow from the factory and casts it to the concrete type; a factory that made
    // something else would give null here. The flow is used after the local factory is gone.
    std::shared_ptr<GateFlow> MakeGateFlow() {
        // The gate settings are read through a function as well, so they may be filled in before
        // or after the flow is made.
        MainLevelsFlowFactory factory(flowFactory, progression, leaderboards, gates, gateVictory, victory, [this] { return gateConfig; });
        return std::dynamic_pointer_cast<GateFlow>(factory.CreateGateFlow());
    }
    std::shared_ptr<OpeningGateManager> gates = std::make_shared<OpeningGateManager>(&log);
    std::shared_ptr<RecordingGiftPresenter> gifts = std::make_shared<RecordingGiftPresenter>(&log);
    // Has to follow the gift presenter it is built from. The views come from the base fixture and
    // are the ones the level victory uses.
    std::shared_ptr<GateVictory> gateVictory = std::make_shared<GateVictory>(views, gifts);
    GateConfig gateConfig;
};

TEST_F(GateFlowTest, OpensTheGateGrantsAndShowsItsRewardsAndNamesTheLevelBehindIt) {
    gateConfig.GateRewards = {GateRewardsInfo{0, {game::ItemAmount{"Coin", 50}, game::ItemAmount{"Bomb", 1}}}};
    auto gateFlow = MakeGateFlow();
    ASSERT_TRUE(gateFlow);
    RunToEnd(gateFlow);
    // The progression is saved between opening the gate and giving the gift, and both rewards go
    // into a single gift.
    EXPECT_EQ(log, (Log{"UnlockGate", "SaveProgression",
                        "Gift Gate Rewards! | Where there is a way, there are countless paws-ibilities | tap Bronze '' 50 Coin 1 Bomb",
                        "GiftOpened"}));
    EXPECT_EQ(gateFlow->NextDotIndexToOpen(), 6);
}

TEST_F(GateFlowTest, AGateWithoutARewardEntryOpensWithNothingGrantedOrShown) {
    gateConfig.GateRewards = {GateRewardsInfo{0, {game::ItemAmount{"Coin", 50}}}};
    // One reward is listed and the cycle is empty, so gate 3 lies past the list and gets no entry.
    // This is not the ten coin case, which needs an empty list.
    gates->gateIndex = 3;
    auto gateFlow = MakeGateFlow();
    RunToEnd(gateFlow);
    EXPECT_EQ(log, (Log{"UnlockGate", "SaveProgression"}));
    EXPECT_TRUE(gifts->inventory.empty());
    // Having nothing to give does not stop the flow from naming the level behind the gate.
    EXPECT_EQ(gateFlow->NextDotIndexToOpen(), 6);
}

TEST_F(GateFlowTest, TheGateAndItsRewardsAreDoneInTheFirstStepSoARunEndedThereLosesNothing) {
    // No gate settings are filled in, so the reward expected below is the default of ten coins.
    auto gateFlow = MakeGateFlow();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // The cast makes plain that the flow is started as a runnable, since a fiber can also be
    // started from a coroutine.
    fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(gateFlow));
    // End the run in the very step that opened the gate.
    for (int i = 0; i < 5 && !Contains(log, "UnlockGate"); ++i) fiber.Step();
    ASSERT_TRUE(Contains(log, "UnlockGate"));
    // From here the flow gets no further step, so whatever the checks below find was done by the
    // step that opened the gate.
    fiber.Terminate();
    EXPECT_TRUE(gates->CurrentGateComplete());
    EXPECT_EQ(gifts->inventory, (std::map<std::string, int>{{"Coin", 10}}));
    // The player never got to open the gift, yet the coins are in the inventory: granting does not
    // wait for the presentation.
    EXPECT_FALSE(Contains(log, "GiftOpened"));
}

TEST_F(GateFlowTest, AWonGateLevelAddsTheOwnKeyAndTheVictoryTextFollowsTheGate) {
    auto gateFlow = MakeGateFlow();
    EXPECT_EQ(gateFlow->GetLevelDescriptionForEndUser(), "Gate Level");
    // A path of two indexes, unlike the single index of a level on the road.
    auto attempt = std::make_shared<FinishedAttempt>(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{5, 0}));
    gateFlow->LevelPlayed(*attempt);
    EXPECT_EQ(log, (Log{"AddKey ''", "ResetTimer", "SaveProgression"}));

    // With two keys the text speaks of an earned key; with three the gate counts as unlocked and
    // the text says so.
    const std::pair<int, std::string> cases[] = {{2, "MessageBox Victory | You earned a gate key! | Continue"},
                                                 {3, "MessageBox Gate Unlocked! | You have unlocked the gate! | Continue"}};
    for (const auto& [keys, box] : cases) {
        log.clear();
        gates->keys = keys;
        // The expected value is the one set here, because this screen must leave the choice of
        // action alone.
        EnumeratorResult<PostLevelPlayedAction> action(PostLevelPlayedAction::Retry);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(gateFlow->ShowVictoryScreenAndChooseAction(attempt, action));
        for (int i = 0; i < 5 && !fiber.IsTerminated(); ++i) fiber.Step();
        EXPECT_EQ(log, (Log{"GateVictoryBackground", box}));
        EXPECT_EQ(action.value(), PostLevelPlayedAction::Retry) << "the action is left as it was";
    }
}

TEST_F(MainLevelFlowTest, TheStoryDotQueuesTheStoryFlowOfLevelZeroAndOpensDotOne) {
    auto stories = std::make_shared<RecordingStoryFlows>();
    // This flow plays no level of its own: it asks for the story of level 0 and puts it in the
    // queue.
    auto story = std::make_shared<StoryFromMapFlow>(progression, stories);
    RunToEnd(story);
    EXPECT_EQ(stories->created, (std::vector<int>{0}));
    EXPECT_EQ(stories->queued.size(), 1u);
    // The story comes before the first level, so the dot to open is a fixed 1 and does not come
    // from a result.
    EXPECT_EQ(story->NextDotIndexToOpen(), 1);
}

TEST_F(MainLevelFlowTest, TheClientBuilderMakesTheVictoriesTheRecorderAndTheStoryProvider) {
    SagaCoreClientSystemBuilder::Services services;
    services.leaderboards = leaderboards;
    // A plain pointer, unlike the shared services around it: the events stay owned by the fixture,
    // which has to outlive what the builder makes.
    services.playFlowEvents = events.get();
    services.account = login;
    services.mainProgression = progression;
    auto stories = std::make_shared<RecordingStoryFlows>();
    services.flowFactory = stories;
    services.views = views;
    services.gifts = std::make_shared<RecordingGiftPresenter>(&log);
    const SagaCoreClientSystem system = SagaCoreClientSystemBuilder(services).Build();
    ASSERT_TRUE(system.gateVictory && system.mainLevelVictory && system.storyIntroProvider && system.scoresRecorder);

    auto story = system.storyIntroProvider->CreateStoryFlow();
    RunToEnd(story);
    EXPECT_EQ(stories->created, (std::vector<int>{0}));
    // The provider's return type does not offer the next dot, so the flow is cast to the interface
    // that does.
    EXPECT_EQ(std::dynamic_pointer_cast<INextMapDot>(story)->NextDotIndexToOpen(), 1);

    // The builder refuses to work without the play flow events, which the recorder needs, and it
    // does so while building, not at the first level played.
    services.playFlowEvents = nullptr;
    EXPECT_THROW(SagaCoreClientSystemBuilder(services).Build(), std::logic_error);
}

}  // namespace
}  // namespace main_road_test
