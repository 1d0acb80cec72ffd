// The story level's game view as the intro's stage: the goal it reveals around, the tiles it
// raises, the saved kittens it squeezes and listens to, the completion it notes, and a pooled view
// that went on to another level offering nothing.
#include "game/story/stages/GameViewStoryStage.h"

#include "game/presentation/level/hud/SavedKittens.h"
#include "tests/game/presentation/level/GameViewFixture.h"

namespace gameview::testing {
namespace {

class GameViewStoryStageTest : public GameViewTest {
protected:
    GameViewStoryStageTest() { environment->parts.savedKittens = kittens; }

    // The fixture owns the session; the stage holds it without owning it.
    static std::shared_ptr<board::LevelSession> Held(board::LevelSession& session) {
        return std::shared_ptr<board::LevelSession>(std::shared_ptr<void>(), &session);
    }

    std::shared_ptr<hud::SavedKittens> kittens = std::make_shared<hud::SavedKittens>();
};

TEST_F(GameViewStoryStageTest, RevealsAroundTheFirstGoalOfTheBoard) {
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    view->gameObject()->SetActive(false);
    story::GameViewStoryStage stage(*view, Held(session));
    stage.Reveal();
    EXPECT_TRUE(view->gameObject()->activeSelf());

    const std::optional<story::StoryTile> goal = stage.FindGoalTile();
    ASSERT_TRUE(goal);
    // The first goal in the board's order, with its tile's place and row.
    std::vector<board::Tile> occupied = view->Board()->GetOccupiedTiles();
    auto first = std::find_if(occupied.begin(), occupied.end(), [](const board::Tile& t) { return t.FindPiece<board::GoalPiece>(); });
    ASSERT_NE(first, occupied.end());
    EXPECT_EQ(goal->row, first->Coord().y);
    EXPECT_EQ(goal->worldPosition, first->WorldPosition());
    EXPECT_EQ(goal->piece.Get(), first->FindPiece<board::GoalPiece>()->cachedTransform());
    EXPECT_TRUE(goal->spring) << "a goal piece springs like any board piece";
    EXPECT_EQ(stage.OccupiedTiles().size(), occupied.size());
    EXPECT_FLOAT_EQ(stage.PiecesSpringArea(), board::PieceContext::Current().Visuals().piecesSpringArea);
}

TEST_F(GameViewStoryStageTest, ALevelWithoutGoalsHasNoGoalTile) {
    board::LevelSession& session = NewSession(Level("endless-01"));
    Show(session);
    story::GameViewStoryStage stage(*view, Held(session));
    EXPECT_FALSE(stage.FindGoalTile());
    EXPECT_FALSE(stage.OccupiedTiles().empty());
}

TEST_F(GameViewStoryStageTest, SqueezesTheKittensAsideHearsTheirSpawnsAndNotesTheCompletion) {
    board::LevelSession& session = NewSession(Level("level-01"));
    Show(session);
    story::GameViewStoryStage stage(*view, Held(session));
    stage.ShrinkSavedKittens();
    EXPECT_EQ(kittens->AreaScale(), engine::Vector3(0.001f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(kittens->ToWorld({}).x, kittens->Settings().worldOrigin.x - 90.0f);

    int heard = 0;
    engine::Subscription spawned = stage.SubscribeKittenSpawned([&heard](float& fallingDuration) {
        ++heard;
        fallingDuration += 1.0f;
    });
    hud::SavedKitten& kitten = kittens->Spawn({0, 400, 0});
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(kitten.fallingDuration, kittens->Settings().fallingDuration + 1.0f);

    // Completed once stays completed, whatever the session says next.
    EXPECT_FALSE(stage.LevelCompleted());
    session.SetState(board::LevelSessionState::Completed);
    EXPECT_TRUE(stage.LevelCompleted());
}

TEST_F(GameViewStoryStageTest, APooledViewShowingAnotherLevelOffersNothing) {
    board::LevelSession& story = NewSession(Level("level-01"));
    Show(story);
    story::GameViewStoryStage stage(*view, Held(story));
    view->ViewDidDisappear();
    Show(NewSession(Level("level-02")));
    EXPECT_EQ(stage.camera(), nullptr);
    EXPECT_FALSE(stage.FindGoalTile());
    EXPECT_TRUE(stage.OccupiedTiles().empty());
    stage.ShrinkSavedKittens();
    EXPECT_EQ(kittens->AreaScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_FALSE(stage.SubscribeKittenSpawned([](float&) {}).Connected());
}

}  // namespace
}  // namespace gameview::testing
