// The level events of real play flows over the scripted game: their order, the session ids every
// event carries, and the parameters taken from the level, the attempt and the progression.
#include "game/flow/analytics/LevelEvents.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/api/RegisterGameFlowApiTypes.h"
#include "game/flow/level/BasicMissionEventDecorator.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/game/levels/LevelDataFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace flow_test;
using ::testing::ElementsAre;
using VantrelModules::Analytics::ClientErrorEvent;
using VantrelModules::Analytics::RecordingAnalytics;
namespace va = VantrelModules::Analytics;

// Runs whole play flows over a scripted game and checks what the analytics record. The fixture
// builds the level analytics over a recording service, a fixed progression, an in-memory inventory
// and an external tracker that takes notes; a test then scripts the game, calls RunFlow() and
// reads the records. The same run can be read in two ways: recording keeps events with their
// parameters, while log mixes event names with the flow's other steps and so shows the order
// between them. Tests that run a second flow first clear the records and set flow to null.
class FixedMainProgression final : public IMainProgressionForAnalytics {
public:
    int MaxAvailableLevelHumanNumber() const override { return maxAvailable; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() const override { return farthest; }
    int maxAvailable = 40;
    levels::LevelProxy farthest;
};

// Notes the external events in the flow's log.
class NotingExternal final : public va::IExternalAnalytics {
public:
    // The log is borrowed, not owned, so it must outlive this object.
    explicit NotingExternal(Log* log) : log(log) {}
    void RegisterListener(std::shared_ptr<va::IExternalAnalyticsListener>) override {}
    // The "external " prefix is what the fixture's Analytics() filters on; change both together.
    // The tracked value is dropped, so only the name can be checked.
    void Track(const std::string& name, const va::ExternalValue&) override { log->push_back("external " + name); }
    Log* log;
};

// Notes every logged event in the flow's log, after the other decorators.
class NotingDecorator final : public va::IEventDecoratorOf<va::BasicEvent> {
public:
    explicit NotingDecorator(Log* log) : log(log) {}
    // The "event " prefix is matched by Analytics() as well. The event itself is left unchanged.
    void Decorate(va::BasicEvent& event) override { log->push_back("event " + std::string(event.Attribute().EventName)); }
    Log* log;
};

// A caller whose victory screen logs an event of its own (a view shown, say).
class LoggingVictoryContext final : public IPlayFlowContext {
public:
    explicit LoggingVictoryContext(va::IAnalytics& analytics) : analytics(analytics) {}
    bool ConsumesNormalLives() const override { return true; }
    bool AllowRetries() const override { return false; }
    bool SkipLevelStartView() const override { return false; }
    // Logs while the flow is still waiting for the victory screen's choice, which is the moment
    // the session id test needs. The choice is set before the empty coroutine is returned, so the
    // flow finds Exit without any further step.
    Coroutine ShowVictoryScreenAndChooseAction(std::shared_ptr<ILevelAttempt>, EnumeratorResult<PostLevelPlayedAction> chosen) override {
        analytics.LogEvent(ClientErrorEvent("VictoryShown", "at victory"));
        chosen.Set(PostLevelPlayedAction::Exit);
        return Coroutine();
    }
    std::string GetLevelDescriptionForEndUser() const override { return "Level 1"; }
    va::IAnalytics& analytics;
};

class LevelEventsTest : public PlayFlowTest {
protected:
    // The serializer is reset before the types are registered, so each test starts without state
    // from an earlier one. The services used here are member initializers and already exist when
    // this body runs.
    LevelEventsTest() {
        JsonSerializer::Reset();
        RegisterGameFlowApiTypes(registry.Get());
        database = levels.Add(levels::testing::MakeDatabase({levels::testing::LevelEntryStub("Assets/Levels/level-01.asset", 1),
                                                             levels::testing::LevelEntryStub("Assets/Levels/level-02.asset", 2)}));
        // Level indexes start at 0, so index 1 is the second entry, level-02 with number 2. The
        // first-completion test expects exactly that level as the reached one.
        progression->farthest = levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{1});
        inventory->SetAmount("Coin", 120);
        analytics = BuildLevelAnalytics(recording, progression, *events, std::make_shared<NotingExternal>(&log), inventory);
        recording->RegisterDecorator(std::make_shared<NotingDecorator>(&log));
    }
    // Runs before the members are destroyed, so the serializer is reset while the scoped registry
    // is still alive.
    ~LevelEventsTest() override { JsonSerializer::Reset(); }

