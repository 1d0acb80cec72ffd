// A level played without any screen: the session, board, turn logic and a stand-in cannon, driven frame by frame at 60 frames per second.
#pragma once

#include "game/board/aim/ISessionCannon.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/session/LevelSessionState.h"

#include <memory>
#include <optional>
#include <set>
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

class ILevelProxy;

class FWPiece;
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

// Where a turn's shot went: onto a tile, nowhere (no free tile where its flight ended, or off
// the top), or taken out of the air (the boss catches shots).
enum class ShotLanding { Landed, NoTile, Caught };
const char* ToString(ShotLanding landing);

// The bonus round after a won level: the board falls and the balls left fly out.
struct BonusReport {
    int balls = 0;
    // Pieces of the board that fell.
    int dropped = 0;
    // Everything the round added, the minimum points of a completed level included.
    int points = 0;
    // A death piece went in the winning turn: the balls were spent as ink, for nothing.
    bool inked = false;
};

struct TurnReport {
    int turn = 0;
    float angle = 90.0f;
    // The colour of the ball fired, or the kind of a ball without one ("RainbowPiece").
    std::string colour;
    // The tile the shot landed on, -1 when it did not land; its row (0 at the top) and column.
    int tile = -1;
    int row = -1;
    int column = -1;
    ShotLanding landing = ShotLanding::NoTile;
    int popped = 0;
    int dropped = 0;
    // Points this turn gave, floaters included.
    int points = 0;
    int movesLeft = 0;
    LevelSessionState state = LevelSessionState::Playing;
    // Set on the turn that won the level.
    std::optional<BonusReport> bonus;
};

struct PlayResult {
    // "Completed", "Failed" or "Abandoned"; "Playing" while the level goes on.
    std::string result;
    // Why it ended: "goals-met", "boss-beaten", "out-of-moves", "death-piece", "abandoned" or the
    // reason given to Abandon; empty while the level goes on.
    std::string reason;
    int points = 0;
    // 0 unless the level was completed.
    int stars = 0;
    int turns = 0;
    // Goal pieces (or boss stages) left and at the start; -1 for an endless level, which has none.
    int goalsLeft = -1;
    int goalsTotal = -1;
    bool bossStages = false;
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

    // Where the cannon's muzzle stands, in board space: a fixed distance below the lowest row, as
    // the level screen keeps it by panning.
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
    static std::vector<float> AimFan();

    // The board row by row from its trimmed top to its lowest row: one letter per kind, the same
    // in every level ('+' after a piece with attachments, '.' for an empty tile), then a line for
    // each piece that one letter cannot tell (special kinds, directions, attachments), by row
    // and column. A boss level prints every stage: the first as placed, the later ones as the
    // level writes them. Last, the legend of the symbols used.
    std::vector<std::string> BoardRows();
    // What the set-up could not place.
    const std::vector<std::string>& SetupProblems() const;

private:
    void StartBossLevel(powers::BossLevelGameBoard& bossBoard, std::shared_ptr<GameEventBus> events, const std::string& dataDir);
    // A boss hit plays out over frames after the turn that made it.
    bool IsBossBusy() const;
    void OnPieceCleared(int points, bool dropped);
    void PlayBonusRound(TurnReport& report);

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
    int turns_ = 0;
    int popped_ = 0;
    int dropped_ = 0;
    int goalsAtStart_ = 0;
    std::string endReason_;
    // This turn's shot pieces whose flight ended, and the discarded ones by where.
    std::set<const FWPiece*> flightsEnded_;
    int noTile_ = 0;
    int caught_ = 0;
    engine::Subscriptions turnSubscriptions_;
};

}  // namespace board
