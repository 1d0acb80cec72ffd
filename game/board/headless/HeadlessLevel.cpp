// Headless play of one level: set-up over the shipped templates, turns stepped frame by frame, the aimer and the board print.
#include "game/board/headless/HeadlessLevel.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/pieces/TemplatePiecePool.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStatsJson.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/board/turn/AfterMath.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"
#include "game/board/tutorial/ScriptedTutorialViews.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/powers/endless/EndlessChallengeGameBoard.h"
#include "runtime/util/random/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <unordered_set>

namespace board {

using powers::BossLevelController;
using powers::BossLevelDatabase;
using powers::BossLevelGameBoard;
using powers::EndlessBoardServices;
using powers::EndlessChallengeGameBoard;

namespace {

constexpr float kTileSize = 100.0f;
// Free rows between the lowest piece and the muzzle, as on the level screen.
constexpr float kMuzzleRowsBelow = 10.0f;

class MemoryPrefs final : public ISessionPrefs {
public:
    int GetInt(const std::string& name, int defaultValue) override {
        const auto found = values_.find(name);
        return found == values_.end() ? defaultValue : found->second;
    }
    void SetInt(const std::string& name, int value) override { values_[name] = value; }

private:
    std::map<std::string, int> values_;
};

}  // namespace

// The level as the play flow would know it: a main level, not completed, normal difficulty.
class HeadlessProxy final : public ILevelProxy {
public:
    explicit HeadlessProxy(std::shared_ptr<const levels::LevelAssetBase> asset) : asset_(std::move(asset)) {}
    const levels::LevelAssetBase* LevelAsset() const override { return asset_.get(); }
    int Index() const override { return 1; }
    bool IsCompleted() const override { return false; }
    LevelDifficulty Difficulty() const override { return LevelDifficulty::Normal; }
    bool IsMainLevel() const override { return true; }
    std::vector<int> StarThresholds() const override {
        const auto* level = dynamic_cast<const levels::LevelAsset*>(asset_.get());
        if (level && !level->starThresholds.empty()) return level->starThresholds;
        return {0};
    }

private:
    std::shared_ptr<const levels::LevelAssetBase> asset_;
};

void PrepareHeadlessEngine(engine::Engine& engine, const std::string& dataDir) {
    engine.application().dataPath = dataDir;
    RegisterPieceClasses(engine.registry());
}

std::shared_ptr<const PieceDatabase> LoadPieceDatabase(const std::string& dataDir, std::vector<std::string>& problems) {
    std::ifstream file(dataDir + "/PieceDatabase.json", std::ios::binary);
    if (!file) {
        problems.push_back(dataDir + "/PieceDatabase.json: cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    PieceDatabaseLoad load = PieceDatabaseFromJsonText(text.str(), ResolvePieceTemplate);
    problems.insert(problems.end(), load.problems.begin(), load.problems.end());
    return load.database;
}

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

void HeadlessCannon::Fire(engine::Vector2 origin, float angleDegrees) {
    CannonShot shot;
    const auto aim = [&](float degrees) {
        const float radians = degrees * 0.017453292f;
        shot.aims.push_back(CannonAim{origin, engine::Vector2(std::cos(radians), std::sin(radians))});
    };
    aim(angleDegrees);
    for (float offset : extraAims_) aim(angleDegrees + offset);
    shoot_(shot);
}

HeadlessLevel::HeadlessLevel(std::shared_ptr<const levels::LevelAssetBase> asset,
                             std::shared_ptr<const PieceDatabase> database, int seed, const std::string& dataDir)
    : levelScope_(levelContext_), pieceScope_(pieceContext_), asset_(std::move(asset)) {
    pieceContext_.levelVisuals = std::make_shared<LevelVisuals>(LoadTuningAsset<LevelVisuals>(dataDir).asset);
    proxy_ = std::make_shared<HeadlessProxy>(asset_);
    pool_ = std::make_shared<TemplatePiecePool>();

    LevelSessionServices services;
    services.prefs = std::make_shared<MemoryPrefs>();
    services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(seed);
    services.gameTime = [] { return engine::Time::time(); };
    services.makeSessionId = [] { return std::string("headless"); };
    // A tutorial level runs its steps; the headless player taps every message and hint away.
    TutorialServices tutorial;
    tutorial.events = std::make_shared<GameEventBus>();
    tutorial.views = std::make_shared<ScriptedTutorialViews>(true);
    tutorial.findBoss = [this]() -> ITutorialBoss* { return boss_ ? boss_->TutorialBoss() : nullptr; };
    services.makeTutorial = MakeTutorialFactory(tutorial);
    services.makeTurnLogic = [this](LevelSession& s) {
        auto turn = std::make_unique<TurnLogic>(s);
        turn_ = turn.get();
        return std::unique_ptr<ITurnLogic>(std::move(turn));
    };
    session_ = std::make_unique<LevelSession>(proxy_, nullptr, nullptr, nullptr, services);
    session_->SetPreGameBoosters({});
    // An endless level grows its board from blocks instead of placing its own tiles.
    if (dynamic_cast<const levels::EndlessLevel*>(asset_.get())) board_ = std::make_unique<EndlessChallengeGameBoard>(*session_, EndlessBoardServices{});
    // A boss level places its stages one at a time.
    else if (dynamic_cast<const levels::BossLevel*>(asset_.get())) board_ = std::make_unique<BossLevelGameBoard>(*session_);
    else board_ = std::make_unique<GameBoard>(*session_);
    board_->SetTileSize(kTileSize);
    board_->InitializePool(pool_, std::move(database));
    // Falling pieces burst a little below the muzzle.
    levelContext_.FloorWorldPositionFunction = [this] {
        return engine::Vector3(0.0f, MuzzlePosition().y - 2.0f * kTileSize, 0.0f);
    };
    session_->Initialize(*board_, cannon_);
    if (auto* steps = dynamic_cast<TutorialLogic*>(session_->Tutorial())) steps->Begin();
    if (auto* bossBoard = dynamic_cast<BossLevelGameBoard*>(board_.get())) StartBossLevel(*bossBoard, tutorial.events, dataDir);
    pieceClearedSubscription_ = turn_->PieceCleared().Subscribe([this](FWPiece*, int points, const HitMark& hit) {
        OnPieceCleared(points, hit.cause == HitCause::Unknown);
    });
}

void HeadlessLevel::StartBossLevel(BossLevelGameBoard& bossBoard, std::shared_ptr<GameEventBus> events,
                                   const std::string& dataDir) {
    // A missing or broken tuning file leaves the built-in values.
    BossLevelDatabase::SetDatabase(LoadTuningAsset<BossLevelDatabase>(dataDir).asset);
    BossLevelController::Services services;
    services.gameEvents = std::move(events);
    // The boss enters at the top centre of the board.
    services.introStart = engine::Vector3(0.0f, 0.0f, 0.0f);
    boss_ = std::make_unique<BossLevelController>(*session_, bossBoard, turn_, services);
    boss_->Begin();
    Fibers::Fiber intro(boss_->LevelIntroduction(), Fibers::FiberBucket::Manual);
    engine::Engine& engine = engine::Engine::Current();
    for (int frames = 0; intro.Step() && frames < kMaxFramesPerTurn; ++frames) engine.Step(kFrameTime);
}

// A boss level out of moves between stages waits for the player's choice; headless there is none.
bool HeadlessLevel::IsBossBusy() const { return boss_ && boss_->IsBusy() && !session_->IsLevelFailed(); }

HeadlessLevel::~HeadlessLevel() {
    // The boss lets go of the turn logic before the session destroys it.
    if (boss_) boss_->End();
    boss_.reset();
    if (session_) session_->Destroy();
    session_.reset();
    board_.reset();
}

const std::vector<std::string>& HeadlessLevel::SetupProblems() const { return board_->setupProblems; }

void HeadlessLevel::OnPieceCleared(int, bool dropped) { ++(dropped ? dropped_ : popped_); }

engine::Vector2 HeadlessLevel::MuzzlePosition() {
    float bottom = -board_->GetTrimmedTop();
    if (const Piece* lowest = board_->GetLowestPiece()) bottom = board_->GetTilePosition(lowest->TileIndex()).y;
    return {0.0f, bottom - kMuzzleRowsBelow * kTileSize};
}

bool HeadlessLevel::IsOver() const { return session_->IsLevelEnded(); }

bool HeadlessLevel::Fire(float angleDegrees, TurnReport& report) {
    if (IsOver()) return false;
    const int pointsBefore = session_->Points;
    popped_ = dropped_ = 0;
    const int movesBefore = session_->MovesUsed;
    cannon_.Fire(MuzzlePosition(), angleDegrees);
    if (session_->MovesUsed == movesBefore) return false;
    engine::Engine& engine = engine::Engine::Current();
    int frames = 0;
    while (session_->IsTurnResolving || turn_->FloatersAreAnimating() || IsBossBusy()) {
        if (++frames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    // No continue offers here: a lost turn ends the level; a won one gets its bonus round below.
    if (session_->IsLevelFailed()) session_->SetState(LevelSessionState::Failed);

    report = TurnReport();
    report.turn = ++turns_;
    report.angle = angleDegrees;
    report.tile = turn_->LastLandedTiles().empty() ? -1 : turn_->LastLandedTiles().front();
    report.popped = popped_;
    report.dropped = dropped_;
    report.points = session_->Points - pointsBefore;
    report.movesLeft = session_->BallQueue() ? session_->BallQueue()->BallsLeft() : 0;
    report.state = session_->SessionState;
    if (!session_->IsReadyForAftermath()) return true;

    // The bonus round, paid after the turn's own report: the board falls, the balls left fly out,
    // and the level completes.
    Fibers::Fiber bonus(AfterMath::PlayLevelCompleted(session_.get()), Fibers::FiberBucket::Manual);
    for (int bonusFrames = 0; bonus.Step(); ++bonusFrames) {
        if (bonusFrames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    return true;
}

void HeadlessLevel::Swap() { cannon_.Swap(); }

void HeadlessLevel::Abandon() {
    if (!IsOver()) session_->SetState(LevelSessionState::Abandoned);
}

PlayResult HeadlessLevel::Result() const {
    PlayResult result;
    result.result = ToString(session_->SessionState);
    result.points = session_->Points;
    result.turns = turns_;
    result.statsJson = LevelSessionStatsJsonMembers(*session_);
    if (dynamic_cast<const levels::EndlessLevel*>(asset_.get())) result.rowsCleared = board_->GetNumberOfRowsClearedByPlayer();
    for (int threshold : session_->AdjustedStarThresholds())
        if (session_->Points >= threshold) ++result.stars;
    return result;
}

// ---------------------------------------------------------------------------------------------
// The aimer

struct HeadlessLevel::Score {
    int removed = 0;
    int sameColourNeighbours = 0;
    bool landed = false;
};

std::vector<float> HeadlessLevel::AimFan() {
    std::vector<float> fan;
    for (int step = 0; step <= 100; ++step) fan.push_back(15.0f + 1.5f * static_cast<float>(step));
    return fan;
}

HeadlessLevel::Score HeadlessLevel::Simulate(float angleDegrees) {
    Score score;
    const float radians = angleDegrees * 0.017453292f;
    const ShotRay ray{MuzzlePosition(), engine::Vector2(std::cos(radians), std::sin(radians))};
    const MatchFlag colour = session_->GetNextPieceToShoot().MatchFlag();
    turn_->ResolveShootSimulation({ray}, [&](const std::vector<HitMark>&, ResolveState& state) {
        GameBoard& board = *board_;
        std::unordered_set<int> removedTiles;
        board.ForEachOccupiedTile([&](int index, const PieceList& pieces) {
            for (const Piece* p : pieces)
                if (state.IsPieceMarkedForRemoval(p)) {
                    ++score.removed;
                    if (p == board.GetPieceFromTile(index)) removedTiles.insert(index);
                }
        });
        // What would hang on nothing once those are gone: reach out from the top row.
        std::vector<int> reach;
        std::unordered_set<int> seen;
        board.ForEachOccupiedTile([&](int index, const PieceList&) {
            if (!removedTiles.count(index) && board.TileIndexIsAtTop(index) && seen.insert(index).second) reach.push_back(index);
        });
        for (std::size_t k = 0; k < reach.size(); ++k)
            for (int n : board.GetTile(reach[k]).GetOccupiedNeighbourIndexes())
                if (!removedTiles.count(n) && seen.insert(n).second) reach.push_back(n);
        board.ForEachOccupiedTile([&](int index, const PieceList& pieces) {
            if (!removedTiles.count(index) && !seen.count(index)) score.removed += static_cast<int>(pieces.size());
        });
        if (!state.newPiecePerTile.empty()) {
            score.landed = true;
            for (const Tile& n : state.newPiecePerTile.front().first.GetNeighbours())
                if (const Piece* p = n.Piece(); p && !colour.IsEmpty() && p->MatchFlag() == colour) ++score.sameColourNeighbours;
        }
    });
    // The simulation ran the real pieces' hit code: let them drop what it left on them.
    for (Piece* p : board_->GetAllPiecesOnBoard()) p->PostPredictionCleanup();
    return score;
}

float HeadlessLevel::ChooseAutoAngle() {
    float best = 90.0f;
    Score bestScore;
    bool any = false;
    for (float angle : AimFan()) {
        const Score s = Simulate(angle);
        const auto key = [](const Score& x, float a) {
            return std::make_tuple(x.landed, x.removed, x.sameColourNeighbours, -std::fabs(a - 90.0f));
        };
        if (!any || key(s, angle) > key(bestScore, best)) {
            best = angle;
            bestScore = s;
            any = true;
        }
    }
    return best;
}

// ---------------------------------------------------------------------------------------------
// The board print

std::vector<std::string> HeadlessLevel::BoardRows() {
    GameBoard& board = *board_;
    const ITopology& grid = board.Topology();
    std::map<std::string, char> symbols;
    std::vector<std::pair<char, std::string>> legend;
    const std::string others = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::size_t nextOther = 0;
    const auto symbolFor = [&](const Piece& piece) {
        const std::string id = piece.TypeId().ToString();
        if (const auto found = symbols.find(id); found != symbols.end()) return found->second;
        char symbol = '?';
        // Plain bubbles show their colour's initial; everything else takes the next free letter.
        if (piece.TypeName() == "NormalPiece" && !piece.MatchFlag().IsEmpty()) symbol = piece.MatchFlag().ToString()[0];
        else if (nextOther < others.size()) symbol = others[nextOther++];
        symbols[id] = symbol;
        legend.emplace_back(symbol, id);
        return symbol;
    };
    std::vector<std::string> rows;
    const int lowest = board.GetLowestRowIndex();
    for (int y = board.trimmedTopRow; y <= lowest; ++y) {
        std::string row = (y % 2 == 1) ? " " : "";
        for (int x = 0; ; ++x) {
            const int index = grid.GetIndexFromCoord(Coord(x, y));
            if (index >= grid.Count() || grid.GetCoordFromIndex(index).y != y) break;
            const Tile tile = board.GetTile(index);
            const Piece* main = tile.Piece();
            std::string cell(1, main ? symbolFor(*main) : '.');
            const std::vector<Piece*> attachments = tile.PieceAttachments();
            for (const Piece* a : attachments) symbolFor(*a);
            cell += attachments.empty() ? ' ' : '+';
            row += cell;
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
    }
    for (const auto& [symbol, id] : legend) rows.push_back(std::string(1, symbol) + " = " + id);
    return rows;
}

}  // namespace board