    // The log's analytics entries, life charges and victory screens, in order.
    Log Analytics() const {
        Log kept;
        // rfind with position 0 is a starts-with test. "UseLife" is matched as a prefix because
        // more text follows it, as in "UseLife ''", while "Victory" must be the whole entry.
        for (const std::string& entry : log)
            if (entry.rfind("event ", 0) == 0 || entry.rfind("external ", 0) == 0 || entry.rfind("UseLife", 0) == 0 || entry == "Victory")
                kept.push_back(entry);
        return kept;
    }
    // Finds the nth record of that name, counting from 0. The count drops only on a name match,
    // because && skips the right side otherwise: for nth = 1 the first match compares 1 with 0 and
    // leaves 0, and the second match is returned. The reference points into recording->events, so
    // it must not be used after that list is cleared or grows.
    const RecordingAnalytics::Record& Event(const std::string& name, int nth = 0) const {
        for (const auto& record : recording->events)
            if (record.EventName == name && nth-- == 0) return record;
        // Throwing makes a missing event fail the test with its name, since there is no record to
        // return a reference to.
        throw std::out_of_range("no event " + name);
    }

    core::reflection::ScopedRegistry registry;
    levels::testing::LevelDataRun levels;
    std::shared_ptr<levels::MapLevelDatabase> database;
    std::shared_ptr<RecordingAnalytics> recording = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FixedMainProgression> progression = std::make_shared<FixedMainProgression>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    // Declared after the services it is built over, so the fixture releases it before its own
    // references to them.
    std::shared_ptr<LevelAnalytics> analytics;
};

// Three failed plays with two continues between them: the first failure is followed by the "Coins"
// continue, the second by the "Purchase" one, and the third has none left and ends the attempt as
// failed.
AttemptScript TwoContinuesThenFailed() {
    AttemptScript script;
    script.plays = {LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Failed, false),
                    LevelEndResult(LevelEndState::Failed, false)};
    script.continues = {KeepPlayingResult(10, true, "Coins"), KeepPlayingResult(5, true, "Purchase")};
    return script;
}

TEST_F(LevelEventsTest, AnAttemptWithTwoContinuesLogsItsEventsInOrderTheEndBeforeALifeIsCharged) {
    // A factory rather than one object, so statistics are made when the game asks for them. The
    // two goals add up to 2 + 3 = 5, the LevelGoalsRemaining expected below.
    game->newStats = [] {
        auto stats = std::make_shared<FakeStats>();
        stats->goals = {{"Red", 2}, {"Owl", 3}};
        return stats;
    };
    game->attempts = {TwoContinuesThenFailed()};
    RunFlow();
    // The log is compared here rather than the records, because only the log also holds the
    // external event and the life charge. "UseLife" must come after levelFailed.
    EXPECT_THAT(Analytics(), ElementsAre("event levelSessionCreated", "external mission_started", "event levelStarted",
                                         "event levelContinued", "event levelContinued", "event levelFailed", "UseLife ''"));
    EXPECT_EQ(Event("levelContinued", 0).Param("OutOfMovesType"), "Coins");
    EXPECT_EQ(Event("levelContinued", 1).Param("OutOfMovesType"), "Purchase");
    EXPECT_EQ(Event("levelContinued", 0).Param("LevelGoalsRemaining"), "5");
    EXPECT_EQ(Event("levelContinued", 0).Param("CoinBalance"), "120");
    // Paid continues of both kinds count.
    EXPECT_EQ(Event("levelFailed").Param("ContinuesUsed"), "2");
    // Holds for the session's own event too, not just for those of the attempt: the same category,
    // session id and progression value are expected on each record.
    for (const auto& record : recording->events) {
        SCOPED_TRACE(record.EventName);
        EXPECT_EQ(record.Category, "LevelPlaying");
        EXPECT_TRUE(record.ValidationRequired);
        EXPECT_EQ(record.Param("LevelSessionId"), "session-1");
        EXPECT_EQ(record.Param("AvailableMainMapLevels"), "40");
    }
}

