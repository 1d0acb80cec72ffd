// A level played without any screen, for the board's tests and benchmarks: the session, board, turn
// logic and a stand-in cannon, driven frame by frame at 60 frames per second. `bubbles` plays through
// the level screen instead.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "game/board/grid/LevelContext.h"
#include "tests/support/headless/HeadlessCannon.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/session/LevelSessionState.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}
namespace levels {
class LevelAssetBase;
}

namespace powers {
class BossLevelController;
class BossLevelGameBoard;
}  // namespace powers
namespace VantrelModules::Achievements {
class AchievementsLevelSessionListener;
}

namespace board {

class ILevelProxy;

class FWPiece;
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class GameBoard;
class LevelSession;
class PieceDatabase;
class TemplatePiecePool;
class TurnLogic;

// Needs a current engine prepared with PrepareHeadlessEngine, which must outlive the level.
// Installs its own level and piece contexts for its lifetime. Main thread only.
class HeadlessLevel {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // A turn that takes longer than this many frames is taken for a hang.
    static constexpr int kMaxFramesPerTurn = 60 * 120;

    // A level file played on its own: a main level, not completed, of normal difficulty.
    HeadlessLevel(std::shared_ptr<const levels::LevelAssetBase> asset, std::shared_ptr<const PieceDatabase> database,
                  int seed, const std::string& dataDir);
    // The level as the play flow knows it (a DatabaseLevelProxy for a level of a map), which must
    // hold its asset.
    HeadlessLevel(std::shared_ptr<ILevelProxy> level, std::shared_ptr<const PieceDatabase> database, int seed,
                  const std::string& dataDir);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    LevelSession& Session() { return *session_; }
    GameBoard& Board() { return *board_; }
    TurnLogic& Turn() { return *turn_; }
    HeadlessCannon& Cannon() { return cannon_; }
    // None unless the level is a boss level.
    powers::BossLevelController* Boss() { return boss_.get(); }

    // Where the cannon's muzzle stands, in board space: a fixed distance below the lowest row. The
    // level screen's muzzle stands elsewhere (docs/level-format.md, "Where a shot starts"), so
    // angles recorded here land elsewhere there.
    engine::Vector2 MuzzlePosition();
    // Fires along the angle (degrees, 90 straight up) and steps frames until the turn and its
    // floaters are over, then ends a failed level (no continues here) or plays a won one's bonus
    // round. False when the shot was refused or the turn hung.
    bool Fire(float angleDegrees, TurnReport& report);
    void Swap();
    // Ends a level still being played; `reason` is what the result names.
    void Abandon(const std::string& reason = "abandoned");
    bool IsOver() const;
    PlayResult Result() const;

    // The aimer (AutoAimer): tries a fan of angles with the silent shot simulation and picks the
    // one that would remove the most pieces (pops and drops); ties go to the landing beside the
    // most pieces of the shot's colour, then to the angle nearest straight up.
    float ChooseAutoAngle();
    // Angles the aimer tries, in degrees.
    static const std::vector<float>& AimFan();

    // BoardRows of this level's board.
    std::vector<std::string> BoardRows();
    // What the set-up could not place.
    const std::vector<std::string>& SetupProblems() const;

private:
    void StartBossLevel(powers::BossLevelGameBoard& bossBoard, std::shared_ptr<GameEventBus> events, const std::string& dataDir);
    // A boss hit plays out over frames after the turn that made it.
    bool IsBossBusy() const;

    LevelContext levelContext_;
    LevelContext::Scope levelScope_;
    PieceContext pieceContext_;
    PieceContext::Scope pieceScope_;
    std::shared_ptr<const levels::LevelAssetBase> asset_;
    std::shared_ptr<ILevelProxy> proxy_;
    std::shared_ptr<TemplatePiecePool> pool_;
    HeadlessCannon cannon_;
    std::unique_ptr<LevelSession> session_;
    std::unique_ptr<GameBoard> board_;
    TurnLogic* turn_ = nullptr;
    std::unique_ptr<powers::BossLevelController> boss_;
    // The game view's part: the session's events on the level's own bus, which the tutorial and
    // the boss listen to.
    std::unique_ptr<VantrelModules::Achievements::AchievementsLevelSessionListener> sessionEvents_;
    int turns_ = 0;
    int goalsAtStart_ = 0;
    std::string endReason_;
    // Declared before the subscriptions that point at it.
    ShotTally tally_;
    engine::Subscriptions turnSubscriptions_;
};

}  // namespace board
