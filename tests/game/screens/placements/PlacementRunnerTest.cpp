// The runners over scripted runnables: phases, breaking the flow, forms, blocked placements, the
// running ID, and the view limits that decide whether a skippable gets its turn.
#include "tests/game/screens/placements/PlacementFakes.h"

#include <gmock/gmock.h>

namespace placements_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Selects which fake RegisterAll() makes: one with the no-break form, one with the can-break form,
// or one that offers both.
enum class Form { NoBreak, CanBreak, Both };
// In the script, the first value is the number of views shown during a turn and the second tells
// whether the turn breaks the flow. So {1} shows one view, and {0, true} shows none and breaks.
struct Scripted {
    const char* id;
    Form form;
    Script script;
};

struct RunCase {
    const char* name;
    const char* section;
    std::vector<Scripted> runnables;
    // A pointer keeps the identifier's real type, which Run() finds out with a dynamic_cast. A
    // copy held as the base class would lose it, and the placements would all look non-breakable.
    const PlacementIdentifier* placement;
    // The expected turns in order. A runnable with both forms logs its ID with ":nobreak" added,
    // so the list also shows which form ran.
    std::vector<std::string> turns;
    bool wasFlowBroken;
};

class PlacementRunnerTest : public PlacementsTest {
protected:
    // Registers in the order given, which a case may choose to differ from the order in its
    // configuration. Build() must come first, since the registry belongs to the system it makes.
    void RegisterAll(const std::vector<Scripted>& runnables) {
        for (const Scripted& r : runnables) {
            if (r.form == Form::NoBreak) Register<NoBreakRunnable>(r.id, r.script);
            else if (r.form == Form::CanBreak) Register<CanBreakRunnable>(r.id, r.script);
            else Register<BothFormsRunnable>(r.id, r.script);
        }
    }
    // Takes the breakable or the non-breakable path by the identifier's dynamic type. The
    // non-breakable run has no broken flag, so it answers false, and its cases must expect false.
    bool Run(const PlacementIdentifier& placement) {
        if (auto* breakable = dynamic_cast<const BreakablePlacementIdentifier*>(&placement)) return RunBreakable(*breakable);
        RunNonBreakable();
        return false;
    }
};

