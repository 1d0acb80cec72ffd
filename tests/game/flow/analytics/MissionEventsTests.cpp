// The level-bound event bases built from an attempt: its boosters and seed, its paid continues,
// its whole seconds and its statistics.
#include "game/flow/analytics/MissionEvents.h"

#include "core/reflection/Registry.h"
#include "game/flow/analytics/LevelEvents.h"
#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

#include <gmock/gmock.h>
#include "tests/game/flow/analytics/AttemptFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace flow_analytics_test;
namespace va = VantrelModules::Analytics;

// Builds events straight from a fake attempt, without running a flow, and checks their parameters
// as recorded text. EndedEvent is the smallest concrete event over MissionEndEvent, and Logged()
// passes it through a recording service. HasValue() is asked on the event before logging, Param()
// on the record after it. A test fills in the attempt before building an event and builds a new
// one after changing the attempt. The last test reads the definitions generated from the
// registered types instead.
class EndedEvent final : public lp::MissionEndEvent {
public:
    using MissionEndEvent::MissionEndEvent;
    va::VantrelAnalytics::EventAttribute Attribute() const override { return {"testEnded", true}; }
};

// Uses a fresh recorder with no decorators registered here, so the parameters come from the event
// and not from a flow's analytics. The record is returned by value because the recorder ends with
// this function, and at(0) throws if nothing was recorded.
va::RecordingAnalytics::Record Logged(lp::MissionEndEvent& event) {
    va::RecordingAnalytics recording;
    recording.LogEvent(event);
    return recording.events.at(0);
}

lp::BoosterInfo Booster(const char* id) {
    lp::BoosterInfo booster;
    booster.id = id;
    booster.isSelected = true;
    return booster;
}

TEST(MissionEventsTest, PregameBoostersCountTheRegularAndUnlimitedOnesOnlyWhenTheSessionWentOnToPlay) {
    SetAttempt attempt;
    EndedEvent unstarted(attempt);
    EXPECT_FALSE(unstarted.PregameBoostersUsed.HasValue()) << "no start info: left for the missing-parameter report";
    EXPECT_FALSE(unstarted.LevelSeed.HasValue());

    attempt.runner->startInfo = std::make_shared<lp::LevelStartInfo>();
    // The accessors return references to the stored lists, so assigning to them fills the start
    // info.
    attempt.runner->startInfo->SelectedRegularPregameBoosters() = {Booster("BoosterA"), Booster("BoosterB")};
    attempt.runner->startInfo->SelectedUnlimitedPregameBoosters() = {Booster("BoosterC")};
    attempt.seed = 1234;
    // Logged() takes a non-const reference, which a temporary event could not bind to.
    // Dereferencing the unique_ptr gives an lvalue, and the event lives until the full expression
    // ends.
    const auto record = Logged(*std::make_unique<EndedEvent>(attempt));
    // Two regular and one unlimited booster: 2 + 1 = 3.
    EXPECT_EQ(record.Param("PregameBoostersUsed"), "3");
    EXPECT_EQ(record.Param("LevelSeed"), "1234");
    EXPECT_EQ(record.Param("LevelSecondsAimed"), std::nullopt) << "set only by the aiming decorator";
}

TEST(MissionEventsTest, OnlyCoinAndRealMoneyContinuesCountAsPaidAndTheAdOnesComeFromTheAdsData) {
    SetAttempt attempt;
    // One continue of each kind, so the "2" expected below can only be "Coins" plus "Purchase",
    // with "Ad" left out.
    attempt.continues = {"Coins", "Purchase", "Ad"};
    EndedEvent event(attempt);
    EXPECT_FALSE(event.AdContinuesUsed.HasValue()) << "left to the ads decorator";
    // The first value is the number of ad continues and the second the moves they added, as the
    // two expectations at the end show. It must be called before logging for the record to carry
    // them.
    event.SetAdsData(1, 5);
    const auto record = Logged(event);
    EXPECT_EQ(record.Param("ContinuesUsed"), "2");
    EXPECT_EQ(record.Param("AdContinuesUsed"), "1");
    EXPECT_EQ(record.Param("MovesAddedByAdsContinue"), "5");
}

