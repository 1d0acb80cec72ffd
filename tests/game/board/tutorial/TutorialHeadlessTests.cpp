// A tutorial level in headless play over the shipped data: a real swap and real turns close the steps
// that wait for them, through the game events that the level's session listener puts on the bus.
#include "tests/support/headless/HeadlessLevel.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelCheck.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/presentation/pieces/PieceSprite.h"
#include "runtime/json/MiniJSON.h"

#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

namespace board {
namespace {

TEST(TutorialHeadlessTest, ARealSwapAndRealTurnsCloseTheSwapShootAndWaitSteps) {
    engine::Engine engine;
    PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
    piecepresentation::RegisterPiecePictureComponents(engine.registry());
    std::vector<std::string> problems;
    auto database = LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    CheckedLevel checked = LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/Levels/level-01.json", *database);
    ASSERT_TRUE(checked.asset);
    auto asset = std::make_shared<levels::LevelAsset>(dynamic_cast<const levels::LevelAsset&>(*checked.asset));
    asset->tutorialSteps = VantrelModules::JSON::MiniJSON::jsonDecode(
                               R"([{"dismissType": "SwapQueue"}, {"dismissType": "Shoot"}, {"dismissType": "WaitATurn"}, {"dismissType": "TapToContinue"}])")
                               .tryArrayList();

    HeadlessLevel level(asset, database, 7, BUBBLES_DATA_DIR);
    auto& tutorial = dynamic_cast<TutorialLogic&>(*level.Session().Tutorial());
    ASSERT_EQ(tutorial.CurrentStep()->dismissType, DismissType::SwapQueue);

    // The screen keeps stepping frames between turns; the tutorial's fiber runs in them.
    const auto idle = [&engine](float seconds) {
        for (float t = 0.0f; t < seconds; t += HeadlessLevel::kFrameTime) engine.Step(HeadlessLevel::kFrameTime);
    };
    level.Swap();
    idle(1.5f);
    ASSERT_EQ(tutorial.CurrentStep()->dismissType, DismissType::Shoot);
    EXPECT_FALSE(level.Session().BallQueue()->SwappingEnabled.Enabled());
    TurnReport report;
    ASSERT_TRUE(level.Fire(90.0f, report));
    idle(0.05f);
    ASSERT_NE(tutorial.CurrentStep(), nullptr);
    EXPECT_EQ(tutorial.CurrentStep()->dismissType, DismissType::WaitATurn);
    EXPECT_TRUE(level.Session().BallQueue()->SwappingEnabled.Enabled());

    ASSERT_TRUE(level.Fire(80.0f, report));
    idle(0.05f);
    // The closing message is tapped away by the headless player.
    EXPECT_EQ(tutorial.CurrentStep(), nullptr);
    EXPECT_FALSE(tutorial.IsRunning());
}

}  // namespace
}  // namespace board