TEST_F(PlacementRunnerTest, RunsPhasesInOrderAndStopsWhereARunnableBreaksTheFlow) {
    // The first case registers S2, U2, S1, U1 and expects U1, U2, S1, S2: the order comes from the
    // configuration, not from registration. In the last case "C" is scripted to break, but it has
    // no form that PreAnimateAvatar allows, so it gets no turn and the skippable "N" still runs.
    // In the case with both forms, "B" is scripted to break too, yet its no-break form runs and
    // "U2" follows.
    const RunCase cases[] = {
        {"unskippables then skippables, list order",
         R"({"MapIdle": {"Unskippable": [{"ID": "U1", "Enabled": true}, {"ID": "U2", "Enabled": true}],
                         "Skippable": [{"ID": "S1", "Enabled": true}, {"ID": "S2", "Enabled": true}]}})",
         {{"S2", Form::NoBreak, {}}, {"U2", Form::CanBreak, {}}, {"S1", Form::NoBreak, {}}, {"U1", Form::NoBreak, {}}},
         &PlacementIdentifier::MapIdle, {"U1", "U2", "S1", "S2"}, false},
        {"a first unskippable that breaks stops everything",
         R"({"MapIdle": {"Unskippable": [{"ID": "U1", "Enabled": true}, {"ID": "U2", "Enabled": true}],
                         "Skippable": [{"ID": "S1", "Enabled": true}]}})",
         {{"U1", Form::CanBreak, {0, true}}, {"U2", Form::NoBreak, {}}, {"S1", Form::NoBreak, {}}},
         &PlacementIdentifier::MapIdle, {"U1"}, true},
        {"a skippable that breaks stops those behind it",
         R"({"SessionStart": {"Unskippable": [{"ID": "U1", "Enabled": true}],
                              "Skippable": [{"ID": "S1", "Enabled": true}, {"ID": "S2", "Enabled": true}]}})",
         {{"U1", Form::NoBreak, {}}, {"S1", Form::CanBreak, {0, true}}, {"S2", Form::NoBreak, {}}},
         &PlacementIdentifier::SessionStart, {"U1", "S1"}, true},
        {"both forms run the no-break form, and so never break",
         R"({"PostAnimateAvatar": {"Unskippable": [{"ID": "B", "Enabled": true}, {"ID": "U2", "Enabled": true}]}})",
         {{"B", Form::Both, {0, true}}, {"U2", Form::NoBreak, {}}},
         &PlacementIdentifier::PostAnimateAvatar, {"B:nobreak", "U2"}, false},
        {"disabled, missing \"Enabled\", unregistered and other-case IDs are passed over; an ID listed twice runs twice",
         R"({"MapIdle": {"Unskippable": [{"ID": "A", "Enabled": true}, {"ID": "D", "Enabled": false}, {"ID": "N"},
                                         {"ID": "Ghost", "Enabled": true}, {"ID": "a", "Enabled": true}, {"ID": "A", "Enabled": true}]}})",
         {{"A", Form::NoBreak, {}}, {"D", Form::NoBreak, {}}, {"N", Form::NoBreak, {}}},
         &PlacementIdentifier::MapIdle, {"A", "A"}, false},
        {"an empty list completes showing nothing",
         R"({"MapIdle": {}})", {{"A", Form::NoBreak, {1}}}, &PlacementIdentifier::MapIdle, {}, false},
        {"at the non-breakable placement a can-break-only runnable is passed over",
         R"({"PreAnimateAvatar": {"Unskippable": [{"ID": "C", "Enabled": true}, {"ID": "B", "Enabled": true}],
                                  "Skippable": [{"ID": "N", "Enabled": true}]}})",
         {{"C", Form::CanBreak, {0, true}}, {"B", Form::Both, {}}, {"N", Form::NoBreak, {}}},
         &PlacementIdentifier::PreAnimateAvatar, {"B:nobreak", "N"}, false},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, so each must start anew: the checks below expect a
        // log with the turns of this case alone.
        StartCase();
        Build(c.section);
        RegisterAll(c.runnables);
        EXPECT_EQ(Run(*c.placement), c.wasFlowBroken);
        EXPECT_THAT(log->turns, ElementsAreArray(c.turns));
        // The ID must be empty after each kind of ending: a full run, a broken flow and a run
        // without turns.
        EXPECT_EQ(system->placementRunner->RunningPlacementId(), "");
    }
}

// A runnable with neither form.
class FormlessRunnable : public IPlacementRunnable {
public:
    // The script and the log are accepted and dropped, so that Register() can make this type like
    // the other fakes. It could not log a turn, and its only trace is the reported mismatch.
    FormlessRunnable(std::string id, Script, std::shared_ptr<TurnLog>) : id(std::move(id)) {}
    std::string ID() const override { return id; }

private:
    std::string id;
};

TEST_F(PlacementRunnerTest, ARunnableWithoutAFormThePlacementAllowsIsReportedWithBothIdsAndPassedOver) {
    // "C" is listed at both placements on purpose. Its can-break form is refused at
    // PreAnimateAvatar and allowed at MapIdle, so the mismatch depends on the placement as well as
    // the runnable.
    Build(R"({"PreAnimateAvatar": {"Unskippable": [{"ID": "C", "Enabled": true}, {"ID": "N", "Enabled": true}]},
              "MapIdle": {"Unskippable": [{"ID": "F", "Enabled": true}, {"ID": "C", "Enabled": true}]}})");
    Register<CanBreakRunnable>("C");
    Register<NoBreakRunnable>("N");
    Register<FormlessRunnable>("F");
    RunNonBreakable();
    // "F" is reported and passed over, then "C" runs without breaking. A mismatch therefore
    // neither ends the phase nor counts as a broken flow.
    EXPECT_FALSE(RunBreakable(PlacementIdentifier::MapIdle));
    // Each event carries the runnable's ID and then the placement's. "C" appears once, for the
    // non-breakable placement only.
    EXPECT_THAT(ClientErrors(), ElementsAre("PlacementRunnableTypeMismatch|C|PreAnimateAvatar",
                                            "PlacementRunnableTypeMismatch|F|MapIdle"));
    // "N" ran behind the refused "C", and "C" ran behind the refused "F".
    EXPECT_THAT(log->turns, ElementsAre("N", "C"));
    // The stack trace is only required to be present, as its text differs between builds.
    EXPECT_FALSE(analytics->events[0].Params.at("stackTrace").empty());
}

