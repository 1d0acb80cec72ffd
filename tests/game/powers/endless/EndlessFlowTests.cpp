// The endless attempt's flow from the level to the leaderboard, played on the core play flow over
// the scripted game, and the endless level database.
#include "tests/game/powers/EndlessFakes.h"

#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "tests/game/levels/LevelDataFakes.h"

#include "engine/scene/Engine.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/endless/EndlessChallengePlayFlow.h"
#include "tests/game/flow/PlayFlowFakes.h"

#include <gtest/gtest.h>

namespace board {
namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

using powers::EndlessChallengeLevelDatabase;
using powers::EndlessChallengePlayFlow;
using powers::EndlessChallengeSessionStats;
using powers::IEndlessChallengeAttemptStats;
using powers::IEndlessFlowViews;
using LevelPlaying::LevelEndState;
using LevelPlaying::PostLevelPlayedAction;

using testing::FakeEndlessHandler;

// An attempt's statistics with the endless board's side: the rows cleared and the checkpoints.
class EndlessAttemptStats final : public flow_test::FakeStats, public IEndlessChallengeAttemptStats {
public:
    // The overrides answer from public fields, so a test sets the numbers on the object after it
    // is made and the flow reads them through the two interfaces.
    int NumberOfRowsClearedByPlayer() const override { return rows; }
    // Hands out a reference to the live object, so a caller that needs the values later has to
    // copy them. The parameterised test below relies on this difference.
    const EndlessChallengeSessionStats& EndlessChallengeStats() const override { return stats; }
    int GoodMoves() const override { return goodMoves; }
    int rows = 0;
    int goodMoves = 0;
    EndlessChallengeSessionStats stats;
};

// Views that draw nothing and write down what they were asked to do. The log belongs to the
// fixture and is shared with the scripted game, which puts view calls and play events into one
// sequence.
class FakeFlowViews : public IEndlessFlowViews {
public:
    explicit FakeFlowViews(std::vector<std::string>& log) : log_(log) {}
    void FadeFrontFill(float target, float duration) override {
        // The casts cut off fractions: a fade to 1 over 0.5 seconds is logged as "fill 1 in 0". An
        // expected "in 0" therefore means less than a second, not necessarily an instant change.
        log_.push_back("fill " + std::to_string(static_cast<int>(target)) + " in " + std::to_string(static_cast<int>(duration)));
    }
    void ShowEndView(int rows) override { log_.push_back("end view " + std::to_string(rows)); }
    Fibers::Coroutine WaitForEndViewClosed() override {
        // Waits one step before reporting the close, so a flow that failed to wait for this
        // routine would show its later entries ahead of "end view closed".
        co_yield nullptr;
        log_.push_back("end view closed");
    }
    std::string Translate(const std::string& key) const override { return "<" + key + ">"; }
    // Keeps the routine without running it. The test can then check that the flow ended while the
    // submission was still pending, and run the submission when it chooses.
    void RunInBackground(Fibers::Coroutine routine) override { background.push_back(std::move(routine)); }
    std::vector<Fibers::Coroutine> background;

private:
    // A reference, so the log must outlive this object.
    std::vector<std::string>& log_;
};

// One parameter set: the rows the attempt reports, and whether the handler is deactivated, in
// which case no leaderboard entries are expected.
struct FlowCase {
    int rows;
    bool deactivate;
};

// The real core play flow over the scripted game, made through the real factory; the views
// write to the flow's log, so their order against the play shows.
class EndlessFlowFixture : public flow_test::PlayFlowTest {
protected:
    // The prefix gives the first session the id "s1", which the submission entries below spell
    // out.
    EndlessFlowFixture() { ids->prefix = "s"; }

    // Each call makes a fresh flow for index 0 of the endless map, held by a shared pointer
    // because the core flow hands the same object back as its context.
    std::shared_ptr<EndlessChallengePlayFlow> MakeFlow() {
        return std::make_shared<EndlessChallengePlayFlow>(handler, levels::LevelProxy(levels::MapIdentifier("EndlessChallenge"), std::vector<int>{0}),
                                                          *flowFactory, views);
    }
    // Runs a routine to its end on a manual fiber, a frame a step.
    void RunFrames(Fibers::Coroutine routine) {
        // In the manual bucket the fiber moves on only through the Step call below.
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        // The limit of 1000 frames turns a flow that hangs into a failed check instead of an
        // endless loop.
        for (int frames = 0; !fiber.IsTerminated() && frames < 1000; ++frames) {
            // The frame advances before the step, so the routine resumes with the new frame's
            // time.
            environment.NextFrame();
            fiber.Step();
        }
        // A fatal check in a helper leaves only the helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(fiber.IsTerminated()) << "the flow did not end";
    }
    // The play (the game's play and the flow's end) among the views' entries.
    std::vector<std::string> PlayAndViews() const {
        std::vector<std::string> seen;
        // Keeps the order of the log and drops every other entry. The two play events are renamed,
        // while the view entries pass unchanged. They are matched by prefix, so "end view 37" and
        // "end view closed" both get through.
        for (const std::string& entry : log) {
            if (entry == "Play")
                seen.push_back("play");
            else if (entry == "FlowEnded")
                seen.push_back("play ended");
            else if (entry.rfind("fill ", 0) == 0 || entry.rfind("end view", 0) == 0)
                seen.push_back(entry);
        }
        return seen;
    }

