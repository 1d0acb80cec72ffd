// The game's analytics front: the power combo, the master context of the flow stack, first
// completions of main levels, the mission context, its own events, and the fixed milestones.
#include "game/analytics/AdjustProgressionEventsLogger.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsPorts.h"
#include "game/analytics/RegisterGameAnalyticsTypes.h"

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"
#include "game/powers/cats/PowerComboStats.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "tests/game/analytics/AnalyticsFakes.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/flow/analytics/AttemptFakes.h"
#include "tests/game/screens/tutorials/saga/SagaTutorialFakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace game_analytics_test;
using Fablewick::Analytics;
using Fablewick::MasterContext;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace va = VantrelModules::Analytics;
using Attempt = flow_analytics_test::SetAttempt;

// Runs a hook list's callbacks to their end, as the play flow does.
void RunHooks(Fibers::Coroutine hooks) {
    // A manual fiber moves only when stepped here, so the hooks have run completely when this
    // function returns.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(hooks));
    // Ten steps are the limit, so a hook that never ends fails the check below and does not hang
    // the test.
    for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i) fiber.Step();
    ASSERT_TRUE(fiber.IsTerminated());
}

// Every source the front listens to is a fake held here, and its output ends in `recording`. A
// test acts on a fake or calls the front and then reads the recorded events.
class AnalyticsTest : public ::testing::Test {
protected:
    // Gives the first event of that name, or null if there is none. The pointer leads into the
    // recording's own list, so use it before more events are logged or the list is cleared.
    const va::RecordingAnalytics::Record* Logged(const std::string& name) const {
        for (const auto& record : recording->events)
            if (record.EventName == name) return &record;
        return nullptr;
    }
    // Starts a level the way the play flow does: a new flow is made, and its start hooks run with
    // the attempt. The front takes the attempt from there, so its constructor must have run
    // before. The attempt is returned so that a caller can hold on to it.
    std::shared_ptr<Attempt> StartLevel() {
        auto attempt = std::make_shared<Attempt>();
        attempt->runner->startInfo = std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::LevelStartInfo>();
        const auto flow = flowEvents.NewFlow();
        RunHooks(flow->levelStarted.InvokeAll(attempt));
        return attempt;
    }

    MainMapWithGate levels;
    std::shared_ptr<va::RecordingAnalytics> recording = std::make_shared<va::RecordingAnalytics>();
    std::shared_ptr<SetGates> gates = std::make_shared<SetGates>();
    std::shared_ptr<board::GameEventBus> bus = std::make_shared<board::GameEventBus>();
    saga_tutorials_test::FlowEvents flowEvents;
    std::shared_ptr<NotedProgression> progression = std::make_shared<NotedProgression>();
    std::shared_ptr<FarthestCompleted> farthest = std::make_shared<FarthestCompleted>();
    // Declared last because its constructor takes the members above. It is therefore destroyed
    // first, which frees the single instance before the next test builds its own front.
    std::unique_ptr<Analytics> front = std::make_unique<Analytics>(gates, bus, flowEvents, progression, recording, farthest);
};

// `expected` lists parameters with their values and may be partial; `absent` lists those that must
// not be sent at all, which is stricter than being sent with no value.
struct ComboCase {
    const char* what;
    std::vector<board::MatchFlag> enabled;
    std::function<void(powers::PowerComboStats&)> record;
    std::map<std::string, std::string> expected;
    std::vector<std::string> absent;
};

