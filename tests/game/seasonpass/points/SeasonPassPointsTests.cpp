// Season points: the table by attempt number, and the controller awarding first wins through the
// play flow's level-ended hook.
#include <gtest/gtest.h>

#include "core/logging/Log.h"
#include "game/seasonpass/points/EndLevelSeasonPass.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"
#include "tests/game/seasonpass/points/SeasonPassPointsFakes.h"

namespace seasonpoints_test {
namespace {

using Rows = std::vector<SP::PointsPerLevelAttempt>;
using levels::LevelDifficulty;

// The order of the rows is kept and matters, because the last one also answers for attempts that
// have no row.
Rows Table(std::initializer_list<std::pair<int, int>> rows) {
    Rows result;
    for (const auto& [attempt, points] : rows) result.push_back({"", attempt, points});
    return result;
}

class RecordingTransport final : public VantrelModules::VantrelLogging::ITransport {
public:
    // The level and the context are ignored, so tests compare only the category and the text,
    // joined as "category: message".
    void Log(VantrelModules::VantrelLogging::Level, std::string_view category, std::string_view message,
             VantrelModules::VantrelLogging::LogContext) override {
        // The arguments are views that may not outlive the call, so the text is copied into
        // strings of its own.
        lines.push_back(std::string(category) + ": " + std::string(message));
    }
    std::vector<std::string> lines;
};

// The transport is attached for the lifetime of the object. The destructor removes it even when a
// failed ASSERT leaves the test early, so later tests do not log into it.
class LogCapture {
public:
    LogCapture() { VantrelModules::VantrelLogging::Log::AddTransport(transport); }
    ~LogCapture() { VantrelModules::VantrelLogging::Log::RemoveTransport(transport); }
    std::shared_ptr<RecordingTransport> transport = std::make_shared<RecordingTransport>();
};

class NeedsUpdate final : public SP::ISeasonPassUpdateToPlayCondition {
public:
    bool SeasonPassRequiresClientUpdate() override { return required; }
    bool required = false;
};

// The season model, the level attempts and the controller over one stand-in play flow events.
class SeasonPointsTest : public seasonpass_test::SeasonPassModelTest {
public:
    // The hard table has a single row, so a hard level earns 200 at every attempt. Both handlers
    // write to the log that also receives "save", which lets a test compare the order of all
    // three.
    SeasonPointsTest() {
        config->section->PointsPerLevelAttemptForRegularLevels = Table({{1, 100}, {2, 60}, {3, 30}});
        config->section->PointsPerLevelAttemptForHardLevels = Table({{1, 200}});
        awarded = controller->PointsForLevelAttemptCalculated().Subscribe([this](int points, int level) {
            awards.emplace_back(points, level);
            log.push_back("awarded");
        });
        added = progression->SeasonPassPointsAdded().Subscribe([this] { log.push_back("points added"); });
    }

    // A running season whose intro was seen.
    std::shared_ptr<SP::SeasonPassInstanceCustomData> Season(std::vector<int> stages = {0, 500, 1000}) {
        auto record = RunSeason(stages);
        // Without this flag no play earns anything, so tests that expect awards start their season
        // here and not with RunSeason alone.
        record->HasSeenIntroView = true;
        return record;
    }