TEST_F(PlacementRunnerTest, RunningPlacementIdNamesTheRunnableDuringItsTurnOnly) {
    Build(R"({"MapIdle": {"Unskippable": [{"ID": "U", "Enabled": true}], "Skippable": [{"ID": "S", "Enabled": true}]}})");
    Register<NoBreakRunnable>("U");
    Register<CanBreakRunnable>("S");
    EXPECT_EQ(system->placementRunner->RunningPlacementId(), "");
    RunBreakable(PlacementIdentifier::MapIdle);
    // The fakes note the running ID from inside their turns. One unskippable with the no-break
    // form and one skippable with the can-break form cover both phases and both forms.
    EXPECT_THAT(log->runningIds, ElementsAre("U", "S"));
    EXPECT_EQ(system->placementRunner->RunningPlacementId(), "");
}

// Before each skippable's turn, the views shown so far in this run are compared with the
// placement's limit, and those of its category with the category's limit. The turn is given only
// while both counts are below their limits. A limit that is not configured stops nothing.
TEST_F(PlacementRunnerTest, ViewLimitsDecideWhichSkippablesRun) {
    // There is no placement and no broken flag here: the cases all run at MapIdle, and none of
    // their scripts breaks the flow.
    struct LimitCase {
        const char* name;
        const char* section;
        std::vector<Scripted> runnables;
        std::vector<std::string> turns;
    };
    // In the first case M1 shows a view, so Monetization stands at 1 of 1 and M2 is skipped. D1
    // meets a total of 1, below 2, and runs; D2 meets 2 and is skipped. In the second, B starts at
    // 2 of 3 and runs, while C meets 3 and is skipped although it would show nothing. In the
    // third, U2 runs with the total already at 1 of 1: limits hold back skippables only.
    const LimitCase cases[] = {
        {"total 2 and Monetization 1: one Monetization view skips Monetization, Default runs until the total is 2",
         R"({"MapIdle": {"ViewLimit": 2, "CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 1}],
             "Skippable": [{"ID": "M1", "Enabled": true}, {"ID": "M2", "Enabled": true},
                           {"ID": "D1", "Enabled": true, "PlacementCategory": "Default"},
                           {"ID": "D2", "Enabled": true, "PlacementCategory": "Default"}]}})",
         {{"M1", Form::NoBreak, {1}}, {"M2", Form::NoBreak, {1}}, {"D1", Form::NoBreak, {1}}, {"D2", Form::NoBreak, {1}}},
         {"M1", "D1"}},
        {"a count one below the limit runs, equal skips",
         R"({"MapIdle": {"ViewLimit": 3, "Skippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true},
                                                       {"ID": "C", "Enabled": true}]}})",
         {{"A", Form::NoBreak, {2}}, {"B", Form::NoBreak, {1}}, {"C", Form::NoBreak, {0}}},
         {"A", "B"}},
        {"views by unskippables count: ViewLimit 1 leaves no room for skippables",
         R"({"MapIdle": {"ViewLimit": 1, "Unskippable": [{"ID": "U", "Enabled": true}, {"ID": "U2", "Enabled": true}],
                         "Skippable": [{"ID": "S", "Enabled": true}]}})",
         {{"U", Form::NoBreak, {1}}, {"U2", Form::NoBreak, {1}}, {"S", Form::NoBreak, {}}},
         {"U", "U2"}},
        {"no limits at all: every skippable runs",
         R"({"MapIdle": {"Skippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true}, {"ID": "C", "Enabled": true}]}})",
         {{"A", Form::NoBreak, {5}}, {"B", Form::NoBreak, {5}}, {"C", Form::NoBreak, {5}}},
         {"A", "B", "C"}},
        {"two limit entries for a category: the first counts",
         R"({"MapIdle": {"CategoryViewLimit": [{"Category": "Default", "ViewLimit": 1}, {"Category": "Default", "ViewLimit": 9}],
             "Skippable": [{"ID": "A", "Enabled": true, "PlacementCategory": "Default"},
                           {"ID": "B", "Enabled": true, "PlacementCategory": "Default"}]}})",
         {{"A", Form::NoBreak, {1}}, {"B", Form::NoBreak, {1}}},
         {"A"}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartCase();
        Build(c.section);
        RegisterAll(c.runnables);
        RunBreakable(PlacementIdentifier::MapIdle);
        // A skipped runnable leaves no entry, so comparing the whole list checks both who ran and
        // who was held back.
        EXPECT_THAT(log->turns, ElementsAreArray(c.turns));
    }
}

