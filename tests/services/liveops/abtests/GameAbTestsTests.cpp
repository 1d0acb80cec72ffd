// The game's two tests: their type ids, the flags each listener makes of the stored and refreshed
// tests, and when a beehive group change takes effect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RefreshFixture.h"
#include "engine/encoding/Hashes.h"
#include "services/liveops/abtests/GameAbTests.h"

namespace {

using namespace abtests_test;

// Drives both game tests' systems over the real model and stored state of RefreshFixture. A test
// stores tests by hand or feeds an answer through Refresh(), and StartGame() stands for a new run
// that has only the stored state to go on. The beehive flag is read in two ways, from the system's
// own test and from the static BeehiveEnabled(). That static outlives a fixture, so the destructor
// resets it after both systems are gone.
class GameAbTestsTest : public RefreshFixture {
protected:
    ~GameAbTestsTest() override {
        endlessSystem.reset();
        beehiveSystem.reset();
        AB::BeehiveAbTest::ResetForNewRun();
    }

    // The model and both game tests, as a start builds them over the stored state.
    void StartGame() {
        // The systems of the previous run go before StartModel() replaces the model they were
        // built on; at the first call both are null and nothing happens.
        endlessSystem.reset();
        beehiveSystem.reset();
        StartModel();
        endlessSystem = AB::EndlessChallengeAbTestSystemBuilder(model).BuildSystem();
        beehiveSystem = AB::BeehiveAbTestSystemBuilder(model).BuildSystem();
    }
    bool Alternative() const { return endlessSystem->endlessChallengeAbTestGroup->ShouldUseAlternativeLevel(); }
    bool Beehive() const { return beehiveSystem->beehiveAbTest->IsBeehiveEnabled(); }

    // The hashed text is spelled out here instead of being taken from the definition, so the check
    // against GetTypeId() is not circular. One changed character gives another id.
    static std::string EndlessId() { return engine::Hashes::Sha256Hex("1EndlessChallengeAbTestEndlessChallengeAbTestMetaData-AlternativeLevel-Boolean-"); }
    static std::string BeehiveId() { return engine::Hashes::Sha256Hex("1BeehiveAbTestBeehiveAbTestMetaData-Enabled-Boolean-"); }

    std::shared_ptr<AB::EndlessChallengeAbTestSystem> endlessSystem;
    std::shared_ptr<AB::BeehiveAbTestSystem> beehiveSystem;
};

TEST_F(GameAbTestsTest, TheDefinitionsHaveTheTypeIdsTheServiceSends) {
    AB::EndlessChallengeAbTestDefinition endless(std::make_shared<AB::MetaDataDefinitionGenerator>());
    AB::BeehiveAbTestDefinition beehive(std::make_shared<AB::MetaDataDefinitionGenerator>());
    EXPECT_EQ(endless.GetTypeId(), EndlessId());
    EXPECT_EQ(beehive.GetTypeId(), BeehiveId());
    EXPECT_EQ(endless.GetConversionDescription(), "Enables alternative endless challenge level");
    EXPECT_EQ(beehive.GetConversionDescription(), "Enables the beehive mechanic feature");
}

TEST_F(GameAbTestsTest, TheFlagsAtStartFollowTheStoredActiveTests) {
    struct Case {
        const char* name;
        bool stored, control;
        const char* config;  // nullptr: no "config" at all
        bool flag;
    };
    // One config carries the keys of both tests, so a row checks both listeners at once.
    const Case cases[] = {
        {"no A/B data at all", false, false, nullptr, false},
        {"a non-control group that turns it on", true, false, R"({"AlternativeLevel":true,"Enabled":true})", true},
        {"a non-control group that leaves it off", true, false, R"({"AlternativeLevel":false,"Enabled":false})", false},
        {"the control group, whatever its values", true, true, R"({"AlternativeLevel":true,"Enabled":true})", false},
        {"a group without values", true, false, nullptr, false},
        {"values of the wrong kind", true, false, R"({"AlternativeLevel":"yes","Enabled":[1]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the e1 and b1 of an earlier row would still be stored. The static beehive
        // flag is not reset between rows: row two leaves it true and row three expects false, so a
        // start must set it anew.
        Forget();
        if (c.stored) {
            // Writes past the model through a handler of its own, so StartGame() finds the tests
            // as if an earlier run had activated them.
            AB::PersistableStateHandler seed(AB::PersistableStateHandler::MakeStateStore(), atps);
            for (const auto& [id, type] : {std::pair{"e1", EndlessId()}, std::pair{"b1", BeehiveId()}}) {
                auto test = MakeTest(id, type, "g", c.control);
                if (c.config) test->Group->MetaData = JSON::MiniJSON::jsonDecode(c.config).tryHashtable();
                seed.AddActivatedAbTest(test);
            }
        }
        StartGame();
        EXPECT_EQ(Alternative(), c.flag);
        EXPECT_EQ(Beehive(), c.flag);
        EXPECT_EQ(AB::BeehiveAbTest::BeehiveEnabled(), c.flag);
    }
}

TEST_F(GameAbTestsTest, ARefreshSetsTheFlagsAGroupChangeMovesOnlyTheEndlessOneAndTheEndClearsBoth) {
    StartGame();
    const std::string on = R"({"AlternativeLevel":true,"Enabled":true})";
    const std::string off = R"({"AlternativeLevel":false,"Enabled":false})";
    Refresh(TestsAnswer({TestJson("e1", EndlessId(), "g1", false, 1, on), TestJson("b1", BeehiveId(), "g1", false, 1, on)}));
    EXPECT_TRUE(Alternative());
    EXPECT_TRUE(Beehive());

    // Same ids and version, only the group differs, so this is a change of running tests and not
    // an end followed by a new start.
    Refresh(TestsAnswer({TestJson("e1", EndlessId(), "g2", false, 1, off), TestJson("b1", BeehiveId(), "g2", false, 1, off)}));
    EXPECT_FALSE(Alternative());
    EXPECT_TRUE(Beehive()) << "a beehive group change waits for the next start";
    StartGame();
    EXPECT_FALSE(Beehive());

    // Again a group change, now from off to on, so the beehive flag needs the StartGame() below
    // before it can read true.
    Refresh(TestsAnswer({TestJson("e1", EndlessId(), "g1", false, 1, on), TestJson("b1", BeehiveId(), "g1", false, 1, on)}));
    StartGame();
    EXPECT_TRUE(Alternative());
    EXPECT_TRUE(Beehive());
    // An answer without tests ends both. Unlike a group change, an end clears the beehive flag
    // within the same run.
    Refresh(TestsAnswer({}));
    EXPECT_FALSE(Alternative());
    EXPECT_FALSE(Beehive());
    EXPECT_FALSE(AB::BeehiveAbTest::BeehiveEnabled());
    EXPECT_TRUE(state->GetActiveTests().empty());
}

}  // namespace
