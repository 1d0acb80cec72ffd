// The endless attempt's flow from the level to the leaderboard, and the endless level database.
#include "tests/game/powers/EndlessFakes.h"

#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "tests/game/levels/LevelDataFakes.h"

#include "engine/scene/Engine.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/endless/EndlessChallengePlayFlow.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using powers::EndlessChallengeLevelDatabase;
using powers::EndlessChallengePlayFlow;
using powers::EndlessChallengeSessionStats;
using powers::ICorePlayFlow;
using powers::IEndlessFlowViews;
using powers::ILevelAttempt;
using powers::IPlayFlowContext;
using powers::IPlayFlowFactory;
using powers::LevelEndedHook;

using testing::FakeEndlessHandler;

class FakeAttempt : public ILevelAttempt {
public:
    int NumberOfRowsClearedByPlayer() override { return rows; }
    std::string LevelSessionId() override { return "s1"; }
    const EndlessChallengeSessionStats& EndlessChallengeStats() override { return stats; }
    int rows = 0;
    EndlessChallengeSessionStats stats;
};

// Plays the level by calling the hooks with the attempt.
class FakeCorePlayFlow : public ICorePlayFlow {
public:
    FakeCorePlayFlow(FakeAttempt& attempt, std::vector<std::string>& log) : attempt_(attempt), log_(log) {}
    void AddLevelEndedHook(LevelEndedHook hook) override { hooks_.push_back(std::move(hook)); }
    Fibers::Coroutine Run() override {
        log_.push_back("play");
        for (auto& hook : hooks_) co_yield hook(attempt_);
        log_.push_back("play ended");
    }

private:
    FakeAttempt& attempt_;
    std::vector<std::string>& log_;
    std::vector<LevelEndedHook> hooks_;
};

class FakeFactory : public IPlayFlowFactory {
public:
    FakeFactory(FakeAttempt& attempt, std::vector<std::string>& log) : attempt_(attempt), log_(log) {}
    std::unique_ptr<ICorePlayFlow> CreateCorePlayFlow(std::shared_ptr<ILevelProxy>, IPlayFlowContext& c) override {
        context = &c;
        return std::make_unique<FakeCorePlayFlow>(attempt_, log_);
    }
    IPlayFlowContext* context = nullptr;

private:
    FakeAttempt& attempt_;
    std::vector<std::string>& log_;
};

class FakeFlowViews : public IEndlessFlowViews {
public:
    explicit FakeFlowViews(std::vector<std::string>& log) : log_(log) {}
    void FadeFrontFill(float target, float duration) override {
        log_.push_back("fill " + std::to_string(static_cast<int>(target)) + " in " + std::to_string(static_cast<int>(duration)));
    }
    void ShowEndView(int rows) override { log_.push_back("end view " + std::to_string(rows)); }
    Fibers::Coroutine WaitForEndViewClosed() override {
        co_yield nullptr;
        log_.push_back("end view closed");
    }
    std::string Translate(const std::string& key) const override { return "<" + key + ">"; }
    void RunInBackground(Fibers::Coroutine routine) override { background.push_back(std::move(routine)); }
    std::vector<Fibers::Coroutine> background;

private:
    std::vector<std::string>& log_;
};

struct FlowCase {
    int rows;
    bool deactivate;
};

class EndlessPlayFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(EndlessPlayFlowTest, ReportsTheRowsThenSubmitsInTheBackgroundAndShowsTheLeaderboard) {
    std::vector<std::string> log;
    FakeEndlessHandler handler;
    handler.deactivate = GetParam().deactivate;
    FakeAttempt attempt;
    attempt.rows = GetParam().rows;
    attempt.stats.ReachedNewCheckPoint();
    FakeFactory factory(attempt, log);
    FakeFlowViews views(log);
    EndlessChallengePlayFlow flow(handler, nullptr, factory, views);

    testing::RunToEnd(flow.Run());
    const std::string rows = std::to_string(GetParam().rows);
    EXPECT_EQ(log, (std::vector<std::string>{"play", "fill 1 in 0", "end view " + rows, "fill 0 in 0", "end view closed", "play ended"}));
    EXPECT_EQ(flow.numRowsClearedByPlayer(), GetParam().rows);
    std::vector<std::string> handlerLog{"highest " + rows};
    if (!GetParam().deactivate) handlerLog.insert(handlerLog.end(), {"leaderboard", "leaderboard closed"});
    EXPECT_EQ(handler.log, handlerLog);

    // The submission was started, not waited for, and carries a copy of the statistics.
    ASSERT_EQ(views.background.size(), 1u);
    attempt.stats.ReachedNewCheckPoint();
    testing::RunToEnd(std::move(views.background[0]));
    EXPECT_EQ(handler.log.back(), "submit s1 " + rows + " checkpoints 1");
}

INSTANTIATE_TEST_SUITE_P(Attempts, EndlessPlayFlowTest,
                         ::testing::Values(FlowCase{0, false}, FlowCase{37, false}, FlowCase{12, true}));

TEST(EndlessPlayFlowContext, AnswersAsAnAttemptWithoutRetries) {
    FakeEndlessHandler handler;
    std::vector<std::string> log;
    FakeAttempt attempt;
    FakeFactory factory(attempt, log);
    FakeFlowViews views(log);
    EndlessChallengePlayFlow flow(handler, nullptr, factory, views);
    EXPECT_TRUE(flow.ConsumesNormalLives());
    EXPECT_FALSE(flow.AllowRetries());
    EXPECT_FALSE(flow.SkipLevelStartView());
    EXPECT_TRUE(flow.HasEnoughLivesForPlay());
    EXPECT_EQ(flow.GetLevelDescriptionForEndUser(), "<Endless Level>");
    Fibers::EnumeratorResult<int> chosen(7);
    testing::RunToEnd(flow.ShowVictoryScreenAndChooseAction(attempt, chosen));
    EXPECT_EQ(chosen, 7);
    EXPECT_TRUE(flow.AlternateLevelStartViewPrefab.empty());
}

// The endless database with completion records, to show how the farthest levels are counted.
class EndlessWithRecords : public EndlessChallengeLevelDatabase {
public:
    explicit EndlessWithRecords(std::vector<bool> completed) : completed_(std::move(completed)) {
        levelStubs.resize(completed_.size());
    }
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy& proxy) override {
        auto record = std::make_shared<levels::LevelAccomplishment>();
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
    for (std::size_t i = 0; i < db->levelStubs.size(); ++i) db->levelStubs[i].index = static_cast<int>(i);
    run.collection->databases[db->GetMapAndLevelsIdentifier()] = db;
    const levels::MapIdentifier map("EndlessChallenge");
    struct Case {
        std::vector<int> path;
        double progress;
    };
    for (const Case& c : {Case{{0, 0}, 0.1}, Case{{1, 0}, 0.0}, Case{{1}, 0.0}, Case{{0}, 0.0}}) {
        EXPECT_DOUBLE_EQ(db->GetGateProgress(levels::LevelProxy(map, c.path)), c.progress) << c.path.size() << " " << c.path[0];
    }
}

TEST(EndlessLevelDatabase, TheShippedMapIsOfThisClassAndLoadsTheEndlessLevel) {
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    levels::LevelDatabaseClassRegistry classes;
    powers::RegisterEndlessChallengeLevelDatabase(classes);
    levels::RegisterStandInLevelDatabases(classes);
    const auto system = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
    const auto db = system->levelDatabaseCollection->GetLevelDatabase<EndlessChallengeLevelDatabase>(
        levels::MapIdentifier("EndlessChallenge"));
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