    FakeEndlessHandler handler;
    // The log is a member of the base class, so it already exists when the views take their
    // reference to it.
    FakeFlowViews views{log};
};

// Adds the parameter to the plain fixture, which stays usable for the tests that take none.
class EndlessPlayFlowTest : public EndlessFlowFixture, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(EndlessPlayFlowTest, ReportsTheRowsThenSubmitsInTheBackgroundAndShowsTheLeaderboard) {
    handler.deactivate = GetParam().deactivate;
    std::shared_ptr<EndlessAttemptStats> attempt;
    // The game calls this when it needs statistics for an attempt, so the outer pointer stays null
    // until the flow runs. Keeping it lets the test change the statistics after the flow has
    // ended.
    game->newStats = [&] {
        attempt = std::make_shared<EndlessAttemptStats>();
        attempt->rows = GetParam().rows;
        attempt->goodMoves = 4;
        // One checkpoint is reached before the flow ends, which is the count the submission must
        // carry.
        attempt->stats.ReachedNewCheckPoint();
        return attempt;
    };
    game->attempts = {flow_test::Ends(LevelEndState::Failed)};
    const auto flow = MakeFlow();

    RunFrames(flow->Run());
    const std::string rows = std::to_string(GetParam().rows);
    // The fill covers the screen before the end view appears and is lifted before the view closes.
    // The core flow ends last, so the end view is part of the play and not something shown after
    // it.
    EXPECT_EQ(PlayAndViews(), (std::vector<std::string>{"play", "fill 1 in 0", "end view " + rows, "fill 0 in 0", "end view closed", "play ended"}));
    EXPECT_EQ(flow->numRowsClearedByPlayer(), GetParam().rows);
    // The row count is reported in each case. With {12, true} it is the sole entry, "highest 12";
    // otherwise the leaderboard is opened and waited for. No "submit" entry may be here yet, since
    // that routine has not been run.
    std::vector<std::string> handlerLog{"highest " + rows};
    if (!GetParam().deactivate) handlerLog.insert(handlerLog.end(), {"leaderboard", "leaderboard closed"});
    EXPECT_EQ(handler.log, handlerLog);

    // The submission was started, not waited for, and carries a copy of the statistics.
    ASSERT_EQ(views.background.size(), 1u);
    // Stops the test before the pointer is used if the game never asked for statistics.
    ASSERT_NE(attempt, nullptr);
    // Raises the live count to two after the flow is over. The entry below must still say
    // "checkpoints 1", which it could not do if the submission read the live object.
    attempt->stats.ReachedNewCheckPoint();
    testing::RunToEnd(std::move(views.background[0]));
    EXPECT_EQ(handler.log.back(), "submit s1 " + rows + " checkpoints 1 good moves 4");
}

INSTANTIATE_TEST_SUITE_P(Attempts, EndlessPlayFlowTest,
                         ::testing::Values(FlowCase{0, false}, FlowCase{37, false}, FlowCase{12, true}));

// One session whatever the end: no retry, and a completed attempt's victory screen leaves Exit;
// the endless flow is the core flow's context and its end view follows the module's own
// level-ended listeners; a life is charged as for a normal level.
TEST_F(EndlessFlowFixture, PlaysOneSessionOnTheCorePlayFlow) {
    struct Case {
        LevelEndState end;
        int moves;
        int livesCharged;
    };
    // A failed attempt with three moves costs one life. A completed one costs none, and neither
    // does one abandoned with no moves made.
    for (const Case& c : {Case{LevelEndState::Failed, 3, 1}, Case{LevelEndState::Completed, 3, 0}, Case{LevelEndState::Abandoned, 0, 0}}) {
        SCOPED_TRACE(flow_test::Name(c.end));
        // The cases share one fixture, so the records of the previous pass have to go. Without
        // this, the second pass would count two "SessionStarted" entries.
        log.clear();
        handler.log.clear();
        views.background.clear();
        lives->tags.clear();
        game->attempts = {flow_test::Ends(c.end, c.moves)};
        std::shared_ptr<LevelPlaying::ICorePlayFlow> core;
        // Subscribed before the flow is made and run, so the creation event cannot be missed. The
        // handler writes to a variable of this pass.
        const engine::Subscription seen =
            events->PlayFlowCreated().Subscribe([&](const std::shared_ptr<LevelPlaying::ICorePlayFlow>& f) { core = f; });
        const auto flow = MakeFlow();

        RunFrames(flow->Run());
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->PlayFlowContext(), flow);
        EXPECT_EQ(core->FinalPostLevelAction(), PostLevelPlayedAction::Exit);
        ASSERT_NE(core->FinalLevelAttempt(), nullptr);
        EXPECT_EQ(core->FinalLevelAttempt()->FinalEndState(), c.end);
        EXPECT_EQ(Count("SessionStarted"), 1);
        EXPECT_EQ(Count("Victory"), 0);
        EXPECT_EQ(static_cast<int>(lives->tags.size()), c.livesCharged);
        const auto ended = std::find(log.begin(), log.end(), std::string("LevelEnded ") + flow_test::Name(c.end));
        const auto endView = std::find(log.begin(), log.end(), "end view 0");
        // A missing "LevelEnded" entry gives the end of the log, which is not less than anything,
        // so this check fails. A missing end view would let it pass, and the next check covers
        // that case.
        EXPECT_LT(ended - log.begin(), endView - log.begin());
        EXPECT_NE(endView, log.end());
        EXPECT_EQ(views.background.size(), 1u);
    }
}

