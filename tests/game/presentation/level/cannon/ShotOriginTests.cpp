// Where a shot starts on the level screen, and how that differs from the play without a screen
// (docs/level-format.md, "Where a shot starts").
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/aim/Trajectory.h"

#include <cmath>

namespace gameview::testing {
namespace {

engine::Vector2 Direction(float degrees) {
    const float radians = degrees * 0.017453292f;
    return {std::cos(radians), std::sin(radians)};
}

int FirstTileHit(board::GameBoard& board, engine::Vector2 origin, float degrees) {
    board::Tile hit = board::Tile::Invalid;
    board::Trajectory::CalculateTrajectoryHits(board, origin, Direction(degrees), hit);
    return hit.Index;
}

class ShotOriginTest : public GameViewTest {
protected:
    // The real cannon's beehive holds the session, so the view goes before the fixture's sessions.
    ~ShotOriginTest() override {
        if (shown_) engine.DestroyImmediate(shown_->gameObject());
    }
    GameView* ShowPastStartUp(board::LevelSession& session) { return shown_ = ShowShippedPastStartUp(session); }

private:
    GameView* shown_ = nullptr;
};

// level-01 has four rows, so the board rests with its top row on the upper edge of the portrait
// bounds, and the template's muzzle, 180 view units below their lower edge, is 1612.5 board units
// below the board's top. The play without a screen puts the muzzle 10 rows below the lowest piece
// (row 4 here), 302.7 board units higher, so steep angles land alike and slanted ones do not.
TEST_F(ShotOriginTest, AShotStartsAtTheTemplatesMuzzleMappedIntoBoardSpace) {
    environment->cannon = nullptr;
    board::LevelSession& session = NewSession(Level("level-01"));
    GameView* shown = ShowPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    auto* gameCannon = shown->gameObject()->GetComponentInChildren<board::GameCannon>(true);
    ASSERT_NE(gameCannon, nullptr);
    ASSERT_NE(gameCannon->muzzlePivot, nullptr);
    board::GameBoard& board = *shown->Board();

    const engine::Vector3 world = gameCannon->muzzlePivot->position();
    EXPECT_NEAR(world.x, 0.0f, 1e-3f);
    EXPECT_NEAR(world.y, -380.0f, 1e-3f);
    const engine::Vector3 local = board.Root()->InverseTransformPoint(world);
    const engine::Vector2 screenMuzzle(local.x, local.y);
    EXPECT_NEAR(screenMuzzle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(screenMuzzle.y, -1612.5f, 1e-2f);
    EXPECT_NEAR(board.Root()->localScale().y, 640.0f / 1200.0f, 1e-6f);

    const engine::Vector2 headlessMuzzle = board::MuzzleBelowLowestPiece(board);
    EXPECT_NEAR(headlessMuzzle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(headlessMuzzle.y, -1309.81f, 1e-2f);

    struct Case {
        float degrees;
        int screenTile;    // from the template's muzzle
        int headlessTile;  // from the muzzle of the play without a screen
    };
    const Case cases[] = {
        {90.0f, 40, 40},
        {109.5f, 24, 25},
        {120.0f, 37, 24},
        {60.0f, 43, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(FirstTileHit(board, screenMuzzle, c.degrees), c.screenTile);
        EXPECT_EQ(FirstTileHit(board, headlessMuzzle, c.degrees), c.headlessTile);
    }

    // The first turn, fired as a player fires it: a press on the cannon's element along 120 degrees
    // from the muzzle, held three frames. The turn's shot starts at the muzzle and runs into tile 37.
    auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
    ASSERT_NE(turn, nullptr);
    std::vector<board::TurnLogic::Shot> fired;
    auto shots = turn->ShotFired().Subscribe(
        [&](const std::vector<board::TurnLogic::Shot>& s, board::ResolveState&) { fired = s; });
    engine::Camera* camera = shown->transform()->parent()->Find("ViewCamera")->gameObject()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Vector2 aim = Direction(120.0f);
    const engine::Vector3 touch = world + engine::Vector3(aim.x, aim.y, 0.0f) * 300.0f;
    const engine::Vector3 screen = camera->WorldToScreenPoint(touch);
    engine.input().SetMousePosition({screen.x, screen.y, 0.0f});
    engine.input().PressMouseButton(0);
    Frames(3);
    engine.input().ReleaseMouseButton(0);
    Frames(1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0].origin.x, screenMuzzle.x, 1e-3f);
    EXPECT_NEAR(fired[0].origin.y, screenMuzzle.y, 1e-2f);
    EXPECT_EQ(fired[0].hitTile.Index, 37);
}

// A board taller than the portrait bounds rests with its lowest piece's lower edge on their lower
// edge, so the template's muzzle stays 387.5 board units below the lowest piece's centre, where
// the play without a screen keeps 1000.
TEST_F(ShotOriginTest, OnATallBoardTheMuzzleFollowsTheLowestPiece) {
    environment->cannon = nullptr;
    board::CheckedLevel checked = board::LoadCheckedLevel(
        std::string(BUBBLES_FIXTURES_DIR) + "/game/board/headless/level-60-rows.json", *environment->services.pieceDatabase);
    auto asset = std::dynamic_pointer_cast<levels::LevelAsset>(checked.asset);
    ASSERT_TRUE(asset);
    board::LevelSession& session = NewSession(asset);
    GameView* shown = ShowPastStartUp(session);
    ASSERT_NE(shown, nullptr);
    auto* gameCannon = shown->gameObject()->GetComponentInChildren<board::GameCannon>(true);
    ASSERT_NE(gameCannon, nullptr);
    board::GameBoard& board = *shown->Board();
    const float lowest = board.GetTilePosition(board.GetLowestPiece()->TileIndex()).y;
    EXPECT_NEAR(lowest, -5159.55f, 1e-2f);

    const engine::Vector3 local = board.Root()->InverseTransformPoint(gameCannon->muzzlePivot->position());
    const engine::Vector2 screenMuzzle(local.x, local.y);
    EXPECT_NEAR(screenMuzzle.x, 0.0f, 1e-3f);
    EXPECT_NEAR(screenMuzzle.y, lowest - 387.5f, 1e-2f);
    const engine::Vector2 headlessMuzzle = board::MuzzleBelowLowestPiece(board);
    EXPECT_NEAR(headlessMuzzle.y, lowest - 1000.0f, 1e-2f);

    struct Case {
        float degrees;
        int screenTile;
        int headlessTile;
    };
    const Case cases[] = {{90.0f, 684, 684}, {109.5f, 683, 680}, {60.0f, 686, 689}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(FirstTileHit(board, screenMuzzle, c.degrees), c.screenTile);
        EXPECT_EQ(FirstTileHit(board, headlessMuzzle, c.degrees), c.headlessTile);
    }
}

}  // namespace
}  // namespace gameview::testing