TEST_F(AnalyticsTest, PowerComboReportsTheEnabledColoursAndThePinkPowerOnlyOnceUsed) {
    const ComboCase cases[] = {
        {"only red and blue enabled, though every colour was recorded",
         {board::MatchFlag::Red, board::MatchFlag::Blue},
         [](powers::PowerComboStats& s) {
             // Four uses in three colours: red 1, green 2, yellow 1. The expected
             // `PowersUsedCount` is 3, so it counts colours that were used, not uses, and it
             // includes green and yellow although their own parameters are left out for not being
             // enabled. Blue is enabled but unused and is reported as -1 with 0 uses.
             s.Red = 100, s.RedUses = 1, s.Green = 100, s.GreenUses = 2, s.Yellow = 30, s.YellowUses = 1;
         },
         {{"Red", "100"}, {"RedUses", "1"}, {"Blue", "-1"}, {"BlueUses", "0"}, {"AvailableCount", "2"}, {"PowersUsedCount", "3"}},
         {"Green", "GreenUses", "Yellow", "YellowUses", "Pink", "PinkUses", "HoneyBallBeeHit"}},
        {"one bought at 45 %, one from full",
         {board::MatchFlag::Yellow, board::MatchFlag::Red, board::MatchFlag::Blue, board::MatchFlag::Green},
         [](powers::PowerComboStats& s) { s.Blue = 45, s.BlueUses = 1, s.Green = 100, s.GreenUses = 1; },
         {{"PowersUsedCount", "2"}, {"PurchaseCount", "1"}, {"Blue", "45"}, {"Green", "100"}, {"Red", "-1"}, {"Yellow", "-1"}, {"AvailableCount", "4"}},
         {"Pink"}},
        {"pink used, though no colour is enabled",
         {},
         [](powers::PowerComboStats& s) { s.Pink = 50, s.PinkUses = 1, s.HoneyBallBeeHit = 4; },
         {{"Pink", "50"}, {"PinkUses", "1"}, {"HoneyBallBeeHit", "4"}, {"AvailableCount", "0"}},
         {"Red", "Blue"}},
        {"pink recorded but never used", {board::MatchFlag::Red}, [](powers::PowerComboStats& s) { s.Pink = 50, s.HoneyBallBeeHit = 2; }, {}, {"Pink", "PinkUses", "HoneyBallBeeHit"}},
    };
    // One attempt serves all the cases, as they differ only in the statistics and the enabled
    // colours.
    Attempt attempt;
    for (const ComboCase& c : cases) {
        powers::PowerComboStats stats;
        c.record(stats);
        // Emptied for each case, so that the first record read below belongs to this case.
        recording->events.clear();
        recording->LogEvent(Analytics::PowerComboEvent(attempt, stats, c.enabled));
        const auto& record = recording->events.at(0);
        EXPECT_EQ(record.EventName, "powerCombo");
        for (const auto& [name, value] : c.expected) EXPECT_EQ(record.Param(name), value) << c.what << ": " << name;
        // `nullopt` means that the parameter was not part of the event; a value of "0" or "-1"
        // would fail here.
        for (const std::string& name : c.absent) EXPECT_EQ(record.Param(name), std::nullopt) << c.what << ": " << name;
    }
}

TEST_F(AnalyticsTest, APowerComboGameEventLogsTheSessionsStatisticsBeforeTheyAreClearedAndOnlyAfterALevelStart) {
    board::testing::SessionFixture fixture;
    // Green is left out here, which is what the last check of this test relies on.
    fixture.level->enabledPowerupColors = std::vector<std::string>{"Red", "Blue"};
    board::LevelSession& session = fixture.Start();
    // As the power area does: emit with the session, then clear the statistics.
    const auto fire = [&] {
        session.Stats()->GetPowercomboStats().Red = 100;
        session.Stats()->GetPowercomboStats().RedUses = 1;
        // The listener has to read the statistics during this call. They are cleared on the next
        // line, so a front that put the work off would report no use of red.
        bus->Emit(board::GameEventType::PowerComboUsed, &session, 1);
        session.Stats()->ClearPowerComboStats();
    };
    // The front has no attempt to describe the event with until a level start has passed through
    // the hooks, so this first use is dropped and not kept for later.
    fire();
    EXPECT_THAT(recording->Names(), IsEmpty()) << "no level has started yet";

    StartLevel();
    fire();
    // The same event with a string as its context: the front has to check what the context is
    // before it treats it as a session.
    bus->Emit(board::GameEventType::PowerComboUsed, "LevelSession", 1);
    bus->Emit(board::GameEventType::ShotFired, &session, 1);
    ASSERT_THAT(recording->Names(), ElementsAre("powerCombo")) << "a context that is not a session, or another event, logs nothing";
    EXPECT_EQ(recording->events[0].Param("Red"), "100");
    EXPECT_EQ(recording->events[0].Param("PowersUsedCount"), "1");
    EXPECT_EQ(recording->events[0].Param("Green"), std::nullopt);
}

