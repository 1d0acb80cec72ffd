// The level session's progression port over the real main progression.
#include <gtest/gtest.h>

#include "game/progression/board/SessionProgression.h"
#include "tests/game/progression/ProgressionFakes.h"

using namespace progression_test;

namespace {

// Checks that the port passes on the main progression's farthest unlocked index: 0 on a fresh
// boot, 3 once dots 0, 1 and 2 are complete. A port over a null progression answers 0 too.
TEST(SessionProgression, AnswersTheMainProgressionsFarthestUnlockedDot) {
    ProgressionWorld world;
    world.Boot(MakeMainDatabase(PlainLevels(6), 30, 500));
    const MainLevels::SessionProgression port(world.progression);
    EXPECT_EQ(port.GetFarthestUnlockedLevelIndex(), 0);
    world.Complete({0, 1, 2});
    EXPECT_EQ(port.GetFarthestUnlockedLevelIndex(), 3);
    EXPECT_EQ(MainLevels::SessionProgression(nullptr).GetFarthestUnlockedLevelIndex(), 0);
}

}  // namespace