// Statistics without the endless side (or none) read as nothing cleared, and the submission
// still goes out with empty statistics under the session's id.
TEST_F(EndlessFlowFixture, AnAttemptWithoutEndlessStatisticsClearedNothing) {
    // Keeps the leaderboard entries out, leaving just the reported rows and the submission in the
    // handler's log.
    handler.deactivate = true;
    game->attempts = {flow_test::Ends(LevelEndState::Failed, 2)};
    const auto flow = MakeFlow();
    RunFrames(flow->Run());
    EXPECT_EQ(flow->numRowsClearedByPlayer(), 0);
    ASSERT_EQ(views.background.size(), 1u);
    testing::RunToEnd(std::move(views.background[0]));
    EXPECT_EQ(handler.log, (std::vector<std::string>{"highest 0", "submit s1 0 checkpoints 0 good moves 0"}));
}

using EndlessPlayFlowContext = EndlessFlowFixture;

TEST_F(EndlessPlayFlowContext, AnswersAsAnAttemptWithoutRetries) {
    const auto flow = MakeFlow();
    EXPECT_TRUE(flow->ConsumesNormalLives());
    EXPECT_FALSE(flow->AllowRetries());
    EXPECT_FALSE(flow->SkipLevelStartView());
    EXPECT_TRUE(flow->HasEnoughLivesForPlay());
    EXPECT_EQ(flow->GetLevelDescriptionForEndUser(), "<Endless Level>");
    // Starts as Retry so that a routine which wrote Exit, or another action, would show. The value
    // has to come out as it went in, even though this flow allows no retries.
    Fibers::EnumeratorResult<PostLevelPlayedAction> chosen(PostLevelPlayedAction::Retry);
    testing::RunToEnd(flow->ShowVictoryScreenAndChooseAction(nullptr, chosen));
    EXPECT_EQ(chosen, PostLevelPlayedAction::Retry);
    EXPECT_TRUE(flow->AlternateLevelStartViewPrefab.empty());
}

// The endless database with completion records, to show how the farthest levels are counted.
class EndlessWithRecords : public EndlessChallengeLevelDatabase {
public:
    // Makes one stub per record, so the database has as many levels as completions were given. The
    // size is read from the member because the parameter has already been moved from.
    explicit EndlessWithRecords(std::vector<bool> completed) : completed_(std::move(completed)) {
        levelStubs.resize(completed_.size());
    }
    // Builds a new record on each call, so a change to one does not last. An index beyond the
    // given completions throws from at().
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy& proxy) override {
        auto record = std::make_shared<levels::LevelAccomplishment>();
        // Completion is expressed through points: 100 counts as completed and 0 as not.
        record->points = completed_.at(static_cast<std::size_t>(proxy.Index())) ? 100 : 0;
        return record;
    }

private:
    std::vector<bool> completed_;
};

TEST(EndlessLevelDatabase, CountsTheFarthestLevelsFromCompletions) {
    struct Case {
        std::vector<bool> completed;
        int farthestComplete, farthestUnlocked;
    };
    // Counting stops at the first level that is not completed: {false, true} gives -1 although the
    // second level has points. The unlocked level is the one after the farthest completed, held at
    // the last index, so three completions out of three give 2 and not 3.
    for (const Case& c : std::vector<Case>{{{false, false, false}, -1, 0},
                                           {{true, true, false}, 1, 2},
                                           {{true, true, true}, 2, 2},
                                           {{true}, 0, 0},
                                           {{false, true}, -1, 0}}) {
        EndlessWithRecords db(c.completed);
        EXPECT_EQ(db.FarthestCompleteLevelID(), c.farthestComplete) << c.completed.size();
        EXPECT_EQ(db.FarthestUnlockedLevelID(), c.farthestUnlocked) << c.completed.size();
    }
}

