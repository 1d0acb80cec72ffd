// The engine and piece database from the data folder, the reports' names and the board's print.
#include "game/board/headless/PlaySupport.h"

#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStatsJson.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/TurnLogic.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/boss/BossLevelController.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace board {

// Readies an engine and a piece database from a data folder, turns the state of a level into
// reports, and draws boards as text. During a turn ShotTally counts what the turn's events say;
// ReportTurn and CountBonusRound then read those counts, so the tally must be reset before the
// shot and again before a bonus round. ReportResult works from the session's final state together
// with values the caller gathered on the way, such as the goals at the start. For the print,
// BoardRows turns placed pieces and written tile lists into the same PrintedPiece form, which lets
// BoardPrinter draw both alike.
void PrepareHeadlessEngine(engine::Engine& engine, const std::string& dataDir) {
    engine.application().dataPath = dataDir;
    RegisterPieceClasses(engine.registry());
}

// Null comes back at once when the file does not open, with the path in `problems`. Otherwise the
// whole text is read into memory and parsed, and the parser's own problems are handed on.
std::shared_ptr<const PieceDatabase> LoadPieceDatabase(const std::string& dataDir, std::vector<std::string>& problems) {
    std::ifstream file(dataDir + "/PieceDatabase.json", std::ios::binary);
    if (!file) {
        problems.push_back(dataDir + "/PieceDatabase.json: cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    PieceDatabaseLoad load = PieceDatabaseFromJsonText(text.str(), ResolvePieceTemplate);
    // Appended, not assigned, so that problems the caller collected earlier stay in the list.
    problems.insert(problems.end(), load.problems.begin(), load.problems.end());
    return load.database;
}

// ReportResult uses these names as the result text, so changing one changes the reports. The
// switch has no default, which lets a compiler warn when a new state lacks a name; a value outside
// the enum falls through to "Unknown".
const char* ToString(LevelSessionState state) {
    switch (state) {
    case LevelSessionState::Playing: return "Playing";
    case LevelSessionState::NoMoreMoves: return "NoMoreMoves";
    case LevelSessionState::ReadyForAftermath: return "ReadyForAftermath";
    case LevelSessionState::Failed: return "Failed";
    case LevelSessionState::Abandoned: return "Abandoned";
    case LevelSessionState::Completed: return "Completed";
    case LevelSessionState::DeathTriggered: return "DeathTriggered";
    }
    return "Unknown";
}

const char* ToString(ShotLanding landing) {
    switch (landing) {
    case ShotLanding::Landed: return "landed";
    case ShotLanding::NoTile: return "no tile";
    case ShotLanding::Caught: return "caught";
    }
    return "unknown";
}


// ---------------------------------------------------------------------------------------------
// The board print

namespace {

// One letter per kind, the same in every level, so that a designer reads any board alike. Plain
// bubbles show their colour's initial instead (R, B, G, Y, P), '?' for a random colour and the
// group's digit for a colour group; a kind missing here shows as '&'. Directional kinds always
// show their direction; others only when it is turned.
struct KindSymbol {
    std::string_view kind;
    char symbol;
    // True gives a piece its own detail line even at direction 0: a BumperPiece is listed at 0, a
    // MinusPiece only once its direction differs from 0.
    bool directional;
};
// Looked up by exact type name. NormalPiece has no row, because its symbol comes from its colour;
// a new row must pass the compile-time check below.
constexpr KindSymbol kKindSymbols[] = {
    {"GoalPiece", 'g', false},          {"BoosterPiece", 'b', false},       {"ShieldBoosterPiece", 's', false},
    {"SuperaimBoosterPiece", 'a', false}, {"SuperqueueBoosterPiece", 'q', false}, {"MinusPiece", 'm', false},
    {"PlusPiece", 'p', false},          {"BonusPiece", 'n', false},         {"FillPowerPiece", 'f', false},
    {"MorphPiece", 'o', false},         {"RainbowPiece", 'r', false},       {"CloudPiece", 'c', false},
    {"DeathPiece", 'd', false},         {"FrozenPiece", 'z', false},        {"MetalPiece", 'x', false},
    {"BumperPiece", 'u', true},         {"SpikePiece", 'k', false},         {"ChainPiece", 'h', true},
    {"LockPiece", 'l', true},           {"InkPiece", 'i', false},           {"PropellerPiece", 'e', false},
    {"FirePiece", 'w', false},          {"PowerPieceHorizontal", 'j', false}, {"PowerPieceVertical", 'v', false},
    {"PowerPieceTriple", 't', false},   {"ComboPowerPiece", '*', false},    {"BeehivePiece", '#', false},
    {"SquidPiece", '@', false},         {"BossCheckpointPiece", '%', false},
};
constexpr char kUnknownKind = '&';

// Runs at compile time. It refuses symbols the print already uses for something else (colour
// initials, digits, '?', '.', '+', '&'), then compares each row with the rows after it, so a
// repeated letter or a repeated kind stops the build.
constexpr bool KindSymbolsAreDistinct() {
    for (std::size_t a = 0; a < std::size(kKindSymbols); ++a) {
        const char c = kKindSymbols[a].symbol;
        if (c == kUnknownKind || c == '?' || c == '.' || c == '+' || (c >= '0' && c <= '9') ||
            c == 'R' || c == 'B' || c == 'G' || c == 'Y' || c == 'P')
            return false;
        for (std::size_t b = a + 1; b < std::size(kKindSymbols); ++b)
            if (kKindSymbols[b].symbol == c || kKindSymbols[b].kind == kKindSymbols[a].kind) return false;
    }
    return true;
}
static_assert(KindSymbolsAreDistinct(), "every kind needs a letter of its own, apart from the colours, tokens and marks");

// A piece as printed: from the board, or from a tile list not yet placed.
struct PrintedPiece {
    std::string kind;
    // The colour name, a token ("?", "?0") or empty.
    std::string colour;
    int direction = 0;

    std::string Id() const { return colour.empty() ? kind : kind + ":" + colour; }
    // Null for a kind outside the table, NormalPiece included; callers must test it. A found
    // pointer stays valid, since the table is a constant.
    const KindSymbol* Row() const {
        for (const KindSymbol& k : kKindSymbols)
            if (k.kind == kind) return &k;
        return nullptr;
    }
    char Symbol() const {
        // "Red" gives 'R', "?" gives '?' and "?0" gives '0', since the last character of a token
        // is its digit or the question mark itself. A NormalPiece without a colour goes on to the
        // table, finds no row and shows as '&'.
        if (kind == "NormalPiece" && !colour.empty()) return colour[0] == '?' ? colour.back() : colour[0];
        const KindSymbol* row = Row();
        return row ? row->symbol : kUnknownKind;
    }
    bool ShowsDirection() const {
        const KindSymbol* row = Row();
        return (row && row->directional) || direction != 0;
    }
    std::string Described() const { return Id() + (ShowsDirection() ? " direction " + std::to_string(direction) : ""); }
};

struct PrintedTile {
    std::optional<PrintedPiece> piece;
    std::vector<PrintedPiece> attachments;
};

// Rows of tiles drawn as text, with the pieces worth a line of their own and the legend of
// every symbol used, in the order first seen.
class BoardPrinter {
public:
    // `tileAt(index)`; rows firstRow to lastRow of the grid.
    template <class TileAt>
    void Grid(const ITopology& grid, int firstRow, int lastRow, TileAt tileAt) {
        for (int y = firstRow; y <= lastRow; ++y) {
            // A cell takes two characters, the symbol and then '+' or a space, so this one space
            // shifts odd rows by half a cell.
            std::string row = (y % 2 == 1) ? " " : "";
            // Rows need not be equally long, so x has no fixed bound. The row ends when the index
            // passes the grid or maps back to a different y, meaning that x has run over into
            // another row.
            for (int x = 0;; ++x) {
                const int index = grid.GetIndexFromCoord(Coord(x, y));
                if (index >= grid.Count() || grid.GetCoordFromIndex(index).y != y) break;
                const PrintedTile tile = tileAt(index);
                row += tile.piece ? Use(*tile.piece) : '.';
                row += tile.attachments.empty() ? ' ' : '+';
                if (tile.piece) Detail(y, x, tile);
            }
            while (!row.empty() && row.back() == ' ') row.pop_back();
            lines.push_back(row);
        }
        lines.insert(lines.end(), details_.begin(), details_.end());
        // Emptied so that the next grid, a later boss stage, does not repeat these lines.
        details_.clear();
    }

    void Legend() {
        for (const auto& [symbol, name] : legend_) lines.push_back(std::string(1, symbol) + " = " + name);
    }

    std::vector<std::string> lines;

private:
    // Returns the symbol to draw and records it in the legend on first use. Colour groups and
    // plain colours get a legend name each, while kinds without a row share one entry.
    char Use(const PrintedPiece& p) {
        const char symbol = p.Symbol();
        std::string name = p.kind;
        if (p.kind == "NormalPiece") {
            if (p.colour == "?") name = "NormalPiece of a random spawn colour";
            else if (!p.colour.empty() && p.colour[0] == '?') name = "NormalPiece of colour group " + p.colour;
            else name = p.Id();
        } else if (!p.Row()) {
            name = "a kind without a letter of its own";
        }
        // Symbol and name are compared together, because '&' can stand both for a NormalPiece
        // without a colour and for an unlisted kind; each then gets its own legend line.
        if (std::none_of(legend_.begin(), legend_.end(), [&](const auto& e) { return e.first == symbol && e.second == name; }))
            legend_.emplace_back(symbol, name);
        return symbol;
    }

    // What one letter cannot tell: the colour of a special kind, a direction, the attachments.
    void Detail(int row, int column, const PrintedTile& tile) {
        const PrintedPiece& p = *tile.piece;
        const bool colouredKind = p.kind != "NormalPiece" && !p.colour.empty();
        // A plain coloured bubble with direction 0 and no attachments is fully told by its letter
        // and gets no line.
        if (!colouredKind && !p.ShowsDirection() && tile.attachments.empty()) return;
        std::string line = "  row " + std::to_string(row) + " column " + std::to_string(column) + ": " + p.Described();
        for (const PrintedPiece& a : tile.attachments) {
            // Called for the legend entry alone: the grid marks attachments with '+', but their
            // letters still need explaining.
            Use(a);
            line += " + " + a.Described();
        }
        details_.push_back(line);
    }

    std::vector<std::pair<char, std::string>> legend_;
    std::vector<std::string> details_;
};

PrintedPiece Printed(const Piece& piece) {
    return PrintedPiece{std::string(piece.TypeName()), piece.MatchFlag().ToString(), piece.Direction()};
}

// A written element keeps its direction beside the id, so only the kind and colour are parsed from
// the id text.
PrintedPiece Printed(const levels::TileElementInfo& element) {
    const PieceId id = PieceId::FromString(element.id);
    return PrintedPiece{id.TypeName(), id.MatchFlag().ToString(), element.direction};
}

}  // namespace

std::vector<std::string> BoardRows(GameBoard& board) {
    BoardPrinter print;
    // Null for an ordinary board, which then counts as one stage, prints no stage heading and
    // skips the loop over later stages.
    const auto* bossBoard = dynamic_cast<const powers::BossLevelGameBoard*>(&board);
    const int stages = bossBoard ? bossBoard->StageCount() : 1;
    if (bossBoard) print.lines.push_back("stage 1 of " + std::to_string(stages) + ", as placed");
    print.Grid(board.Topology(), board.trimmedTopRow, board.GetLowestRowIndex(), [&](int index) {
        const Tile tile = board.GetTile(index);
        PrintedTile printed;
        if (const Piece* main = tile.Piece()) printed.piece = Printed(*main);
        for (const Piece* a : tile.PieceAttachments()) printed.attachments.push_back(Printed(*a));
        return printed;
    });
    // Later stages as written: their random colours are drawn when play places them.
    for (int stage = 1; bossBoard && stage < stages; ++stage) {
        // `stage` counts from 0 here and is printed plus one: index 1 appears as "stage 2 of 3" on
        // a board of three stages.
        const std::vector<levels::TileInfo>& tiles = bossBoard->BossLevel()->bossLevelStages[static_cast<std::size_t>(stage)].tiles;
        // The last row holding a piece, so empty rows below it are not drawn. A stage with no
        // pieces stays at 0 and prints just its top row.
        int lastRow = 0;
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (!tiles[i].piece.IsEmpty()) lastRow = std::max(lastRow, board.Topology().GetCoordFromIndex(static_cast<int>(i)).y);
        print.lines.push_back("stage " + std::to_string(stage + 1) + " of " + std::to_string(stages) + ", as written");
        print.Grid(board.Topology(), 0, lastRow, [&](int index) {
            PrintedTile printed;
            // The list may end before the last drawn row does; the positions beyond it print as
            // empty tiles.
            if (index >= static_cast<int>(tiles.size())) return printed;
            const levels::TileInfo& tile = tiles[static_cast<std::size_t>(index)];
            // The attachments of an empty tile are never placed.
            if (tile.piece.IsEmpty()) return printed;
            printed.piece = Printed(tile.piece);
            for (const levels::TileElementInfo& a : tile.attachments) printed.attachments.push_back(Printed(a));
            return printed;
        });
    }
    // After all the grids, so that one legend covers the symbols of every stage.
    print.Legend();
    return print.lines;
}

// A missing name yields the default without storing it, so a later call may pass another default.
int MemorySessionPrefs::GetInt(const std::string& name, int defaultValue) {
    const auto found = values_.find(name);
    return found == values_.end() ? defaultValue : found->second;
}

void MemorySessionPrefs::SetInt(const std::string& name, int value) { values_[name] = value; }

engine::Vector2 MuzzleBelowLowestPiece(GameBoard& board) {
    // Heights grow upward, so going down means subtracting. With the lowest piece at y = -500 the
    // muzzle stands at -500 - 10 * 100 = -1500; without pieces the count starts from the trimmed
    // top.
    float bottom = -board.GetTrimmedTop();
    if (const Piece* lowest = board.GetLowestPiece()) bottom = board.GetTilePosition(lowest->TileIndex()).y;
    return {0.0f, bottom - kMuzzleRowsBelow * kHeadlessTileSize};
}

void ShotTally::Watch(TurnLogic& turn, engine::Subscriptions& subscriptions) {
    subscriptions += turn.PieceCleared().Subscribe([this](FWPiece*, int, const HitMark& hit) {
        // A clear with an unknown cause counts as a drop; any other cause counts as a pop.
        ++(hit.cause == HitCause::Unknown ? dropped : popped);
    });
    // A shot piece discarded after its flight found no tile; one discarded during it was caught.
    subscriptions += turn.ShotMovementEnded().Subscribe([this](FWPiece* piece) { flightsEnded_.insert(piece); });
    // Relies on the flight's end being seen before the discard: a piece already in the set found
    // no tile, one not in it was caught.
    subscriptions += turn.PieceDiscarded().Subscribe([this](FWPiece* piece) { ++(flightsEnded_.count(piece) ? noTile : caught); });
}

// Call before each shot. The set compares addresses alone, so an entry left from an earlier turn
// could make a new piece at the same address look as if its flight had ended.
void ShotTally::StartTurn() {
    popped = dropped = noTile = caught = 0;
    flightsEnded_.clear();
}

void EndLostTurn(LevelSession& session, std::string& endReason) {
    // A turn that did not lose the level leaves both the state and `endReason` untouched.
    if (!session.IsLevelFailed()) return;
    // Read before SetState, which replaces the state that tells the two reasons apart.
    endReason = session.SessionState == LevelSessionState::DeathTriggered ? "death-piece" : "out-of-moves";
    session.SetState(LevelSessionState::Failed);
}

// Call once the shot has resolved, with the points noted before it: 1200 now and 900 before gives
// 300 for the turn.
TurnReport ReportTurn(LevelSession& session, TurnLogic& turn, GameBoard& board, const ShotTally& tally, const PieceId& ball,
                      float angleDegrees, int turnNumber, int pointsBefore) {
    TurnReport report;
    report.turn = turnNumber;
    report.angle = angleDegrees;
    report.colour = ball.MatchFlag().IsEmpty() ? ball.TypeName() : ball.MatchFlag().ToString();
    // Landed tiles take precedence over the tally's discards, and the first one is reported.
    // Without any, tile, row and column keep their -1.
    if (!turn.LastLandedTiles().empty()) {
        report.tile = turn.LastLandedTiles().front();
        const Coord at = board.Topology().GetCoordFromIndex(report.tile);
        report.row = at.y;
        report.column = at.x;
        report.landing = ShotLanding::Landed;
    } else {
        // Caught needs a catch and no discard after a finished flight; with both, or with neither,
        // the shot counts as NoTile.
        report.landing = tally.caught > 0 && tally.noTile == 0 ? ShotLanding::Caught : ShotLanding::NoTile;
    }
    report.popped = tally.popped;
    report.dropped = tally.dropped;
    report.points = session.Points - pointsBefore;
    // A session without a ball queue reports 0 moves left.
    report.movesLeft = session.BallQueue() ? session.BallQueue()->BallsLeft() : 0;
    report.state = session.SessionState;
    return report;
}

// `balls` and `inked` must be set beforehand, and the tally restarted for the round. With 3
// popped, 20 dropped and 5 balls, 18 pieces fell; if the balls were spent as ink none flew out,
// and all 23 count. The floor at 0 keeps the count from going negative.
void CountBonusRound(BonusReport& bonus, const ShotTally& tally, int points) {
    // Every piece cleared in the round fell from the board, but for the balls that flew out.
    bonus.dropped = std::max(0, tally.popped + tally.dropped - (bonus.inked ? 0 : bonus.balls));
    bonus.points = points;
}

// Take this before the first shot: on an ordinary level it reads the goals still remaining, which
// later would be fewer than the total.
int GoalsAtStart(GameBoard& board, LevelSession& session) {
    const auto* stages = dynamic_cast<const powers::BossLevelGameBoard*>(&board);
    return stages ? stages->StageCount() : session.GetGoalPiecesRemaining();
}

// Can be called while the level still goes on; `reason` then stays empty and `stars` stays 0.
PlayResult ReportResult(LevelSession& session, GameBoard& board, const levels::LevelAssetBase* asset, int turns, int goalsAtStart,
                        const std::string& endReason) {
    PlayResult result;
    result.result = ToString(session.SessionState);
    result.points = session.Points;
    result.turns = turns;
    result.statsJson = LevelSessionStatsJsonMembers(session);
    const IBossStages* stages = board.AsBossStages();
    // An endless level fills in its cleared rows and leaves the goal fields at -1; other levels do
    // the reverse.
    if (levels::KindOf(asset) == levels::LevelKind::Endless) {
        result.rowsCleared = board.GetNumberOfRowsClearedByPlayer();
    } else {
        result.goalsTotal = goalsAtStart;
        result.goalsLeft = stages ? stages->BossStagesLeft() : session.GetGoalPiecesRemaining();
        result.bossStages = stages != nullptr;
    }
    const LevelSessionState state = session.SessionState;
    // For a level that ended without completion, a given `endReason` wins over the wording taken
    // from the state. Stars count the thresholds reached, equality included: 250 points against
    // 100, 200 and 300 earn 2.
    if (state == LevelSessionState::Completed)
        result.reason = stages ? "boss-beaten" : "goals-met";
    else if (session.IsLevelEnded())
        result.reason = !endReason.empty() ? endReason : state == LevelSessionState::Failed ? "failed" : "abandoned";
    // Only a completed level earns stars; a failed one reports the points it reached.
    if (state == LevelSessionState::Completed)
        for (int threshold : session.AdjustedStarThresholds())
            if (session.Points >= threshold) ++result.stars;
    return result;
}

}  // namespace board
