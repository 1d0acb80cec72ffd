// Headless play of one level: set-up over the shipped templates, turns stepped frame by frame, the aimer and the board print.
#include "tests/support/headless/HeadlessLevel.h"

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
#include "game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h"
#include "game/sidefeatures/gameevents/GameEventManager.h"
#include "runtime/util/random/SeededRandom.h"

#include <algorithm>

namespace board {

using powers::BossLevelController;
using powers::BossLevelDatabase;
using powers::BossLevelGameBoard;
using powers::EndlessBoardServices;
using powers::EndlessChallengeGameBoard;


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
    auto prefs = std::make_shared<MemorySessionPrefs>();
    services.prefs = prefs;
    services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(seed);
    services.gameTime = [] { return engine::Time::time(); };
    services.makeSessionId = [] { return std::string("headless"); };
    // A tutorial level runs its steps; the headless player taps every message and hint away.
    TutorialServices tutorial;
    tutorial.events = std::make_shared<GameEventBus>();
    sessionEvents_ = std::make_unique<VantrelModules::Achievements::AchievementsLevelSessionListener>(
        VantrelModules::Achievements::AchievementsListenerServices{tutorial.events, prefs, {}});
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
    board_->SetTileSize(kHeadlessTileSize);
    board_->InitializePool(pool_, std::move(database));
    // Falling pieces burst a little below the muzzle.
    levelContext_.FloorWorldPositionFunction = [this] {
        return engine::Vector3(0.0f, MuzzlePosition().y - 2.0f * kHeadlessTileSize, 0.0f);
    };
    session_->Initialize(*board_, cannon_);
    sessionEvents_->Initialize(*session_);
    if (auto* steps = dynamic_cast<TutorialLogic*>(session_->Tutorial())) steps->Begin();
    if (bossBoard) StartBossLevel(*bossBoard, tutorial.events, dataDir);
    tally_.Watch(*turn_, turnSubscriptions_);
    goalsAtStart_ = GoalsAtStart(*board_, *session_);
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
    sessionEvents_.reset();
    if (session_) session_->Destroy();
    session_.reset();
    board_.reset();
}

const std::vector<std::string>& HeadlessLevel::SetupProblems() const { return board_->setupProblems; }

engine::Vector2 HeadlessLevel::MuzzlePosition() { return MuzzleBelowLowestPiece(*board_); }

bool HeadlessLevel::IsOver() const { return session_->IsLevelEnded(); }

bool HeadlessLevel::Fire(float angleDegrees, TurnReport& report) {
    if (IsOver()) return false;
    const int pointsBefore = session_->Points;
    tally_.StartTurn();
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
    EndLostTurn(*session_, endReason_);
    report = ReportTurn(*session_, *turn_, *board_, tally_, ball, angleDegrees, ++turns_, pointsBefore);
    if (!session_->IsReadyForAftermath()) return true;

    // The bonus round, paid after the turn's own report: the board falls, the balls left fly out,
    // and the level completes.
    BonusReport bonus;
    bonus.balls = session_->BallQueue() ? std::max(0, session_->BallQueue()->BallsLeft()) : 0;
    bonus.inked = session_->IsDeathTriggered && !session_->ShieldActive;
    const int pointsBeforeBonus = session_->Points;
    tally_.StartBonusRound();
    Fibers::Fiber round(AfterMath::PlayLevelCompleted(session_.get()), Fibers::FiberBucket::Manual);
    for (int bonusFrames = 0; round.Step(); ++bonusFrames) {
        if (bonusFrames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    CountBonusRound(bonus, tally_, session_->Points - pointsBeforeBonus);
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
    return ReportResult(*session_, *board_, asset_.get(), turns_, goalsAtStart_, endReason_);
}

// ---------------------------------------------------------------------------------------------
// The aimer

const std::vector<float>& HeadlessLevel::AimFan() { return AutoAimer::AimFan(); }

// The muzzle stands still while the aimer tries its fan: each simulated shot leaves the board as it was.
float HeadlessLevel::ChooseAutoAngle() { return AutoAimer(*session_, *board_, *turn_).ChooseAngle(MuzzlePosition()); }

std::vector<std::string> HeadlessLevel::BoardRows() { return board::BoardRows(*board_); }

}  // namespace board