TEST_F(PlacementRunnerTest, CountsResetAtEveryRunAndStayWhenAPlacementIsBlocked) {
    Build(R"({"PreAnimateAvatar": {"Unskippable": [{"ID": "P", "Enabled": true}]},
              "MapIdle": {"ViewLimit": 1, "Skippable": [{"ID": "S", "Enabled": true}]}})");
    Register<NoBreakRunnable>("P", Script{2});
    Register<NoBreakRunnable>("S", Script{1});
    RunNonBreakable();
    // "P" names no category, so the mediator it was given is the Monetization one. The pointer
    // stays good for later runs, because the counts are reset on the same object.
    std::shared_ptr<IPlacementViewMediator> monetization = log->lastMediator;
    EXPECT_EQ(monetization->GetViewShownCount(), 2);
    EXPECT_FALSE(RunBreakable(PlacementIdentifier::MapIdle));
    EXPECT_THAT(log->turns, ElementsAre("P", "S"));  // the two views at PreAnimateAvatar do not count at MapIdle
    // The presentation's own tally is not reset between runs: two shows by "P" and one by "S" make
    // 3, while the mediator's count below is down to 1.
    EXPECT_EQ(presentation->shows, 3);
    // The count of 2 was cleared when the MapIdle run began, and "S" then added one. Without that
    // reset, "S" would have met 2 views against a limit of 1 and been skipped.
    EXPECT_EQ(monetization->GetViewShownCount(), 1);

    auto blocker = std::make_shared<ScriptedBlocker>(true);
    system->placementBlockerRegistry->RegisterPlacementsBlocker(blocker);
    Fibers::EnumeratorResult<bool> broken(true);  // left as the caller set it
    // Run() is called directly, because the test needs its own result object to see that a blocked
    // run does not write to it.
    RunToEnd(system->placementRunner->Run(PlacementIdentifier::MapIdle, broken));
    RunNonBreakable();
    EXPECT_TRUE(broken);
    // Two blocked runs ask the blocker twice: the question comes once at the start of a run and
    // not before each phase or turn.
    EXPECT_EQ(blocker->asked, 2);  // once per run
    EXPECT_THAT(log->turns, ElementsAre("P", "S"));
    EXPECT_EQ(monetization->GetViewShownCount(), 1);  // the previous run's count stays
    EXPECT_EQ(system->placementRunner->RunningPlacementId(), "");
    EXPECT_THAT(ClientErrors(), IsEmpty());
}