TEST_F(LevelEventsTest, AClosedStartViewLogsOnlyTheSessionAndARetryLogsANewSession) {
    // Dismissing the start view ends the flow before any play, so a session is created but no
    // attempt starts.
    controllers->presses = {"Dismiss"};
    RunFlow();
    EXPECT_THAT(recording->Names(), ElementsAre("levelSessionCreated"));

    recording->events.clear();
    context->allowRetries = true;
    game->attempts = {Ends(LevelEndState::Failed), Ends(LevelEndState::Completed)};
    // Drops the finished flow so that the next run does not reuse it.
    flow = nullptr;
    RunFlow();
    EXPECT_THAT(recording->Names(), ElementsAre("levelSessionCreated", "levelStarted", "levelFailed", "levelSessionCreated",
                                                "levelStarted", "levelCompleted"));
    // The dismissed flow already took session-1, so this flow begins at session-2. The retry after
    // the failure gets session-3 instead of keeping the id of the session that failed.
    EXPECT_EQ(Event("levelSessionCreated", 0).Param("LevelSessionId"), "session-2");
    EXPECT_EQ(Event("levelFailed").Param("LevelSessionId"), "session-2");
    EXPECT_EQ(Event("levelSessionCreated", 1).Param("LevelSessionId"), "session-3");
    EXPECT_EQ(Event("levelCompleted").Param("LevelSessionId"), "session-3");
}

TEST_F(LevelEventsTest, EventsOfAnyKindCarryTheSessionOnlyWhileItRunsTheVictoryScreenIncluded) {
    // A client error is not a level event, so a session id on one can only come from something
    // that decorates events of other kinds as well.
    recording->LogEvent(ClientErrorEvent("BeforeAnyFlow", "at start"));
    auto victoryContext = std::make_shared<LoggingVictoryContext>(*recording);
    // Built by hand because this test needs its own context, the one that logs during the victory
    // screen, in place of the fixture's.
    flow = flowFactory->CreateCorePlayFlow(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0}), victoryContext);
    game->attempts = {Ends(LevelEndState::Completed)};
    RunFlow();
    recording->LogEvent(ClientErrorEvent("AfterTheFlow", "at end"));

    // An assertion that stops the test, because the lines below index up to events[5] and a
    // shorter list would be read out of range.
    ASSERT_THAT(recording->Names(),
                ElementsAre("clientError", "levelSessionCreated", "levelStarted", "levelCompleted", "clientError", "clientError"));
    // Checks that the parameter is absent, which differs from its being present with empty text.
    EXPECT_FALSE(recording->events[0].Param("LevelSessionId"));
    EXPECT_EQ(recording->events[4].Param("errorName"), "VictoryShown");
    EXPECT_EQ(recording->events[4].Param("LevelSessionId"), "session-1");
    EXPECT_FALSE(recording->events[5].Param("LevelSessionId"));
    // The level parameters belong to the level events alone.
    EXPECT_FALSE(recording->events[4].Param("AvailableMainMapLevels"));
}

TEST_F(LevelEventsTest, TheStartedEventListsTheBoostersOneLessPerSelectedRegularOne) {
    // The selected regular booster is listed with one less, 3 becoming 2. BoosterAim is not
    // selected and keeps its 2, and the unlimited one is selected but keeps its 1. The used counts
    // are then 1 regular plus 1 unlimited, 2 in all.
    game->boosters = {BoosterInfo{"BoosterShield", false, false, true, true, 3}, BoosterInfo{"BoosterAim", false, false, false, true, 2},
                      BoosterInfo{"BoosterSuperQueue_Unlimited", false, true, true, true, 1}};
    lives->unlimitedSeconds = 300;
    game->attempts = {Ends(LevelEndState::Abandoned)};
    RunFlow();
    const auto& started = Event("levelStarted");
    EXPECT_EQ(started.Param("BoosterInventory"),
              "[{\"id\":\"BoosterShield\",\"count\":2},{\"id\":\"BoosterAim\",\"count\":2},"
              "{\"id\":\"BoosterSuperQueue_Unlimited\",\"count\":1}]");
    EXPECT_EQ(started.Param("PregameRegularBoostersUsed"), "1");
    EXPECT_EQ(started.Param("PregameUnlimitedBoostersUsed"), "1");
    EXPECT_EQ(started.Param("PregameBoostersUsed"), "2");
    EXPECT_EQ(started.Param("UnlimitedLivesTimeLeft"), "300");
    EXPECT_EQ(started.Param("LevelSeed"), "1");
    EXPECT_THAT(recording->Names(), ElementsAre("levelSessionCreated", "levelStarted", "levelAbandoned"));
}

