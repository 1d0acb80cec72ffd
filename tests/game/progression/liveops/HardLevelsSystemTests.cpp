// The hard levels as start-up builds them: the handler with the feature manager, the popups with
// the map popup manager, and the difficulty modifier with the level databases.
#include <gtest/gtest.h>

#include "game/progression/liveops/hardlevels/HardLevelsSystem.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"

using namespace liveops_test;
using namespace VantrelModules::HardLevels;

namespace {

// One start-up build is driven end to end: the builder gets fake or empty managers, and the test
// looks at each place the system should have reached. An offered instance then starts through the
// activation's refresh, and the shared modifier registry answers for its levels. The refresh has
// to come after the offer, since that call is what activates it. Popups stay off even though the
// metadata asks for them.
TEST(HardLevelsSystemTest, StartUpWiresTheFeatureIntoTheManagerThePopupsAndTheDatabases) {
    LiveopsWorld world;
    world.BootWith(progression_test::PlainLevels(30));
    auto manager = std::make_shared<FakeFeatureManager>();
    auto popups = std::make_shared<placements::MapPopupManager>(nullptr, nullptr);
    auto modifiers = std::make_shared<levels::LevelDifficultyModifiersRegistry>();
    auto build = [&] {
        return std::static_pointer_cast<HardLevelsSystem>(HardLevelsSystemBuilder(world.progression, manager, popups, world.sections,
                                                                                  world.device.store, modifiers, world.levelData.collection,
                                                                                  nullptr)
                                                              .Build());
    };
    auto system = build();
    ASSERT_EQ(manager->handlers.size(), 1u);
    EXPECT_EQ(manager->handlers.front(), system->featureTypeHandler);

    manager->Offer("hard", "hard-levels",
                   JSON::Hashtable::Make({{"LevelDatabaseContext", "main"},
                                          {"ShowInfoViews", true},
                                          {"LevelRange", JSON::Hashtable::Make({{"FromHumanNumber", 3}, {"ToHumanNumber", 4}})}}),
                   3);
    system->activation->RefreshFeatures();
    // The map has no gates, so dot 2 is human number 3, the first of the range 3 to 4, while dot 4
    // is human number 5, one past its end.
    EXPECT_TRUE(modifiers->IsLevelHard(world.Dot(2)));
    EXPECT_FALSE(modifiers->IsLevelHard(world.Dot(4)));
    EXPECT_FALSE(system->popups->CanShowPopups(world.Dot(2), RangeMatchFilter::Any)) << "no difficulty section: views off";

    // The lambda captures by reference, so this second build meets the same popup manager and is
    // refused.
    EXPECT_THROW(build(), std::logic_error) << "the popups are the run's, registered once";
}

}  // namespace