    AttemptsWorld world;
    // No repository is given, so this table hears of no configuration update. A test that swaps
    // the rows after the table has been read must call InvalidateCache() itself.
    std::shared_ptr<SP::SeasonPassPointsPerLevelAttempt> table = std::make_shared<SP::SeasonPassPointsPerLevelAttempt>(config, nullptr);
    std::shared_ptr<SP::SeasonPassTokensMultiplier> multiplier = std::make_shared<SP::SeasonPassTokensMultiplier>();
    std::shared_ptr<SP::SeasonPassPlayLevelContext> context = std::make_shared<SP::SeasonPassPlayLevelContext>();
    std::shared_ptr<NeedsUpdate> update = std::make_shared<NeedsUpdate>();
    // The controller shares world.attempts, world.levels and world.flows with the world, so a
    // world.Play() reaches it through the same hooks that count the attempts.
    std::shared_ptr<SP::SeasonPassPlayLevelController> controller = std::make_shared<SP::SeasonPassPlayLevelController>(
        SP::SeasonPassPlayLevelServices{progression, table, activation, provider, context, update, multiplier, world.attempts, world.levels},
        world.flows);
    std::vector<std::pair<int, int>> awards;
    // The subscriptions are declared last and are therefore destroyed first, before the awards
    // list that a handler writes to and before the controller.
    engine::Subscription awarded, added;
};

// A row answers only for its exact attempt number. Anything else takes the last row: attempt 5
// earns 30, and so does attempt 0.
TEST_F(SeasonPointsTest, TheTableAnswersByAttemptNumberAndTheLastRowOtherwise) {
    struct Case {
        Rows regular;
        LevelDifficulty difficulty;
        int attempt, points;
    };
    const Rows standard = Table({{1, 100}, {2, 60}, {3, 30}});
    const std::vector<Case> cases = {
        {standard, LevelDifficulty::Normal, 1, 100},
        {standard, LevelDifficulty::Normal, 2, 60},
        {standard, LevelDifficulty::Unspecified, 3, 30},
        {standard, LevelDifficulty::Normal, 5, 30},
        {standard, LevelDifficulty::Normal, 0, 30},
        // A gap takes the last row, not the row before it.
        {Table({{1, 100}, {3, 30}}), LevelDifficulty::Normal, 2, 30},
        {standard, LevelDifficulty::Hard, 1, 200},
        {standard, LevelDifficulty::Hard, 4, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "attempt " << c.attempt << ", difficulty " << static_cast<int>(c.difficulty));
        config->section->PointsPerLevelAttemptForRegularLevels = c.regular;
        // The rows were replaced in place, which the table does not notice; without this call it
        // could answer from the previous case's rows.
        table->InvalidateCache();
        EXPECT_EQ(table->GetPoints(c.difficulty, c.attempt), c.points);
    }
}

TEST_F(SeasonPointsTest, AnEmptyTableAnswersNothingAndSaysWhichTable) {
    LogCapture logs;
    // The rows are emptied before this test's first GetPoints, so there is no cached table to
    // drop.
    config->section->PointsPerLevelAttemptForHardLevels = Rows{};
    EXPECT_EQ(table->GetPoints(LevelDifficulty::Hard, 1), 0);
    // The regular table is not affected by the empty one and adds no log line, which is why
    // exactly one line is expected below.
    EXPECT_EQ(table->GetPoints(LevelDifficulty::Normal, 1), 100);
    // This is an ASSERT because the next line reads lines[0], which must not happen on an empty
    // list.
    ASSERT_EQ(logs.transport->lines.size(), 1u);
    EXPECT_EQ(logs.transport->lines[0], "SeasonPass: The season pass's points table for hard levels is empty");
}

// A win after n lost attempts is attempt n + 1: level 12 is lost twice and won at the third try
// for 30. Level 13 is won at the fifth, past the table's end, and also gets 30.
TEST_F(SeasonPointsTest, FirstWinsEarnByTheAttemptTheyTook) {
    Season();
    struct Case {
        int level, lostBefore, points;
    };
    for (const Case& c : std::vector<Case>{{10, 0, 100}, {11, 1, 60}, {12, 2, 30}, {13, 4, 30}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        awards.clear();
        for (int lost = 0; lost < c.lostBefore; ++lost) world.Play(Level(c.level), 1);
        EXPECT_TRUE(awards.empty());
        world.Play(Level(c.level), 1, true);
        EXPECT_EQ(awards, (std::vector<std::pair<int, int>>{{c.points, c.level}}));
    }
    // The total of 220 stays below the last stage at 1000. That matters because reaching the last
    // stage would stop the awards.
    EXPECT_EQ(progression->GetPoints(), 100 + 60 + 30 + 30);
}

TEST_F(SeasonPointsTest, AHardLevelEarnsFromTheHardTable) {
    Season();
    world.levels->difficulty[FakeLevels::Key(Level(20))] = LevelDifficulty::Hard;
    world.Play(Level(20), 1);
    // This is the second attempt. The regular table would give 60 for it, so 200 can only come
    // from the hard table.
    world.Play(Level(20), 1, true);
    EXPECT_EQ(awards, (std::vector<std::pair<int, int>>{{200, 20}}));
}

// The steps of Play() are written out so that the log can be cleared between the shot and the end.
// The counted shot saves as well and would otherwise put a second "save" in front.
TEST_F(SeasonPointsTest, AnAwardSavesThenRaisesTheProgressionsEventThenItsOwn) {
    Season();
    auto flow = world.Open(Level(7));
    auto attempt = world.Start(flow);
    attempt->game->movesUsed(1);
    log.clear();
    world.End(flow, attempt, true);
    EXPECT_EQ(log, (std::vector<std::string>{"save", "points added", "awarded"}));
}

// Each case spoils one condition of a play that would otherwise earn 100 points: level 30, won at
// its first attempt.
TEST_F(SeasonPointsTest, NothingIsEarnedWhenThePlayCannotCount) {
    struct Case {
        const char* name;
        std::function<void(SeasonPointsTest&, SP::SeasonPassInstanceCustomData&)> setUp;
    };
    const std::vector<Case> cases = {
        {"intro not seen", [](SeasonPointsTest&, SP::SeasonPassInstanceCustomData& record) { record.HasSeenIntroView = false; }},
        {"client update required", [](SeasonPointsTest& t, SP::SeasonPassInstanceCustomData&) { t.update->required = true; }},
        {"replay of a completed level", [](SeasonPointsTest& t, SP::SeasonPassInstanceCustomData&) {
             t.world.levels->completed.insert(FakeLevels::Key(Level(30)));
         }},
        {"feature disabled", [](SeasonPointsTest& t, SP::SeasonPassInstanceCustomData&) { t.config->section->FeatureEnabled = false; }},
        // Past its end, the season only waits for its bundle to say goodbye.
        {"season should end", [](SeasonPointsTest& t, SP::SeasonPassInstanceCustomData&) { t.manager->due.insert("season-season should end"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->activated.clear();
        manager->available.clear();
        // The id is "season-" plus the case's name. The last case puts that same id into due, so
        // renaming the case means changing the string there too.
        auto record = RunSeason({0, 500, 1000}, std::string("season-") + c.name);
        record->HasSeenIntroView = true;
        update->required = false;
        config->section->FeatureEnabled = true;
        // The win at the end of each round marks level 30 as completed. Without this line every
        // later case would pass merely as a replay.
        world.levels->completed.clear();
        // The set-up comes after the resets above, which would otherwise undo what it changes.
        c.setUp(*this, *record);
        awards.clear();
        world.Play(Level(30), 1, true);
        EXPECT_TRUE(awards.empty());
        EXPECT_EQ(record->AccumulatedPoints, 0);
    }
}

// Three shots are still one attempt, so the win that follows is number 2 and earns 60.
TEST_F(SeasonPointsTest, ALostAttemptEarnsNothingAndTheNextAttemptHasTheNextNumber) {
    Season();
    world.Play(Level(40), 3);
    EXPECT_TRUE(awards.empty());
    EXPECT_EQ(world.attempts->GetNumberOfAttempts(Level(40)), 1);
    world.Play(Level(40), 1, true);
    EXPECT_EQ(awards, (std::vector<std::pair<int, int>>{{60, 40}}));
}

// The check is made before the award, not after it: at 990 points the full 100 are added, giving
// 1090. From then on the last stage at 1000 is reached and level 51 earns nothing.
TEST_F(SeasonPointsTest, TheLastStageStopsTheAwardsButTheAwardIsNotCapped) {
    Season({0, 500, 1000})->AccumulatedPoints = 990;
    world.Play(Level(50), 1, true);
    EXPECT_EQ(progression->GetPoints(), 1090);
    world.Play(Level(51), 1, true);
    EXPECT_EQ(progression->GetPoints(), 1090);
    EXPECT_EQ(awards.size(), 1u);
}

TEST_F(SeasonPointsTest, ASeasonWithoutStagesEarnsNothing) {
    Season({});
    world.Play(Level(52), 1, true);
    EXPECT_TRUE(awards.empty());
    // The preview agrees with the award: it shows 0 for a level that has not been played either.
    EXPECT_EQ(controller->GetPointsToBeGainedFromLevelAttempt(Level(53)), 0);
}

// The shot makes the running attempt number 1, worth 100, and the next one would be number 2,
// worth 60. Since 60 is less than 100, worse points are announced.
TEST_F(SeasonPointsTest, PreviewsOfTheRunningAndTheNextAttempt) {
    Season();
    config->section->PointsPerLevelAttemptForRegularLevels = Table({{1, 100}, {2, 60}});
    table->InvalidateCache();
    auto flow = world.Open(Level(60));
    auto attempt = world.Start(flow);
    attempt->game->movesUsed(1);
    EXPECT_EQ(controller->GetPointsToBeGainedFromCurrentLevelAttempt(), 100);
    EXPECT_EQ(controller->GetPointsToBeGainedFromNextLevelAttempt(), 60);
    EXPECT_TRUE(controller->WillWorsePointsBeObtained());
    // What the quit and out-of-moves views read.
    const SP::EndLevelSeasonPass views(controller, activation);
    // The views object gives the same answers as the controller it was built on, so the two sets
    // of checks should be kept in step.
    EXPECT_TRUE(views.IsActive());
    EXPECT_TRUE(views.WillWorsePointsBeObtained());
    EXPECT_EQ(views.PointsForCurrentAttempt(), 100);
    EXPECT_EQ(views.PointsForNextAttempt(), 60);
}

// Level 57 has two counted attempts, so its preview is for the third, worth 30. Level 58 is not
// the map's latest level and is previewed as a first attempt, worth 100.
TEST_F(SeasonPointsTest, ThePreviewOfAnotherLevelStartsFromItsFirstAttempt) {
    Season();
    world.Play(Level(57), 1);
    world.Play(Level(57), 1);
    EXPECT_EQ(controller->GetPointsToBeGainedFromLevelAttempt(Level(57)), 30);
    EXPECT_EQ(controller->GetPointsToBeGainedFromLevelAttempt(Level(58)), 100);
}

TEST_F(SeasonPointsTest, AConfigurationUpdateReachesTheNextAward) {
    class Repository final : public VantrelModules::Configuration::IConfigurationRepository {
    public:
        int GetVersion() override { return 1; }
        VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
        engine::Event<> updated;
    } repository;
    // The repository is declared before this table, so it is destroyed after it and the pointer
    // passed here stays valid for the table's whole life.
    auto updating = std::make_shared<SP::SeasonPassPointsPerLevelAttempt>(config, &repository);
    EXPECT_EQ(updating->GetPoints(LevelDifficulty::Normal, 1), 100);
    // The whole section is replaced by a copy, so the rows that were read before remain unchanged
    // in the old object.
    config->section = std::make_shared<SP::SeasonPassConfig>(*config->section);
    config->section->PointsPerLevelAttemptForRegularLevels = Table({{1, 250}});
    // The new rows are in place but the answer is still 100: the table keeps what it read until
    // the update event is raised.
    EXPECT_EQ(updating->GetPoints(LevelDifficulty::Normal, 1), 100);
    repository.updated();
    EXPECT_EQ(updating->GetPoints(LevelDifficulty::Normal, 1), 250);
}

// A refused value leaves the multiplier at 1 and logs one line. With 3, the first win's 100 points
// become 300, and that scaled figure is also what the award event reports.
TEST_F(SeasonPointsTest, TheMultiplierScalesTheAwardAndRefusesValuesBelowOne) {
    LogCapture logs;
    multiplier->SetMultiplier(0);
    EXPECT_EQ(multiplier->GetMultiplier(), 1);
    EXPECT_EQ(logs.transport->lines, (std::vector<std::string>{"SeasonPass: Can't set tokens multiplier equal or bellow 0"}));
    multiplier->SetMultiplier(3);
    EXPECT_TRUE(multiplier->IsMultiplierActive());
    Season();
    world.Play(Level(70), 1, true);
    EXPECT_EQ(awards, (std::vector<std::pair<int, int>>{{300, 70}}));
    // After a reset the multiplier no longer counts as active, so a boost lasts until someone ends
    // it, not for a single award.
    multiplier->ResetMultiplier();
    EXPECT_FALSE(multiplier->IsMultiplierActive());
}

}  // namespace
}  // namespace seasonpoints_test