TEST_F(PlacementRunnerTest, CategoryLimitsArePerPlacementAndOverridesApplyEverywhereUntilRemoved) {
    // "A" and "B" are both Monetization by default. Session start allows one such view and the map
    // two, while "D" is Default and has no category limit.
    Build(R"({"SessionStart": {"CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 1}],
                               "Skippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true}]},
              "MapIdle": {"CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 2}],
                          "Skippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true},
                                        {"ID": "D", "Enabled": true, "PlacementCategory": "Default"}]}})");
    Register<NoBreakRunnable>("A", Script{1});
    Register<NoBreakRunnable>("B", Script{1});
    Register<NoBreakRunnable>("D", Script{1});
    RunBreakable(PlacementIdentifier::SessionStart);
    RunBreakable(PlacementIdentifier::MapIdle);
    // At SessionStart "A" uses up the limit of 1 and "B" is skipped. At MapIdle the count starts
    // at 0 again, so "A" and "B" both fit under 2, and "D" follows.
    EXPECT_THAT(log->turns, ElementsAre("A", "A", "B", "D"));

    log->turns.clear();
    // The override names a category but no placement, so it replaces both configured limits. No
    // count is below 0, and "A" and "B" lose their turns everywhere.
    system->placementRunner->SetOverrideCategoryViewLimit(PlacementCategory::Monetization, 0);
    RunBreakable(PlacementIdentifier::SessionStart);
    RunBreakable(PlacementIdentifier::MapIdle);
    // SessionStart adds nothing at all, and MapIdle adds only the Default runnable.
    EXPECT_THAT(log->turns, ElementsAre("D"));

    log->turns.clear();
    system->placementRunner->RemoveOverrideCategoryViewLimit(PlacementCategory::Monetization);
    system->placementRunner->RemoveOverrideCategoryViewLimit(PlacementCategory::Default);  // none set: no change
    RunBreakable(PlacementIdentifier::MapIdle);
    // The configured limit of 2 applies again after the removal, so both Monetization runnables
    // are back.
    EXPECT_THAT(log->turns, ElementsAre("A", "B", "D"));
}

TEST_F(PlacementRunnerTest, CategoryLimitsAreCachedWhileThePlacementLimitIsReadAfresh) {
    Build(R"({"MapIdle": {"ViewLimit": 5, "CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 1}],
                          "Skippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true}]}})");
    Register<NoBreakRunnable>("A", Script{1});
    Register<NoBreakRunnable>("B", Script{1});
    // This first run matters for the rest of the test: the category limit of 1 is read here and
    // kept.
    RunBreakable(PlacementIdentifier::MapIdle);
    EXPECT_THAT(log->turns, ElementsAre("A"));

    // A raised category limit is not seen (cached); a lowered placement limit is.
    Download(R"({"MapIdle": {"ViewLimit": 5, "CategoryViewLimit": [{"Category": "Monetization", "ViewLimit": 9}],
                             "Skippable": [{"ID": "A", "Enabled": true}, {"ID": "B", "Enabled": true}]}})");
    log->turns.clear();
    RunBreakable(PlacementIdentifier::MapIdle);
    // With the new category limit of 9, "B" would have met 1 of 9 and a total of 1 of 5, and would
    // have run. It is still held back by the 1 read earlier.
    EXPECT_THAT(log->turns, ElementsAre("A"));
    Download(R"({"MapIdle": {"ViewLimit": 1, "Skippable": [{"ID": "B", "Enabled": true}, {"ID": "A", "Enabled": true}]}})");
    log->turns.clear();
    RunBreakable(PlacementIdentifier::MapIdle);
    // "B" now stands before "A", which shows that the list of skippables is also read afresh and
    // not kept from the first run.
    EXPECT_THAT(log->turns, ElementsAre("B"));
}

TEST(PlacementsEnabledStateTest, OneBlockingBlockerDisablesPlacementsAndLaterOnesAreNotAsked) {
    PlacementsEnabledState state;
    // Without a blocker, placements are enabled.
    EXPECT_TRUE(state.IsEnabled());
    auto open = std::make_shared<ScriptedBlocker>(false);
    auto blocking = std::make_shared<ScriptedBlocker>(true);
    auto later = std::make_shared<ScriptedBlocker>(false);
    state.RegisterPlacementsBlocker(open);
    // The same object is kept twice, so registering does not look for duplicates.
    state.RegisterPlacementsBlocker(open);  // asked twice
    EXPECT_TRUE(state.IsEnabled());
    state.RegisterPlacementsBlocker(blocking);
    state.RegisterPlacementsBlocker(later);
    EXPECT_FALSE(state.IsEnabled());
    // The check with the two "open" entries asks them once each, which makes 2. The last check
    // asks both again before it reaches the blocking one, which makes 4. The first check of all
    // had no blocker to ask.
    EXPECT_EQ(open->asked, 4);
    EXPECT_EQ(blocking->asked, 1);
    // The answer is settled at the first blocker that blocks, so one registered behind it may go
    // unasked. Code must not count on being asked each time.
    EXPECT_EQ(later->asked, 0);
}

}  // namespace
}  // namespace placements_test
