// The beehive port over the live-ops beehive test: the level session's check follows the player's
// stored group from the start of a run, and stays off without the A/B module.
#include <gtest/gtest.h>

#include "engine/storage/PlayerPrefs.h"
#include "game/boot/glue/AbTestPorts.h"
#include "tests/services/liveops/abtests/AbTestFakes.h"
#include "tests/services/liveops/abtests/RefreshFixture.h"

namespace {

using namespace abtests_test;

class BeehivePortTest : public RefreshFixture {
protected:
    ~BeehivePortTest() override {
        system.reset();
        AB::BeehiveAbTest::ResetForNewRun();
    }
    std::shared_ptr<AB::BeehiveAbTestSystem> system;
};

TEST_F(BeehivePortTest, ThePortAnswersWhatTheStoredBeehiveGroupSays) {
    EXPECT_FALSE(Fablewick::MakeBeehiveAbTestPort(nullptr)->BeehiveEnabled());
    AB::BeehiveAbTestDefinition definition(std::make_shared<AB::MetaDataDefinitionGenerator>());
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Forget();
        {
            AB::PersistableStateHandler seed(AB::PersistableStateHandler::MakeStateStore(), atps);
            auto test = MakeTest("b1", definition.GetTypeId(), "g1");
            test->Group->MetaData = JSON::Hashtable::Make({{"Enabled", enabled}});
            seed.AddActivatedAbTest(test);
        }
        StartModel();
        system = AB::BeehiveAbTestSystemBuilder(model).BuildSystem();
        const auto port = Fablewick::MakeBeehiveAbTestPort(system.get());
        EXPECT_EQ(port->BeehiveEnabled(), enabled);
        // The end of the test turns it off at once.
        Refresh(TestsAnswer({}));
        EXPECT_FALSE(port->BeehiveEnabled());
    }
}

}  // namespace