// Base for flows that do nothing when run; in these tests it is only their type that counts.
class NamedFlow : public screens::IFlow {
public:
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
};
class TournamentMapFlow : public NamedFlow {};
// Is never entered in the table itself, so it can only be matched through its base class.
class DerivedTournamentMapFlow final : public TournamentMapFlow {};
class PopupFlow final : public NamedFlow {};
class LevelFlow final : public NamedFlow {};

// The game's context provider over the front, as the glue's reads it from the manager repository.
class FrontContext final : public va::IAnalyticsContextProvider {
public:
    explicit FrontContext(Analytics& front) : port(front) {}
    // Asks the front anew each time, so an event carries the context of the moment it is logged.
    std::string CreateContextString() override { return port.MasterContextValue(); }
    Fablewick::AnalyticsMasterContextPort port;
};

TEST_F(AnalyticsTest, TheMasterContextFollowsTheFlowTypesOfItsTableAndReachesEveryBasicEvent) {
    EXPECT_EQ(front->GetMasterContext().value, "main");
    auto stack = std::make_shared<AnnouncingFlowStack>();
    // Hooked up before the table is filled, so entries added later must still count when the stack
    // changes.
    front->HookIntoGameCore(*stack);
    front->AddMasterContextFlow<TournamentMapFlow>(MasterContext::Tournament);
    front->AddMasterContextFlow<PopupFlow>(MasterContext::DailyQuest);
    recording->RegisterDecorator(std::make_shared<VantrelModules::PuzzleGames::GameCore::Analytics::BasicEventDecorator>(
        stack, nullptr, std::make_shared<FrontContext>(*front)));
    struct Step {
        std::shared_ptr<screens::IFlow> pushed;
        const char* expected;
    };
    // Only a flow type in the table moves the context. The derived map flow counts as its base and
    // gives "tournament"; the level flow, which is not listed, and the null flow leave that value
    // standing; the popup changes it to "daily" and the map changes it back.
    const Step steps[] = {{nullptr, "main"},
                          {std::make_shared<DerivedTournamentMapFlow>(), "tournament"},
                          {std::make_shared<LevelFlow>(), "tournament"},
                          {nullptr, "tournament"},
                          {std::make_shared<PopupFlow>(), "daily"},
                          {std::make_shared<TournamentMapFlow>(), "tournament"}};
    for (const Step& step : steps) {
        stack->Push(step.pushed);
        recording->events.clear();
        // Two different events are logged on each step, to show that the context comes from the
        // decorator and not from one event's own code.
        front->LogSeagullSeen(false);
        front->LogReviewViewInteraction(false, true);
        ASSERT_EQ(recording->events.size(), 2u);
        for (const auto& record : recording->events) EXPECT_EQ(record.Param("Context"), step.expected) << record.EventName;
    }
    // The saga gate view names the contexts; an unknown name changes nothing.
    const auto setContext = Fablewick::MasterContextSetter(*front);
    // The name handed in and the value sent differ in case: "Gate" becomes "gate".
    setContext("Gate");
    EXPECT_EQ(front->GetMasterContext().value, "gate");
    setContext("Nowhere");
    EXPECT_EQ(front->GetMasterContext().value, "gate");
}

TEST_F(AnalyticsTest, OnlyAFirstCompletionOfAMainLevelReachesTheProgressionEvents) {
    // Everything up to level 11 counts as completed, so level 12 is the next first completion.
    farthest->humanNumber = 11;
    struct Case {
        const char* what;
        levels::LevelProxy level;
        std::vector<int> expected;
    };
    // Numbers alone do not decide. The level in "Other" is number 12 as well, and the gate's quest
    // is number 13, so both are beyond 11, but neither belongs directly to the main database. The
    // replay does belong to it and fails on its number, as 11 is not beyond 11.
    const Case cases[] = {
        {"main level 12, farthest 11", levels.Main({11}), {12}},
        {"a replay of level 11", levels.Main({10}), {}},
        {"level 12 of another database", levels.Other(0), {}},
        {"a quest level of a gate, whose collection is the gate", levels.Main({12, 0}), {}},
        {"no level at all", levels::LevelProxy(), {}},
    };
    for (const Case& c : cases) {
        progression->completed.clear();
        front->LogLevelCompletedExternal(c.level);
        EXPECT_EQ(progression->completed, c.expected) << c.what;
    }
}

