// `bubbles play` on the level screen: the booster bar's taps and the victory screen after a win.
#include "apps/BoosterPlay.h"
#include "apps/ScreenLevel.h"

#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelCheck.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/pieces/PieceSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction;

struct Workshop {
    engine::Engine engine;
    std::shared_ptr<const board::PieceDatabase> database;

    Workshop() {
        board::PrepareHeadlessEngine(engine, BUBBLES_DATA_DIR);
        piecepresentation::RegisterPiecePictureComponents(engine.registry());
        std::vector<std::string> problems;
        database = board::LoadPieceDatabase(BUBBLES_DATA_DIR, problems);
    }
    std::unique_ptr<apps::ScreenLevel> Open(const std::string& level, int seed) {
        auto asset = board::LoadCheckedLevel(std::string(BUBBLES_DATA_DIR) + "/Levels/" + level + ".json", *database).asset;
        return std::make_unique<apps::ScreenLevel>(asset, database, seed, BUBBLES_DATA_DIR);
    }
};

board::ShotCommand BoosterLine(const std::string& item) {
    board::ShotCommand command;
    command.kind = "booster";
    command.words = {item};
    command.line = 1;
    return command;
}

// Plays the aimer's shots until the level ends.
void PlayOut(apps::ScreenLevel& level) {
    for (board::TurnReport report; !level.IsOver();) ASSERT_TRUE(level.Fire(level.ChooseAutoAngle(), report));
}

TEST(ScreenLevelBoosters, ABarBoosterIsConfirmedThenUsedUpAndLoadsItsBall) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 1);
    ASSERT_NE(level->BoosterBar().FindButton("BoosterRainbow"), nullptr);
    level->OwnBoosters("BoosterRainbow", 1);
    ASSERT_TRUE(apps::UseBooster(*level, BoosterLine("BoosterRainbow"), false));
    EXPECT_EQ(level->BoostersConsumed(), std::vector<std::string>{"BoosterRainbow BoosterBar"});
    EXPECT_EQ(level->Session().GetNextPieceToShoot().TypeName(), "RainbowPiece");
    EXPECT_FALSE(level->BoosterRunning());
}

TEST(ScreenLevelBoosters, ATapWithNoneOwnedAndNothingForSaleUsesNothing) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 1);
    const std::string before = level->Session().GetNextPieceToShoot().TypeName();
    // No confirmation: the bar goes to the shop, which sells nothing, and the play stops.
    EXPECT_FALSE(apps::UseBooster(*level, BoosterLine("BoosterRainbow"), false));
    EXPECT_TRUE(level->BoostersConsumed().empty());
    EXPECT_EQ(level->Session().GetNextPieceToShoot().TypeName(), before);
}

TEST(ScreenLevelBoosters, BoostersWithoutABarButtonStillRun) {
    Workshop workshop;
    auto level = workshop.Open("level-02", 1);
    ASSERT_EQ(level->BoosterBar().FindButton("BoosterExtraMoves"), nullptr);
    ASSERT_TRUE(apps::UseBooster(*level, BoosterLine("BoosterExtraMoves"), false));
    EXPECT_TRUE(level->BoostersConsumed().empty());
}

TEST(ScreenLevelVictory, AWinSwitchesToTheResultViewWhichCountsTheSameScore) {
    Workshop workshop;
    auto level = workshop.Open("level-01", 7);
    PlayOut(*level);
    ASSERT_TRUE(level->Session().IsLevelCompleted());
    const board::PlayResult result = level->Result();
    std::string why;
    const auto victory = level->ShowVictory(why);
    ASSERT_TRUE(victory) << why;
    EXPECT_EQ(victory->score, "17,130");
    EXPECT_EQ(result.points, 17130);
    EXPECT_EQ(victory->stars, result.stars);
    // A first completion offers the next button alone.
    EXPECT_EQ(victory->closedWith, PostLevelPlayedAction::NextLevel);
    // The HUD let go of the level with the switch.
    EXPECT_EQ(level->Hud().Session(), nullptr);
}

TEST(ScreenLevelVictory, ALostLevelShowsNoResultView) {
    Workshop workshop;
    auto level = workshop.Open("level-10", 1);
    PlayOut(*level);
    ASSERT_FALSE(level->Session().IsLevelCompleted());
    std::string why;
    EXPECT_FALSE(level->ShowVictory(why));
    EXPECT_EQ(why, "the level was not won");
}

// Two levels one after the other in one engine: the second's HUD and bar serve the second.
TEST(ScreenLevelVictory, ALevelAfterAWonOneStartsAfresh) {
    Workshop workshop;
    {
        auto first = workshop.Open("level-01", 7);
        PlayOut(*first);
        std::string why;
        ASSERT_TRUE(first->ShowVictory(why)) << why;
    }
    auto second = workshop.Open("level-01", 7);
    EXPECT_EQ(second->Hud().Session(), &second->Session());
    PlayOut(*second);
    std::string why;
    const auto victory = second->ShowVictory(why);
    ASSERT_TRUE(victory) << why;
    EXPECT_EQ(victory->score, "17,130");
}

}  // namespace
