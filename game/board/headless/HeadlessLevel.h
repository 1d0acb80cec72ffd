// A level played without any screen: the session, board, turn logic and a stand-in cannon, driven frame by frame at 60 frames per second.
#pragma once

#include "game/board/aim/ISessionCannon.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/session/LevelSessionState.h"

#include <memory>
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

namespace board {

class GameEventBus;
class GameBoard;
class LevelSession;
class PieceDatabase;
class TemplatePiecePool;
class TurnLogic;

// Points the current engine at the data folder and registers the piece classes; once per engine.
void PrepareHeadlessEngine(engine::Engine& engine, const std::string& dataDir);
// The shipped piece database with its templates; none (and the problems) when it cannot be read.
std::shared_ptr<const PieceDatabase> LoadPieceDatabase(const std::string& dataDir, std::vector<std::string>& problems);

const char* ToString(LevelSessionState state);

struct TurnReport {
    int turn = 0;
    float angle = 90.0f;
    // The tile the shot landed on, -1 when it did not land.
    int tile = -1;
    int popped = 0;
    int dropped = 0;
    // Points this turn gave, floaters included.
    int points = 0;
    int movesLeft = 0;
    LevelSessionState state = LevelSessionState::Playing;
};

struct PlayResult {
    // "Completed", "Failed" or "Abandoned"; "Playing" while the level goes on.
    std::string result;
    int points = 0;
    int stars = 0;
    int turns = 0;
    // Rows the player cleared on an endless level; -1 for other levels.
    int rowsCleared = -1;
    // The attempt's counters as JSON object members (LevelSessionStatsJsonMembers).
    std::string statsJson;
};

// The cannon of a headless play: fires the aims it is given, swaps on request.
class HeadlessCannon : public ISessionCannon {
public:
    NestedEnabler& InputEnabled() override { return input_; }
    void Initialize(GameBoard&, std::function<bool(const CannonShot&)>) override {}
    void ClearAimingState() override { extraAims_.clear(); }
    // A power's extra aims, fired with the next shot.
    void AddAim(float degrees) override { extraAims_.push_back(degrees); }
    void Fire(engine::Vector2 origin, float angleDegrees);
    void Swap() { swapped_(); }
    void ActivateSuperAim() { superAimActivated_(); }

private:
    NestedEnabler input_;
    std::vector<float> extraAims_;
};

// Needs a current engine prepared with PrepareHeadlessEngine, which must outlive the level.
// Installs its own level and piece contexts for its lifetime. Main thread only.
class HeadlessLevel {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // A turn that takes longer than this many frames is taken for a hang.
    static constexpr int kMaxFramesPerTurn = 60 * 120;

    HeadlessLevel(std::shared_ptr<const levels::LevelAssetBase> asset, std::shared_ptr<const PieceDatabase> database,
                  int seed, const std::string& dataDir);
    ~HeadlessLevel();
    HeadlessLevel(const HeadlessLevel&) = delete;
    HeadlessLevel& operator=(const HeadlessLevel&) = delete;

    LevelSession& Session() { return *session_; }
    GameBoard& Board() { return *board_; }
    TurnLogic& Turn() { return *turn_; }
    HeadlessCannon& Cannon() { return cannon_; }
    // None unless the level is a boss level.
    powers::BossLevelController* Boss() { return boss_.get(); }

    // Where the cannon's muzzle stands, in board space: a fixed distance below the lowest row, as
    // the level screen keeps it by panning.
    engine::Vector2 MuzzlePosition();
    // Fires along the angle (degrees, 90 straight up) and steps frames until the turn and its
    // floaters are over, then ends a failed or won level (no continues, no bonus round here).
    // False when the shot was refused or the turn hung.
    bool Fire(float angleDegrees, TurnReport& report);
    void Swap();
    void Abandon();
    bool IsOver() const;
    PlayResult Result() const;

    // The aimer: tries a fan of angles with the silent shot simulation and picks the one that
    // would remove the most pieces (pops and drops); ties go to the landing beside the most
    // pieces of the shot's colour, then to the angle nearest straight up.
    float ChooseAutoAngle();
    // Angles the aimer tries, in degrees.
    static std::vector<float> AimFan();

    // The board row by row from its trimmed top to its lowest row, then a legend of the symbols.
    std::vector<std::string> BoardRows();
    // What the set-up could not place.
    const std::vector<std::string>& SetupProblems() const;

private:
    struct Score;
    Score Simulate(float angleDegrees);
    void StartBossLevel(powers::BossLevelGameBoard& bossBoard, std::shared_ptr<GameEventBus> events, const std::string& dataDir);
    // A boss hit plays out over frames after the turn that made it.
    bool IsBossBusy() const;
    void OnPieceCleared(int points, bool dropped);

    LevelContext levelContext_;
    LevelContext::Scope levelScope_;
    PieceContext pieceContext_;
    PieceContext::Scope pieceScope_;
    std::shared_ptr<const levels::LevelAssetBase> asset_;
    std::shared_ptr<class HeadlessProxy> proxy_;
    std::shared_ptr<TemplatePiecePool> pool_;
    HeadlessCannon cannon_;
    std::unique_ptr<LevelSession> session_;
    std::unique_ptr<GameBoard> board_;
    TurnLogic* turn_ = nullptr;
    std::unique_ptr<powers::BossLevelController> boss_;
    int turns_ = 0;
    int popped_ = 0;
    int dropped_ = 0;
    engine::Subscription pieceClearedSubscription_;
};

}  // namespace board