TEST_F(AnalyticsTest, TheMissionContextDescribesGateAndPlainLevels) {
    gates->gateIndex = 0;
    gates->keys = 2;
    front->UpdateMissioncontext(levels.Main({12, 0}));
    // A reference to the front's own context, so the checks further down see each later update
    // without fetching it again.
    const Fablewick::MissionContext& mission = front->missioncontext;
    // The gate id is the gate index plus one, padded to three digits: index 0 gives "001", and
    // index 11 below gives "012".
    EXPECT_EQ(mission.GateId, "001");
    EXPECT_EQ(mission.LevelId, 13);
    // The two numbers match the gate index 0 and the two keys set above, where a plain level has
    // its level number in this place.
    EXPECT_EQ(mission.MissionID, "normal0,2");
    EXPECT_EQ(mission.MissionName, "quest-a");
    EXPECT_EQ(mission.LevelContext, "main");
    EXPECT_TRUE(mission.IsValid);

    gates->gateIndex = 11;
    front->UpdateMissioncontext(levels.Main({12, 1}));
    EXPECT_EQ(mission.GateId, "012");
    // Each gate before this one adds three to the quest's own number: 14 + 3 * 11 = 47. For the
    // first gate nothing is added, so the quest there keeps its 13. The path still leads into the
    // first gate, so the 11 can only come from the gate manager.
    EXPECT_EQ(mission.LevelId, 14 + 3 * 11);

    // A plain level after a gate level: the gate id must be cleared, or events of this level would
    // still name the gate.
    front->UpdateMissioncontext(levels.Main({0}));
    EXPECT_EQ(mission.GateId, "");
    EXPECT_EQ(mission.LevelId, 1);
    EXPECT_EQ(mission.MissionID, "normal1");
    EXPECT_EQ(mission.MissionType, "normal");
    EXPECT_TRUE(mission.IsTutorial);

    // Resets the fields that identify the mission but not all of them, so `IsValid` has to be
    // checked before the others are relied on.
    front->InvalidateMissionContext();
    EXPECT_FALSE(mission.IsValid);
    EXPECT_EQ(mission.LevelId, -1);
    EXPECT_EQ(mission.MissionID, "Invalid");
    EXPECT_EQ(mission.LevelContext, "Invalid");
    EXPECT_EQ(mission.MissionName, "level-1") << "the name stays";
}

TEST_F(AnalyticsTest, MissionNamesAreCutToSeventyUnitsOrUnknown) {
    const std::string longName(75, 'n');
    levels.main->levelStubs[1].assetResourcePath = "M/" + longName + ".asset";
    // The new path needs a bundle entry of the same name, or there would be no level to take the
    // name from.
    levels.bundle->entries[longName] = std::make_shared<levels::LevelAsset>();
    levels.main->levelStubs[2].assetResourcePath = "";
    levels.bundle->entries[""] = std::make_shared<levels::LevelAsset>();
    front->UpdateMissioncontext(levels.Main({1}));
    // The name has 75 characters, so the last five are cut off and no mark is put in their place.
    EXPECT_EQ(front->missioncontext.MissionName, std::string(70, 'n'));
    front->UpdateMissioncontext(levels.Main({2}));
    EXPECT_EQ(front->missioncontext.MissionName, "unknown");
}

TEST_F(AnalyticsTest, ContextStacksJoinTheirEntriesInOrder) {
    EXPECT_EQ(front->GetSubContextStackAsString(), "");
    front->AddSubContext("Pregame");
    // The same name may be on the stack twice. Each removal takes one of them, so adds and removes
    // have to come in pairs, and removing a name that is not there changes nothing.
    front->AddSubContext("Pregame");
    EXPECT_EQ(front->GetSubContextStackAsString(), "Pregame:Pregame");
    front->RemoveSubContext("Pregame");
    front->RemoveSubContext("Absent");
    EXPECT_EQ(front->GetSubContextStackAsString(), "Pregame");

    front->AddMissionScheduledEventContexts({"a", "b", "a", "c"});
    // Takes out one entry for each name given, the first one found: from a, b, a, c the leading a
    // and the c go, leaving "b:a". Removing the last a would have left "a:b".
    front->RemoveMissionScheduledEventContexts({"a", "c"});
    EXPECT_EQ(front->GetMissionScheduledEventStackAsString(), "b:a");
}