TEST(EndlessLevelDatabase, KeepsNoProgressOfItsOwn) {
    EndlessChallengeLevelDatabase db;
    db.levelStubs.resize(2);
    const levels::LevelProxy level = db.GetLevel(1);
    EXPECT_EQ(level.MapId(), levels::MapIdentifier("EndlessChallenge"));
    EXPECT_EQ(level.IndexPath(), std::vector<int>{1});
    // Both levels give the same key and the same human number, so neither value can tell one
    // endless level from another. Index 1 reads as number 1, not 2.
    for (const levels::LevelProxy& l : {db.GetLevel(0), level}) {
        EXPECT_EQ(db.GetPersistedKey(l), "DummyEntryEndlessChallenge");
        EXPECT_EQ(db.GetHumanNumber(l), 1);
        EXPECT_EQ(db.GetLevelData(true, l), nullptr);
    }
    // No record, so nothing is completed.
    EXPECT_EQ(db.FarthestCompleteLevelID(), -1);
    EXPECT_EQ(db.FarthestUnlockedLevelID(), 0);
    EXPECT_EQ(db.GetAnalyticsDescriptor(), "endless");
    EXPECT_EQ(db.GetMapAndLevelsIdentifier(), levels::MapIdentifier("EndlessChallenge"));
    EXPECT_TRUE(levels::IsLevelDatabaseOfClass(db, "EndlessChallengeLevelDatabase"));
    EXPECT_FALSE(levels::IsLevelDatabaseOfClass(db, "MainLevelDatabase"));
}

TEST(EndlessLevelDatabase, GateProgressIsATenthBehindAGate) {
    levels::testing::LevelDataRun run;
    auto db = std::make_shared<EndlessChallengeLevelDatabase>();
    db->levelStubs = {levels::testing::GateStub(0), levels::testing::LevelEntryStub("Assets/Bundle/a.asset", 1)};
    // The stubs are assigned by hand, so their indices are set to match their positions.
    for (std::size_t i = 0; i < db->levelStubs.size(); ++i) db->levelStubs[i].index = static_cast<int>(i);
    // The proxies below carry just a map identifier and a path, so the database is registered
    // under that identifier for them to be resolved.
    run.collection->databases[db->GetMapAndLevelsIdentifier()] = db;
    const levels::MapIdentifier map("EndlessChallenge");
    struct Case {
        std::vector<int> path;
        double progress;
    };
    // The stub at 0 is a gate and the one at 1 is a plain level. Only a path that goes on past the
    // gate, {0, 0}, gives 0.1. {1, 0} starts at a level, and {0} names the gate itself, so both
    // give 0.
    for (const Case& c : {Case{{0, 0}, 0.1}, Case{{1, 0}, 0.0}, Case{{1}, 0.0}, Case{{0}, 0.0}}) {
        EXPECT_DOUBLE_EQ(db->GetGateProgress(levels::LevelProxy(map, c.path)), c.progress) << c.path.size() << " " << c.path[0];
    }
}

TEST(EndlessLevelDatabase, TheShippedMapIsOfThisClassAndLoadsTheEndlessLevel) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    levels::LevelDatabaseClassRegistry classes;
    // Both registrations come before Build, which takes the registry over by move.
    powers::RegisterEndlessChallengeLevelDatabase(classes);
    levels::RegisterStandInLevelDatabases(classes);
    const auto system = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
    const auto db = system->levelDatabaseCollection->GetLevelDatabase<EndlessChallengeLevelDatabase>(
        levels::MapIdentifier("EndlessChallenge"));
    // The checks below use the pointer, so the test ends here if the shipped map is not found as
    // this class.
    ASSERT_NE(db, nullptr);
    const levels::LevelProxy level = db->GetLevel(0);
    EXPECT_EQ(level.LevelAssetName(), "endless-01");
    EXPECT_EQ(levels::KindOf(dynamic_cast<const levels::LevelAssetBase*>(level.LevelAsset().get())), levels::LevelKind::Endless);
    EXPECT_EQ(level.HumanNumber(), 1);
    EXPECT_FALSE(level.IsCompleted());
    EXPECT_TRUE(powers::IsEndlessChallengeLevel(level));
    EXPECT_FALSE(powers::IsEndlessChallengeLevel(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0})));
    levels::ResetLevelData();
}

}  // namespace
}  // namespace board