TEST_F(LevelEventsTest, AFirstCompletionNamesTheReachedLevelAndAReplayDoesNot) {
    game->information.LevelNumber = 1;
    game->information.LevelFilename = "level-01";
    game->information.LevelDatabaseName = "MainLevelDatabase";
    game->information.LevelHash = "abc";
    game->information.TotalGoalPieces = 12;
    game->attempts = {Ends(LevelEndState::Completed)};
    RunFlow();
    const auto& first = Event("levelCompleted");
    EXPECT_EQ(first.Param("FirstComplete"), "True");
    // The reached level comes from the progression's farthest level, not from game->information,
    // which describes the level just played.
    EXPECT_EQ(first.Param("ReachedLevelNumber"), "2");
    EXPECT_EQ(first.Param("ReachedLevelFilename"), "level-02");
    EXPECT_EQ(first.Param("LevelNumber"), "1");
    EXPECT_EQ(first.Param("LevelFilename"), "level-01");
    EXPECT_EQ(first.Param("LevelGoalPiecesTotal"), "12");
    EXPECT_EQ(first.Param("LevelHash"), "abc");
    // Present but empty, unlike the reached-level parameters of the replay below, which are absent
    // altogether.
    EXPECT_EQ(first.Param("AssetBundleName"), "");

    recording->events.clear();
    // Points on the level mark it as completed before, so the next run counts as a replay. Setting
    // them through a temporary proxy is enough, as the proxy only names the level and the points
    // outlive it.
    levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{0}).SetPoints(500);
    game->attempts = {Ends(LevelEndState::Completed)};
    flow = nullptr;
    RunFlow();
    const auto& replay = Event("levelCompleted");
    EXPECT_EQ(replay.Param("FirstComplete"), "False");
    EXPECT_FALSE(replay.Param("ReachedLevelNumber"));
    EXPECT_FALSE(replay.Param("ReachedLevelFilename"));
}

TEST_F(LevelEventsTest, WithoutInventoryOrProgressionAContinueIsLoggedWithoutTheirParameters) {
    auto bare = std::make_shared<RecordingAnalytics>();
    // A second set of analytics on the same flow events, beside the fixture's, with no
    // progression, external tracker or inventory. It is kept in a variable so that it lives
    // through RunFlow().
    auto bareAnalytics = BuildLevelAnalytics(bare, nullptr, *events, nullptr, nullptr);
    AttemptScript script;
    script.plays = {LevelEndResult(LevelEndState::Failed, false), LevelEndResult(LevelEndState::Completed, false)};
    script.continues = {KeepPlayingResult(10, true, "Coins")};
    game->attempts = {script};
    RunFlow();
    EXPECT_THAT(bare->Names(), ElementsAre("levelSessionCreated", "levelStarted", "levelContinued", "levelCompleted"));
    // Index 2 is the continue, as the list of names above shows. The parameters whose source is
    // null are left out rather than logged as 0, and OutOfMovesType stays because it comes from
    // the continue itself.
    const auto& continued = bare->events[2];
    EXPECT_FALSE(continued.Param("CoinBalance"));
    EXPECT_FALSE(continued.Param("AvailableMainMapLevels"));
    EXPECT_EQ(continued.Param("OutOfMovesType"), "Coins");
    EXPECT_FALSE(bare->events[3].Param("ReachedLevelNumber"));
}

class FixedAiming final : public ICannonAimingListener {
public:
    void StartListening(board::ISessionCannon*) override {}
    float GetTotalAimingTime() const override { return seconds; }
    float seconds = 0;
};

TEST_F(LevelEventsTest, AttemptEventsCarryTheWholeSecondsSpentAiming) {
    auto aiming = std::make_shared<FixedAiming>();
    // The test keeps its own pointer to the listener, so it can change the seconds between runs
    // without registering a second decorator.
    recording->RegisterDecorator(std::make_shared<BasicMissionEventDecorator>(aiming));
    aiming->seconds = 2.9f;
    game->attempts = {Ends(LevelEndState::Failed)};
    RunFlow();
    EXPECT_FALSE(Event("levelSessionCreated").Param("LevelSecondsAimed")) << "a session's event is no attempt's";
    // 2.9 seconds become "2": the fraction is cut off, not rounded.
    EXPECT_EQ(Event("levelStarted").Param("LevelSecondsAimed"), "2");
    EXPECT_EQ(Event("levelFailed").Param("LevelSecondsAimed"), "2");
    recording->events.clear();
    // Dropping the fraction would leave -1 as it is, so the "0" expected below shows that a
    // negative time is raised to zero.
    aiming->seconds = -1.0f;
    flow = nullptr;
    RunFlow();
    EXPECT_EQ(Event("levelStarted").Param("LevelSecondsAimed"), "0");
}

}  // namespace
