// The boss presentation's data rules: the walking animation, the kittens' start times and fades.
#include "game/powers/boss/BossLevelBoard.h"
#include "game/powers/boss/BossPresentation.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using powers::BossAnimNames;
using powers::BossLevelDatabase;
using powers::ChooseMovementAnimation;
using powers::KittenAlpha;
using powers::KittenStartDelay;

// The axis with the larger absolute value decides and its sign gives the direction. Ties go to the
// vertical axis, so (1, -1) flies down, and no movement at all counts as up.
TEST(BossPresentation, MovementPicksTheAnimationOfTheLargerAxis) {
    const std::vector<std::pair<engine::Vector2, std::string_view>> cases = {
        {{0.0f, 0.0f}, BossAnimNames::FLY_UP},     {{2.0f, 1.0f}, BossAnimNames::FLY_RIGHT},
        {{-2.0f, 1.0f}, BossAnimNames::FLY_LEFT},  {{0.5f, 1.0f}, BossAnimNames::FLY_UP},
        {{0.5f, -1.0f}, BossAnimNames::FLY_DOWN},  {{1.0f, 1.0f}, BossAnimNames::FLY_UP},
        {{1.0f, -1.0f}, BossAnimNames::FLY_DOWN},
    };
    for (const auto& [d, name] : cases) EXPECT_EQ(ChooseMovementAnimation(d), name) << d.x << "," << d.y;
}

TEST(BossPresentation, KittensStartSpreadSoTheLastEndsOnTime) {
    BossLevelDatabase db;
    db.allKittensSuckUpDuration = 2.0f;
    db.singleKittenSuckUpFullDuration = 0.8f;
    // The last of four kittens must start at 2.0 - 0.8 = 1.2 s to end at 2.0 s. Three gaps share
    // that time, giving starts of 0, 0.4, 0.8 and 1.2.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(KittenStartDelay(i, 4, db), 0.4f * static_cast<float>(i));
    // A lone kitten has no gaps to divide the time by, and starts at once.
    EXPECT_FLOAT_EQ(KittenStartDelay(0, 1, db), 0.0f);
    // Values outside 0 to 1 are clamped; those inside pass through unchanged.
    EXPECT_FLOAT_EQ(KittenAlpha(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(KittenAlpha(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(KittenAlpha(0.25f), 0.25f);
}

}  // namespace
}  // namespace board

#include "game/board/setup/TuningAssetsJson.h"

namespace board {
namespace {

TEST(BossLevelDatabaseJson, ReadsWhatIsThereAndKeepsDefaultsForTheRest) {
    const TuningAssetLoad<BossLevelDatabase> load =
        BossLevelDatabaseFromJsonText(R"({"maxRowsCount": 9, "flyingPieceRange": 80.5, "delayBetweenStages": "soon"})");
    EXPECT_EQ(load.asset.maxRowsCount, 9);
    EXPECT_FLOAT_EQ(load.asset.flyingPieceRange, 80.5f);
    // Text where a number belongs leaves the default in place and is the single problem reported,
    // so fields that are absent add none.
    EXPECT_FLOAT_EQ(load.asset.delayBetweenStages, BossLevelDatabase().delayBetweenStages);
    EXPECT_EQ(load.problems.size(), 1u);
    // The root must be an object; an array is reported as a problem.
    EXPECT_FALSE(BossLevelDatabaseFromJsonText("[1]").problems.empty());
    EXPECT_TRUE(LoadTuningAsset<BossLevelDatabase>(BUBBLES_DATA_DIR).problems.empty());
}

}  // namespace
}  // namespace board
