// What a play without a real device needs around a level: the engine and piece database
// set up from the data folder, the reports of turns and results, and the board's print.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/session/LevelSessionState.h"

#include <map>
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

namespace board {

class FWPiece;
class GameBoard;
class LevelSession;
class PieceDatabase;
class PieceId;
class TurnLogic;

// Tiles stand this far apart in a play without a screen.
inline constexpr float kHeadlessTileSize = 100.0f;
// Free rows between the lowest piece and the muzzle of a play without a screen. The level screen's
// muzzle stands elsewhere (docs/level-format.md, "Where a shot starts").
inline constexpr float kMuzzleRowsBelow = 10.0f;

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

// The session's preferences, kept for the one play.
class MemorySessionPrefs final : public ISessionPrefs {
public:
    int GetInt(const std::string& name, int defaultValue) override;
    void SetInt(const std::string& name, int value) override;

private:
    std::map<std::string, int> values_;
};

// Where the cannon's muzzle stands, in board space: kMuzzleRowsBelow rows below the lowest piece
// (or below the trimmed top of an empty board).
engine::Vector2 MuzzleBelowLowestPiece(GameBoard& board);

// What a turn's shot and the pieces it moved did, counted from the turn's events.
class ShotTally {
public:
    ShotTally() = default;
    ShotTally(const ShotTally&) = delete;
    ShotTally& operator=(const ShotTally&) = delete;

    // The handlers point at this tally: it outlives `subscriptions`.
    void Watch(TurnLogic& turn, engine::Subscriptions& subscriptions);
    void StartTurn();
    // The bonus round counts pops and drops again.
    void StartBonusRound() { popped = dropped = 0; }

    int popped = 0;
    int dropped = 0;
    // Discarded shot pieces: after their flight found no tile, or taken out of the air.
    int noTile = 0;
    int caught = 0;

private:
    std::set<const FWPiece*> flightsEnded_;
};

// No continue offers here: a lost turn fails the level, naming why in `endReason`.
void EndLostTurn(LevelSession& session, std::string& endReason);
// The report of the turn just resolved, before any bonus round.
TurnReport ReportTurn(LevelSession& session, TurnLogic& turn, GameBoard& board, const ShotTally& tally, const PieceId& ball,
                      float angleDegrees, int turnNumber, int pointsBefore);
// Completes the bonus round's report from what the round cleared and scored.
void CountBonusRound(BonusReport& bonus, const ShotTally& tally, int points);
// Goal pieces at the start, or a boss level's stages.
int GoalsAtStart(GameBoard& board, LevelSession& session);
PlayResult ReportResult(LevelSession& session, GameBoard& board, const levels::LevelAssetBase* asset, int turns, int goalsAtStart,
                        const std::string& endReason);

// The board row by row from its trimmed top to its lowest row: one letter per kind, the same
// in every level ('+' after a piece with attachments, '.' for an empty tile), then a line for
// each piece that one letter cannot tell (special kinds, directions, attachments), by row
// and column. A boss level prints every stage: the first as placed, the later ones as the
// level writes them. Last, the legend of the symbols used.
std::vector<std::string> BoardRows(GameBoard& board);

}  // namespace board