TEST_F(AnalyticsTest, TheGameEventsCarryTheirNamesAndParameters) {
    engine::Engine engine;  // the shipped database's revision is the app's version code
    // Must come before the tap-to-skip event, which takes its level data from the attempt stored
    // here.
    const auto attempt = StartLevel();
    Fablewick::SeagullSeenLogger(*front)(true);
    front->LogReviewViewInteraction(true, false);
    // Place 4 in the main map is level 5, as the `LevelNumber` check below expects.
    front->LogMapPlayClicked(levels.Main({4}), std::string(Analytics::PlayButton));
    front->LogTapToSkipButtonClicked();
    front->LogFeatureUpgradeVersionError(1, 2, 3, 4);
    front->LogFeatureUpgradeException(std::make_exception_ptr(std::runtime_error("broken")), "at upgrade", 0, 1);
    // Names and order are checked in one go, so an extra event would fail here, and the lookups by
    // name below have just one candidate each.
    ASSERT_THAT(recording->Names(), ElementsAre("SeagullSeen", "userReviewInteraction", "mapPlayClicked", "tapToSkipButtonClicked",
                                                "errorReportingFeatureUpgradeVersionEvent", "errorReportingFeatureUpgradeException"));
    EXPECT_EQ(Logged("SeagullSeen")->Param("WasHit"), "True");
    EXPECT_EQ(Logged("userReviewInteraction")->Param("AskAgain"), "False");
    EXPECT_EQ(Logged("mapPlayClicked")->Param("buttonClicked"), "playButton");
    EXPECT_EQ(Logged("mapPlayClicked")->Param("LevelNumber"), "5");
    EXPECT_EQ(Logged("mapPlayClicked")->Param("LevelDatabaseName"), "Mainleveldatabase") << "as the level's analytics data names it";
    EXPECT_EQ(Logged("tapToSkipButtonClicked")->Param("LevelSeed"), "7") << "of the attempt stored at the level start";
    EXPECT_EQ(Logged("tapToSkipButtonClicked")->Param("PregameBoostersUsed"), "0");
    EXPECT_FALSE(Logged("errorReportingFeatureUpgradeVersionEvent")->ValidationRequired);
    // Exactly four, as many as the call had arguments; the shared fields of a basic event would
    // raise the number.
    EXPECT_EQ(Logged("errorReportingFeatureUpgradeVersionEvent")->Params.size(), 4u) << "not a basic event";
    EXPECT_THAT(*Logged("errorReportingFeatureUpgradeException")->Param("Exception"), ::testing::HasSubstr("broken"));
}

// The counterpart of the test above without `StartLevel`: with no attempt stored the call must
// return quietly, without an event and without failing.
TEST_F(AnalyticsTest, TapToSkipBeforeAnyLevelStartLogsNothing) {
    front->LogTapToSkipButtonClicked();
    EXPECT_THAT(recording->Names(), IsEmpty());
}

TEST_F(AnalyticsTest, TheFrontIsTheOneInstanceAndKeepsASessionUntilItEnds) {
    EXPECT_EQ(Analytics::Instance(), front.get());
    // The fixture's front already holds the single place, so a second one is refused by its
    // constructor and the first stays the instance.
    EXPECT_THROW(Analytics(gates, bus, flowEvents, progression, recording, farthest), runtime::util::SingleInstanceAlreadyInitialized);
    board::testing::SessionFixture fixture;
    board::LevelSession& session = fixture.Start();
    Fablewick::SessionAnalyticsPort(*front).RegisterLevelSession(session);
    EXPECT_EQ(front->LevelSession(), &session);
    // The front listens to the session's state and lets go of its pointer when the session fails,
    // so it does not keep pointing at a level that is over.
    session.SetState(board::LevelSessionState::Failed);
    EXPECT_EQ(front->LevelSession(), nullptr);
    // Destroying the front frees the place again, which is what lets every test of this fixture
    // build a new one.
    front.reset();
    EXPECT_EQ(Analytics::Instance(), nullptr);
}

