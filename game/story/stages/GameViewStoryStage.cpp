// The story level's game view as the intro's stage.
#include "game/story/stages/GameViewStoryStage.h"

#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/view/GameView.h"

namespace story {

namespace {

// The spring is filled in for FWPiece pieces alone; for others story.spring stays as StoryTile
// creates it. The row is the y of the board coordinate.
StoryTile ToStoryTile(board::Tile tile, board::Piece& piece) {
    StoryTile story;
    story.piece = piece.cachedTransform();
    story.worldPosition = tile.WorldPosition();
    story.row = tile.Coord().y;
    if (auto* springy = dynamic_cast<board::FWPiece*>(&piece)) {
        // The raw springy pointer cannot tell whether its piece is gone, so the closure carries
        // this Ref to the piece's transform beside it and tests that before the call.
        engine::Ref<engine::Transform> alive = story.piece;
        story.spring = [springy, alive](engine::Vector3 from, float force) {
            // The piece may have been cleared since the tiles were read.
            if (alive) springy->ActivateSpring(from, force);
        };
    }
    return story;
}

}  // namespace

GameViewStoryStage::GameViewStoryStage(gameview::GameView& view, std::shared_ptr<board::LevelSession> session)
    : view_(&view), session_(std::move(session)) {
    // The completed flag is read once before subscribing, so a level that was finished before the
    // stage was made counts without waiting for another state change. From then on the flag only
    // goes up; no later state clears it.
    if (session_) {
        completed_ = session_->IsLevelCompleted();
        // The handler captures this, so the subscription lives in the stage. It is the last member
        // declared and therefore the first destroyed, before the flag and the session.
        stateChanged_ = session_->StateChanged().Subscribe([this](board::LevelSession& s) {
            if (s.IsLevelCompleted()) completed_ = true;
        });
    }
}

// Compares session objects, not levels. The stage shares ownership of its session, so that address
// cannot be reused by a later one while the stage lives.
gameview::GameView* GameViewStoryStage::View() const {
    gameview::GameView* view = view_.Get();
    return view && session_ && view->Session() == session_.get() ? view : nullptr;
}

void GameViewStoryStage::Reveal() {
    gameview::GameView* view = View();
    if (!view) return;
    view->gameObject()->SetActive(true);
    view->DisablePointsEffects();
    if (cannonview::CannonOperator* cannon = view->cannonOperator.Get()) cannon->DisableDanceAnimation = true;
}

engine::Camera* GameViewStoryStage::camera() {
    gameview::GameView* view = View();
    return view ? view->ViewCamera() : nullptr;
}

// The first goal in the board's tile order wins. FindPiece searches the tile for a goal, while
// OccupiedTiles takes what Piece() returns.
std::optional<StoryTile> GameViewStoryStage::FindGoalTile() {
    gameview::GameView* view = View();
    board::GameBoard* board = view ? view->Board() : nullptr;
    if (!board) return std::nullopt;
    for (board::Tile tile : board->GetOccupiedTiles())
        if (auto* goal = tile.FindPiece<board::GoalPiece>()) return ToStoryTile(tile, *goal);
    return std::nullopt;
}

std::vector<StoryTile> GameViewStoryStage::OccupiedTiles() {
    std::vector<StoryTile> tiles;
    gameview::GameView* view = View();
    board::GameBoard* board = view ? view->Board() : nullptr;
    if (!board) return tiles;
    // Tiles whose piece is null or has no transform are left out, so story.piece is set in the
    // returned entries.
    for (board::Tile tile : board->GetOccupiedTiles())
        if (board::Piece* piece = tile.Piece(); piece && piece->cachedTransform()) tiles.push_back(ToStoryTile(tile, *piece));
    return tiles;
}

float GameViewStoryStage::PiecesSpringArea() { return board::PieceContext::Current().Visuals().piecesSpringArea; }

void GameViewStoryStage::StartStartupSequence() {
    if (gameview::GameView* view = View()) view->StartStartupSequence();
}

void GameViewStoryStage::ShrinkSavedKittens() {
    gameview::GameView* view = View();
    if (!view || !view->Parts().savedKittens) return;
    view->Parts().savedKittens->MoveArea({kKittensAreaShift, 0.0f, 0.0f}, {kKittensAreaWidth, 1.0f, 1.0f});
}

// Without a matching view or its kittens area the handler is dropped and an empty subscription
// returned; nothing subscribes it later.
engine::Subscription GameViewStoryStage::SubscribeKittenSpawned(std::function<void(float&)> handler) {
    gameview::GameView* view = View();
    if (!view || !view->Parts().savedKittens) return {};
    return view->Parts().savedKittens->SubscribeKittenSpawned(std::move(handler));
}

void GameViewStoryStage::PlayCannonCatLookUp() {
    gameview::GameView* view = View();
    cannonview::CannonOperator* cannon = view ? view->cannonOperator.Get() : nullptr;
    if (effects::SkeletonAnimation* cat = cannon ? cannon->catSpine.Get(cannon->transform()) : nullptr)
        effects::SpineExtensions::PlayAnimation(*cat, 0, kCatLookUp, true, false);
}

}  // namespace story
