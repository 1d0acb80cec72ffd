// The freebie's choice: fixed first entries, the weighted draw, what is left out, and the run around it.
#include "tests/game/powers/BoosterFakes.h"

#include "game/powers/boosters/FreebieLogic.h"
#include "runtime/util/random/IRandom.h"

namespace powers::testing {
namespace {

using board::LevelSession;
using Entry = board::LevelVisuals::FreebieEntry;

// Makes the draw repeatable: a test sets value to the fraction it wants, while both range calls
// return their lower bound.
class FixedRandom : public VantrelModules::Random::IRandom {
public:
    float GetNextFloat() override { return value; }
    int Range(int minValue, int) override { return minValue; }
    float RangeFloat(float minValue, float) override { return minValue; }
    float value = 0.0f;
};

class MemoryCounter : public IFreebieCounter {
public:
    int NumFreebieUsed() const override { return used; }
    void SetNumFreebieUsed(int value) override { used = value; }
    int used = 0;
};

class RecordingEvents : public IFreebieEvents {
public:
    // Copies the type name into its own string, so a record can still be compared after the logic
    // that ran is gone.
    void Emit(int type, const BoosterLogic& chosen, int value) override { emitted.push_back({type, std::string(chosen.TypeName()), value}); }
    struct Emitted {
        int type;
        std::string context;
        int value;
    };
    std::vector<Emitted> emitted;
};

class FreebieTest : public BoosterFixture {
public:
    FreebieTest() {
        // sources holds plain addresses of the fixture's own members, so tests steer a choice by
        // changing counter or random in place, even after Start.
        sources.counter = &counter;
        sources.events = &events;
        sources.random = &random;
        // The weights add up to 5, giving running sums 1, 4 and 5. A draw of 0.99 lands at 4.95
        // and takes the third entry.
        sources.normal = {{"ShieldBoosterLogic", 1.0f}, {"TripleQueueBoosterLogic", 3.0f}, {"FreebieExtraMovesLogic", 1.0f}};
        sources.hardMode = {{"PindleJarBoosterLogic", 1.0f}, {"SuperAimBoosterLogic", 1.0f}};
    }
    FreebieSources sources;
    MemoryCounter counter;
    RecordingEvents events;
    FixedRandom random;
};

TEST(FreebieDraw, TakesTheFirstEntryWhoseRunningSumReachesTheDraw) {
    const std::vector<Entry> entries = {{"A", 1.0f}, {"B", 3.0f}};
    const std::vector<bool> none(2, false);
    struct Case {
        float r;
        std::vector<bool> excluded;
        const char* expected;
    };
    // The fraction r is scaled by the weights that remain: 0.25 of 4 is 1.0 and still reaches A,
    // 0.26 gives 1.04 and goes on to B. An excluded entry adds no weight and cannot win, even at r
    // = 0, where its sum would already reach the draw.
    const Case cases[] = {
        {0.25f, none, "A"},  // running sums 1 and 4 against 1.0
        {0.26f, none, "B"},
        {1.0f, none, "B"},
        {0.0f, {true, false}, "B"},
        {0.9f, {false, true}, "A"},
        {0.5f, {true, true}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        const Entry* got = FreebieLogic::Draw(entries, c.excluded, c.r);
        EXPECT_EQ(got ? got->logicPrefab : std::string("none"), c.expected ? c.expected : "none");
    }
    EXPECT_EQ(FreebieLogic::Draw({}, {}, 0.5f), nullptr);
}

TEST_F(FreebieTest, FixedFirstFreebiesFollowTheListsWithOneCounterThenDraw) {
    sources.fixedFirstFreebies = true;
    LevelSession& s = Start();
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "ShieldBoosterLogic");
    // The count of freebies used serves as an index into the list: 0 gives the first entry, 1 the
    // second, and 3 is past a list of three.
    counter.used = 1;
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "TripleQueueBoosterLogic");
    counter.used = -4;  // a damaged count reads as none
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "ShieldBoosterLogic");
    counter.used = 3;
    random.value = 0.99f;
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "FreebieExtraMovesLogic") << "past the list: drawn";

    // The difficulty is read at each choice: the same session now uses the hard list, and a count
    // of 1 picks its second entry.
    proxy->difficulty = board::LevelDifficulty::Hard;
    counter.used = 1;
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "SuperAimBoosterLogic");
}

TEST_F(FreebieTest, BoostersTheLevelAlreadyHasAreLeftOutByClass) {
    sources.normal = {{"ExtraMovesLogic", 1.0f}, {"FreebieExtraMovesLogic", 1.0f}, {"PindleJarFillUpBoosterLogic", 1.0f},
                      {"TutorialFreeInstaFillBoosterLogic", 1.0f}};
    catalog.AddMetaData("BoosterJar", FWBoosterMetaData{"PindleJarBoosterLogic"});
    LevelSession& s = Start();
    // Exclusions come from two places, the session's pregame boosters and the hot streak bonus.
    // Both name booster ids, while the entries name logic classes, so ids must be matched through
    // their templates.
    s.PregameBoosters = {board::BoosterInfo{"BoosterExtraMoves"}};
    sources.hotStreakBonus = {"BoosterJar"};
    // The extra moves and the fill-up jar (derived from the jar) are out; the freebie moves and
    // the bought-cat fill derive only from the base and stay.
    random.value = 0.0f;
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "FreebieExtraMovesLogic");
    // Two entries of weight 1 remain, so r = 1 draws 2.0, which the last running sum just reaches.
    random.value = 1.0f;
    EXPECT_EQ(FreebieLogic::ChooseFreebie(s, sources, env), "TutorialFreeInstaFillBoosterLogic");
}

TEST_F(FreebieTest, GiftAnnouncesRunsAndCountsAndAnEmptyDrawGivesNothing) {
    LevelSession& s = Start();
    random.value = 0.0f;
    Begin(FreebieLogic::ResolveFreeGift(false, s, &view, sources, env));
    Frame();
    EXPECT_EQ(view.uiInput.Disables(), 2) << "the choice and the booster each hold the input";
    RunToEnd();
    ASSERT_EQ(events.emitted.size(), 1u);
    EXPECT_EQ(events.emitted[0].type, 41);
    EXPECT_EQ(events.emitted[0].context, "ShieldBoosterLogic");
    EXPECT_EQ(events.emitted[0].value, 1) << "from an advertisement";
    EXPECT_TRUE(s.ShieldActive);
    EXPECT_EQ(counter.used, 1);
    EXPECT_EQ(view.uiInput.Disables(), 0);

    Begin(FreebieLogic::ResolveFreeGift(true, s, &view, sources, env));
    RunToEnd();
    EXPECT_EQ(events.emitted.back().value, 0) << "bought";
    EXPECT_EQ(counter.used, 2);

    sources.normal.clear();
    Begin(FreebieLogic::ResolveFreeGift(true, s, &view, sources, env));
    // An empty draw must end within a single frame and leave the event list and counter as the
    // second gift left them.
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_EQ(events.emitted.size(), 2u);
    EXPECT_EQ(counter.used, 2);
    EXPECT_EQ(view.uiInput.Disables(), 0);
}

}  // namespace
}  // namespace powers::testing