TEST(GameAnalyticsTypesTest, TheSeagullEventsSchemaHashIsTheRecordedOne) {
    // The descriptions live in a registry of this test's own, so the result does not depend on
    // what other tests have registered.
    core::reflection::ScopedRegistry scope;
    va::RegisterAnalyticsEventsTypes(scope.Get());
    VantrelModules::PuzzleCore::LevelPlaying::RegisterGameFlowAnalyticsTypes(scope.Get());
    Fablewick::RegisterGameAnalyticsTypes(scope.Get());
    const va::EventDefinition seagull =
        va::EventDefinitions::GenerateDefinition(core::reflection::TypeOf<Analytics::SeagullSeenEvent>(), nullptr);
    // The hash is made from the event's described schema, so a change to that description shows up
    // here even if the code still compiles. On a failure the message prints the text the hash was
    // made from, which shows what differs.
    EXPECT_EQ(seagull.GenerateSchemaHash(), "ba771f0a94da0c8d66da8acae8a42114") << seagull.GetEventSchemaHashBasis();
}

class AdjustProgressionEventsTest : public ::testing::Test {
protected:
    // Plays the end of one attempt through a new flow's hooks and gives back the names sent for it
    // alone, as the list is emptied first. The logger has to be attached to `flowEvents` already,
    // which the fixture sees to.
    std::vector<std::string> EndAttempt(const levels::LevelProxy& level, VantrelModules::PuzzleCore::LevelPlaying::LevelEndState end) {
        external->tracked.clear();
        auto attempt = std::make_shared<Attempt>();
        attempt->proxy = level;
        attempt->endState = end;
        const std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow> flow = flowEvents.NewFlow();
        RunHooks(flow->LevelEndedHook().InvokeAll(attempt));
        return external->tracked;
    }

    class Tracked final : public va::IExternalAnalytics {
    public:
        void RegisterListener(std::shared_ptr<va::IExternalAnalyticsListener>) override {}
        void Track(const std::string& name, const va::ExternalValue& value) override {
            // Milestones are sent by name only; a value of any kind fails the test, whichever case
            // is running.
            EXPECT_TRUE(std::holds_alternative<std::monostate>(value)) << name;
            tracked.push_back(name);
        }
        std::vector<std::string> tracked;
    };

    MainMapWithGate levels;
    saga_tutorials_test::FlowEvents flowEvents;
    SetGates gates;
    std::shared_ptr<Tracked> external = std::make_shared<Tracked>();
    // Comes last because it is built from the three members above and is so destroyed before them.
    Fablewick::AdjustProgressionEventsLogger logger{flowEvents, external, gates};
};

TEST_F(AdjustProgressionEventsTest, OnlyACompletedAttemptAtAFixedMainLevelSendsItsMilestone) {
    using End = VantrelModules::PuzzleCore::LevelPlaying::LevelEndState;
    struct Case {
        const char* what;
        levels::LevelProxy level;
        End end;
        std::vector<std::string> expected;
    };
    // The paths count from 0, so `{9}` is level 10 and `{2}` is level 3. Level 10 appears with all
    // three endings to show that the ending decides, and level 4 completes without sending
    // anything because just certain numbers are listed.
    const Case cases[] = {
        {"main level 10 completed", levels.Main({9}), End::Completed, {"level_10_completed"}},
        {"main level 10 failed", levels.Main({9}), End::Failed, {}},
        {"main level 10 abandoned", levels.Main({9}), End::Abandoned, {}},
        {"main level 3 completed", levels.Main({2}), End::Completed, {"level_3_completed"}},
        {"main level 4 is not listed", levels.Main({3}), End::Completed, {}},
        {"level 12 of another database", levels.Other(0), End::Completed, {}},
        {"an invalid level", levels::LevelProxy(), End::Completed, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(EndAttempt(c.level, c.end), c.expected) << c.what;
}

TEST_F(AdjustProgressionEventsTest, OnlyTheFirstGateSendsItsMilestone) {
    // Place 14 is the second gate and place 12 the first. The second goes first, while the list is
    // still empty, so the final check also shows that it sent nothing.
    gates.unlocked(levels.Main({14}));
    EXPECT_THAT(external->tracked, IsEmpty()) << "the second gate";
    gates.unlocked(levels.Main({12}));
    EXPECT_THAT(external->tracked, ElementsAre("gate_1_unlocked"));
}

}  // namespace
