// `bubbles play` on the level screen: the view manager shows the game view with the session as its
// parameter, the start-up sequence runs, shots are fired through the screen's cannon, and a won
// level ends through the view's level-completed sequence.
#pragma once

#include "game/board/grid/LevelContext.h"
#include "game/board/headless/HeadlessCannon.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/pieces/PieceContext.h"

#include "engine/scene/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace levels {
class LevelAssetBase;
}
namespace board {
class GameBoard;
class GameEventBus;
class FWPiece;
class ILevelProxy;
class LevelSession;
class PieceDatabase;
}  // namespace board
namespace gameview {
class GameView;
}
namespace OmbrelUI {
class UIViewState;
}

namespace apps {

// Needs a current engine prepared with board::PrepareHeadlessEngine, which must outlive the level.
// Installs its own level and piece contexts, the view manager and the game view's environment for
// its lifetime. Main thread only.
class ScreenLevel {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // A turn (or the start-up sequence) that takes longer than this many frames is taken for a hang.
    static constexpr int kMaxFramesPerTurn = 60 * 120;

    // Shows the level and steps frames until its start-up sequence has ended. A level file played
    // on its own is a main level, not completed, of normal difficulty.
    ScreenLevel(std::shared_ptr<const levels::LevelAssetBase> asset, std::shared_ptr<const board::PieceDatabase> database,
                int seed, const std::string& dataDir);
    // The level as its map's proxy knows it (a DatabaseLevelProxy), which must hold its asset.
    ScreenLevel(std::shared_ptr<board::ILevelProxy> level, std::shared_ptr<const board::PieceDatabase> database, int seed,
                const std::string& dataDir);
    ~ScreenLevel();
    ScreenLevel(const ScreenLevel&) = delete;
    ScreenLevel& operator=(const ScreenLevel&) = delete;

    board::LevelSession& Session() { return *session_; }
    board::GameBoard& Board();
    board::HeadlessCannon& Cannon() { return cannon_; }
    gameview::GameView& View() { return *view_; }

    // Fires along the angle and steps frames until the turn is over; a won
    // level's bonus round is the view's level-completed sequence.
    bool Fire(float angleDegrees, board::TurnReport& report);
    void Swap() { cannon_.Swap(); }
    void Abandon(const std::string& reason = "abandoned");
    bool IsOver() const;
    board::PlayResult Result();
    float ChooseAutoAngle();
    engine::Vector2 MuzzlePosition();

private:
    bool IsBossBusy() const;

    board::LevelContext levelContext_;
    board::LevelContext::Scope levelScope_;
    board::PieceContext pieceContext_;
    board::PieceContext::Scope pieceScope_;
    std::shared_ptr<const levels::LevelAssetBase> asset_;
    std::shared_ptr<board::ILevelProxy> proxy_;
    board::HeadlessCannon cannon_;
    std::shared_ptr<board::GameEventBus> gameEvents_;
    std::unique_ptr<board::LevelSession> session_;
    std::shared_ptr<OmbrelUI::UIViewState> viewState_;
    gameview::GameView* view_ = nullptr;
    int turns_ = 0;
    int goalsAtStart_ = 0;
    // -1 until the session is first ready for its aftermath.
    int ballsLeftForAftermath_ = -1;
    std::string endReason_;
    // Declared before the subscriptions that point at it.
    board::ShotTally tally_;
    engine::Subscriptions turnSubscriptions_;
};

}  // namespace apps