TEST(MissionEventsTest, SecondsPlayedAreTruncatedTowardZero) {
    struct Case {
        double seconds;
        const char* expected;
    };
    // 59.9 gives 59 and 0.4 gives 0, so nothing is rounded up. The negative case goes further than
    // cutting the fraction, which would give -3: it is held at 0.
    for (const Case& c : {Case{59.9, "59"}, Case{60.0, "60"}, Case{0.4, "0"}, Case{-3.5, "0"}}) {
        SetAttempt attempt;
        attempt.secondsPlayed = c.seconds;
        EndedEvent event(attempt);
        EXPECT_EQ(Logged(event).Param("LevelSecondsPlayed"), c.expected) << c.seconds;
    }
}

TEST(MissionEventsTest, AnEmptyFreebieTypeIsAbsentWhileTheFreebieFlagsAreAlwaysThere) {
    SetAttempt attempt;
    // "GamePiece" is left out on purpose of the check below: the fake answers 0 for an unknown
    // source, and the parameter is still logged, as "0".
    attempt.stats->movesAdded = {{"Continue", 10}, {"PreGameBooster", 3}};
    EndedEvent plain(attempt);
    const auto record = Logged(plain);
    EXPECT_EQ(record.Param("FreebieType"), std::nullopt);
    EXPECT_EQ(record.Param("FreebiePaid"), "False");
    EXPECT_EQ(record.Param("FreebieVideoWatched"), "False");
    EXPECT_EQ(record.Param("MovesAddedByContinue"), "10");
    EXPECT_EQ(record.Param("MovesAddedByPreGameBooster"), "3");
    EXPECT_EQ(record.Param("MovesAddedByGamePiece"), "0");

    attempt.stats->freebieType = "BoosterA";
    attempt.stats->freebiePaid = true;
    // A new event is built for the changed statistics; the earlier one has already been logged
    // with the old values.
    EndedEvent paid(attempt);
    const auto withFreebie = Logged(paid);
    EXPECT_EQ(withFreebie.Param("FreebieType"), "BoosterA");
    EXPECT_EQ(withFreebie.Param("FreebiePaid"), "True");
}

// The records' columns come from the registered properties: every level event carries the
// level's fields, the attempt's and, for an ended one, its statistics, besides its own.
TEST(MissionEventsTest, TheDefinitionsOfLevelEventsListTheBasesParameters) {
    // The registry must be filled with both sets of types before a definition is generated, since
    // the parameter names are read from the registered properties. The scope keeps these
    // registrations to this test.
    core::reflection::ScopedRegistry scope;
    va::RegisterAnalyticsEventsTypes(scope.Get());
    lp::RegisterGameFlowAnalyticsTypes(scope.Get());
    const auto names = [](const core::reflection::TypeInfo* type) {
        std::vector<std::string> found;
        for (const auto& param : va::EventDefinitions::GenerateDefinition(type, nullptr).EventParams) found.push_back(param.MemberName);
        return found;
    };
    using ::testing::Contains;
    using ::testing::Not;
    const auto failed = names(core::reflection::TypeOf<lp::MissionFailedEvent>());
    // Names from each layer are mixed here, the level's, the attempt's, the statistics' and the
    // event's own, so a base whose properties are no longer registered shows up as a missing name.
    for (const char* name : {"LevelNumber", "LevelDatabaseName", "GateNumber", "PregameBoostersUsed", "LevelSeed", "ContinuesUsed",
                             "LevelSecondsPlayed", "FreebieType", "AdContinuesUsed", "Context", "UserLives"})
        EXPECT_THAT(failed, Contains(name));
    const auto started = names(core::reflection::TypeOf<lp::MissionStartedEvent>());
    EXPECT_THAT(started, Contains("BoosterInventory"));
    EXPECT_THAT(started, Contains("PregameBoostersUsed"));
    // A started event has the attempt's parameters but none that are known only at its end.
    EXPECT_THAT(started, Not(Contains("ContinuesUsed")));
    EXPECT_THAT(names(core::reflection::TypeOf<lp::LevelContinuedEvent>()), Contains("OutOfMovesType"));
    EXPECT_THAT(names(core::reflection::TypeOf<lp::MissionCompletedEvent>()), Contains("FirstComplete"));
    EXPECT_THAT(names(core::reflection::TypeOf<lp::LevelSessionCreatedEvent>()), Contains("LevelHash"));
}

}  // namespace
