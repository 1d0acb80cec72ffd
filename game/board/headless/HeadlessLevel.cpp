// Headless play of one level: set-up over the shipped templates, turns stepped frame by frame, the aimer and the board print.
#include "game/board/headless/HeadlessLevel.h"

#include "game/board/headless/AutoAimer.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceDatabaseJson.h"
#include "game/board/pieces/TemplatePiecePool.h"
#include "game/board/session/DatabaseLevelProxy.h"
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
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "runtime/util/random/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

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

HeadlessLevel::HeadlessLevel(std::shared_ptr<const levels::LevelAssetBase> asset,
                             std::shared_ptr<const PieceDatabase> database, int seed, const std::string& dataDir)
    : HeadlessLevel(std::make_shared<HeadlessProxy>(std::move(asset)), std::move(database), seed, dataDir) {}

HeadlessLevel::HeadlessLevel(std::shared_ptr<ILevelProxy> level, std::shared_ptr<const PieceDatabase> database, int seed,
                             const std::string& dataDir)
    : levelScope_(levelContext_),
      pieceScope_(pieceContext_),
      // The proxy holds the asset; the alias keeps the proxy alive with it.
      asset_(level, level->LevelAsset()),
      proxy_(std::move(level)) {
    pieceContext_.levelVisuals = std::make_shared<LevelVisuals>(LoadTuningAsset<LevelVisuals>(dataDir).asset);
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
    BossLevelGameBoard* bossBoard = nullptr;
    switch (levels::KindOf(asset_.get())) {
        // An endless level grows its board from blocks instead of placing its own tiles.
        case levels::LevelKind::Endless: {
            EndlessBoardServices endless;
            const auto* ofMap = dynamic_cast<const DatabaseLevelProxy*>(proxy_.get());
            endless.levelInEndlessDatabase = ofMap && powers::IsEndlessChallengeLevel(ofMap->Proxy());
            board_ = std::make_unique<EndlessChallengeGameBoard>(*session_, endless);
            break;
        }
        // A boss level places its stages one at a time.
        case levels::LevelKind::Boss: {
            auto boss = std::make_unique<BossLevelGameBoard>(*session_);
            bossBoard = boss.get();
            board_ = std::move(boss);
            break;
        }
        case levels::LevelKind::Plain: board_ = std::make_unique<GameBoard>(*session_); break;
    }
    board_->SetTileSize(kTileSize);
    board_->InitializePool(pool_, std::move(database));
    // Falling pieces burst a little below the muzzle.
    levelContext_.FloorWorldPositionFunction = [this] {
        return engine::Vector3(0.0f, MuzzlePosition().y - 2.0f * kTileSize, 0.0f);
    };
    session_->Initialize(*board_, cannon_);
    if (auto* steps = dynamic_cast<TutorialLogic*>(session_->Tutorial())) steps->Begin();
    if (bossBoard) StartBossLevel(*bossBoard, tutorial.events, dataDir);
    turnSubscriptions_ += turn_->PieceCleared().Subscribe([this](FWPiece*, int points, const HitMark& hit) {
        OnPieceCleared(points, hit.cause == HitCause::Unknown);
    });
    // A shot piece discarded after its flight found no tile; one discarded during it was caught.
    turnSubscriptions_ += turn_->ShotMovementEnded().Subscribe([this](FWPiece* piece) { flightsEnded_.insert(piece); });
    turnSubscriptions_ +=
        turn_->PieceDiscarded().Subscribe([this](FWPiece* piece) { ++(flightsEnded_.count(piece) ? noTile_ : caught_); });
    const auto* stages = dynamic_cast<const powers::BossLevelGameBoard*>(board_.get());
    goalsAtStart_ = stages ? stages->StageCount() : session_->GetGoalPiecesRemaining();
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
    flightsEnded_.clear();
    noTile_ = caught_ = 0;
    const int movesBefore = session_->MovesUsed;
    const PieceId ball = session_->GetNextPieceToShoot();
    cannon_.Fire(MuzzlePosition(), angleDegrees);
    if (session_->MovesUsed == movesBefore) return false;
    engine::Engine& engine = engine::Engine::Current();
    int frames = 0;
    while (session_->IsTurnResolving || turn_->FloatersAreAnimating() || IsBossBusy()) {
        if (++frames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    // No continue offers here: a lost turn ends the level; a won one gets its bonus round below.
    if (session_->IsLevelFailed()) {
        endReason_ = session_->SessionState == LevelSessionState::DeathTriggered ? "death-piece" : "out-of-moves";
        session_->SetState(LevelSessionState::Failed);
    }

    report = TurnReport();
    report.turn = ++turns_;
    report.angle = angleDegrees;
    report.colour = ball.MatchFlag().IsEmpty() ? ball.TypeName() : ball.MatchFlag().ToString();
    if (!turn_->LastLandedTiles().empty()) {
        report.tile = turn_->LastLandedTiles().front();
        const Coord at = board_->Topology().GetCoordFromIndex(report.tile);
        report.row = at.y;
        report.column = at.x;
        report.landing = ShotLanding::Landed;
    } else {
        report.landing = caught_ > 0 && noTile_ == 0 ? ShotLanding::Caught : ShotLanding::NoTile;
    }
    report.popped = popped_;
    report.dropped = dropped_;
    report.points = session_->Points - pointsBefore;
    report.movesLeft = session_->BallQueue() ? session_->BallQueue()->BallsLeft() : 0;
    report.state = session_->SessionState;
    if (!session_->IsReadyForAftermath()) return true;

    // The bonus round, paid after the turn's own report: the board falls, the balls left fly out,
    // and the level completes.
    BonusReport bonus;
    bonus.balls = session_->BallQueue() ? std::max(0, session_->BallQueue()->BallsLeft()) : 0;
    bonus.inked = session_->IsDeathTriggered && !session_->ShieldActive;
    const int pointsBeforeBonus = session_->Points;
    popped_ = dropped_ = 0;
    Fibers::Fiber round(AfterMath::PlayLevelCompleted(session_.get()), Fibers::FiberBucket::Manual);
    for (int bonusFrames = 0; round.Step(); ++bonusFrames) {
        if (bonusFrames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    // Every piece cleared in the round fell from the board, but for the balls that flew out.
    bonus.dropped = std::max(0, popped_ + dropped_ - (bonus.inked ? 0 : bonus.balls));
    bonus.points = session_->Points - pointsBeforeBonus;
    report.bonus = bonus;
    return true;
}

void HeadlessLevel::Swap() { cannon_.Swap(); }

void HeadlessLevel::Abandon(const std::string& reason) {
    if (IsOver()) return;
    endReason_ = reason;
    session_->SetState(LevelSessionState::Abandoned);
}

PlayResult HeadlessLevel::Result() const {
    PlayResult result;
    result.result = ToString(session_->SessionState);
    result.points = session_->Points;
    result.turns = turns_;
    result.statsJson = LevelSessionStatsJsonMembers(*session_);
    const IBossStages* stages = board_->AsBossStages();
    if (levels::KindOf(asset_.get()) == levels::LevelKind::Endless) {
        result.rowsCleared = board_->GetNumberOfRowsClearedByPlayer();
    } else {
        result.goalsTotal = goalsAtStart_;
        result.goalsLeft = stages ? stages->BossStagesLeft() : session_->GetGoalPiecesRemaining();
        result.bossStages = stages != nullptr;
    }
    const LevelSessionState state = session_->SessionState;
    if (state == LevelSessionState::Completed) result.reason = stages ? "boss-beaten" : "goals-met";
    else if (IsOver()) result.reason = !endReason_.empty() ? endReason_ : state == LevelSessionState::Failed ? "failed" : "abandoned";
    // Only a completed level earns stars; a failed one reports the points it reached.
    if (state == LevelSessionState::Completed)
        for (int threshold : session_->AdjustedStarThresholds())
            if (session_->Points >= threshold) ++result.stars;
    return result;
}

// ---------------------------------------------------------------------------------------------
// The aimer

std::vector<float> HeadlessLevel::AimFan() { return AutoAimer::AimFan(); }

// The muzzle stands still while the aimer tries its fan: each simulated shot leaves the board as it was.
float HeadlessLevel::ChooseAutoAngle() { return AutoAimer(*session_, *board_, *turn_).ChooseAngle(MuzzlePosition()); }

std::vector<std::string> HeadlessLevel::BoardRows() { return board::BoardRows(*board_); }

}  // namespace board
