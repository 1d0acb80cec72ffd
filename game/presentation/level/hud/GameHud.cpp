/*
 * Turns the state of a level session into the texts, fills and flags that the HUD's widgets read.
 * Score changes only mark the HUD dirty, and Update rebuilds the score and stars once per frame
 * however many events came in. A cleared goal piece instead sends off a flight whose landing
 * refreshes the goal label and starts the icon's bounce. Initialize connects everything to one
 * session, and Release must cut those ties before the session goes, because the callbacks hold raw
 * pointers to it.
 */
#include "game/presentation/level/hud/GameHud.h"

#include "engine/scene/ObjectCast.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/ITurnLogic.h"
#include "game/levels/assets/PuzzleLevel.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/level/hud/HudRules.h"
#include "game/presentation/level/hud/SavedKittenEffect.h"
#include "services/localisation/L.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace hud {

namespace {

using VantrelModules::Localization::L;

// Without a localisation runtime the key itself is the text, so keys such as "{0} rows" still read
// properly once filled.
std::string Localised(const std::string& key) { return L::HasRuntime() ? L::Get(key) : key; }

std::string FormatNumber(int number) { return L::HasRuntime() ? L::FormatNumber(number) : std::to_string(number); }

// Replaces the first placeholder only: "{0} rows" with "12" gives "12 rows". A text without a
// placeholder comes back unchanged.
std::string Fill(std::string text, const std::string& value) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Spawns the flight from the effect pool; without a pool the kitten arrives at once.
void SpawnKittenEffect(engine::Vector3 worldStart, engine::Vector3 worldEnd, std::function<void()> onFinished) {
    if (!effects::EffectPool::Instance) {
        if (onFinished) onFinished();
        return;
    }
    SavedKittenEffect::Parameters parameters{worldStart, worldEnd, std::move(onFinished)};
    effects::EffectPool::Instance->SpawnEffect(SavedKittenEffect::ClassName, worldStart, 0, {std::any(std::move(parameters))});
}

constexpr const char* kSuperQueue = "BoosterSuperQueue";
constexpr const char* kSuperAim = "BoosterSuperAim";
constexpr const char* kShield = "BoosterShield";

}  // namespace

GameHud::GameHud(std::shared_ptr<BoosterBar> boosterBar, KittenSender sendKitten)
    : boosterBar_(std::move(boosterBar)), sendKitten_(sendKitten ? std::move(sendKitten) : KittenSender(SpawnKittenEffect)) {}

// Clearing the flag turns the callbacks of flights still in the air into no-ops, as they hold only
// a weak reference to it.
GameHud::~GameHud() {
    *alive_ = false;
    Release();
}

void GameHud::Release() {
    pieceListener_.Unsubscribe();
    levelSubscriptions_.Clear();
    // This rule captures the session by raw pointer, and the bar is shared, so it could outlive
    // the level and call into a dead session.
    if (boosterBar_) boosterBar_->ButtonsEnabled = nullptr;
    levelSession = nullptr;
}

void GameHud::Initialize(board::LevelSession& session) {
    // A pooled view's HUD lets go of its last level first.
    Release();
    levelSession = &session;
    if (board::ITurnLogic* turn = session.TurnLogic())
        pieceListener_ = turn->PieceCleared().Subscribe(
            [this](board::FWPiece* piece, int points, const board::HitMark& hit) { HandlePieceCleared(piece, points, hit); });
    levelSubscriptions_ += session.PointsChanged().Subscribe([this](int) { uiIsDirty = true; });
    if (boosterBar_) InitializeBoosterBar(session);
    // The ordinary layout is set first, which undoes what an endless level left on a pooled HUD.
    // The endless branch below then overrides it.
    scoreShown_ = starsShown_ = kittenTargetShown_ = true;
    goalLabelX_ = goalLabelStartX;
    UpdateUI();
    UpdateGoalLabel();
    if (levels::KindOf(session.LevelAssetOfSession()) == levels::LevelKind::Endless) {
        // Cleared goal pieces must not start flights here: their landing calls UpdateGoalLabel,
        // which would replace the row count with the collected total.
        pieceListener_.Unsubscribe();
        kittenTargetShown_ = false;
        if (board::ITurnLogic* turn = session.TurnLogic())
            levelSubscriptions_ += turn->TurnCompleted().Subscribe([this] { UpdateEndlessChallengeGoalLabel(); });
        UpdateEndlessChallengeGoalLabel();
        starsShown_ = false;
        scoreShown_ = false;
        goalLabelX_ = 0.0f;
    }
    starSpriteName_ = session.Level().Difficulty() == levels::LevelDifficulty::Hard ? kHardStarSpriteName : kNormalStarSpriteName;
}

// The index and database flag are copied once, while the beehive, the waiting piece and the
// enabling rule are closures that read the session's state when called.
void GameHud::InitializeBoosterBar(board::LevelSession& session) {
    board::LevelSession* s = &session;
    BoosterBarLevel level;
    level.isMainLevelDatabase = session.Level().IsMainLevel();
    level.levelIndex = session.Level().Index();
    level.beehiveActive = [s] { return s->BeehiveActive; };
    level.specialPieceWaiting = [s] { return !s->SpecialPieceToShoot.IsEmpty(); };
    boosterBar_->Initialize(session.GetAvailableIngameBoostersForThisLevel(), level);
    boosterBar_->ButtonsEnabled = [s] {
        return !s->IsTurnResolving && s->BallQueue() && s->BallQueue()->BallsLeft() >= 1 && !s->IsDeathTriggered;
    };
    BoosterBar* bar = boosterBar_.get();
    if (board::GameBallQueue* queue = session.BallQueue())
        levelSubscriptions_ += queue->TripleQueueActivated().Subscribe([bar] { bar->DisableButtonWithBoosterId(kSuperQueue); });
    if (board::ISessionCannon* cannon = session.Cannon())
        levelSubscriptions_ += cannon->SuperAimActivated().Subscribe([bar] { bar->DisableButtonWithBoosterId(kSuperAim); });
    levelSubscriptions_ += session.ShieldActivated().Subscribe([bar] { bar->DisableButtonWithBoosterId(kShield); });
    if (powers::GamePowers* powers = session.Powers()) {
        // An activated power disables the whole bar until the powers reset. The tutorial is
        // checked when each event fires, so during a tutorial step neither event touches the
        // buttons.
        levelSubscriptions_ += powers->PowerActivated().Subscribe([this, bar](powers::GamePowers::Power&) {
            if (!TutorialStepCurrent()) bar->DisableAllButtons();
        });
        levelSubscriptions_ += powers->OnReset().Subscribe([this, bar] {
            if (!TutorialStepCurrent()) bar->EnableAllButtons();
        });
    }
}

bool GameHud::TutorialStepCurrent() const {
    return levelSession && levelSession->Tutorial() && levelSession->Tutorial()->CurrentStep();
}

void GameHud::Update(float deltaTime) {
    // A negative bounceTime_ means no bounce is running. Time is capped at the length, so the last
    // frame lands exactly on the end value. Without a curve and with frames of 0.15 s, the scale
    // goes 0.5, then 1, and the bounce ends.
    if (bounceTime_ >= 0.0f) {
        bounceTime_ += deltaTime;
        const bool hasCurve = kittenIconBounceCurve.length() > 0;
        const float length = hasCurve ? kittenIconBounceCurve.Duration() : 0.3f;
        const float t = std::min(bounceTime_, length);
        iconScale_ = hasCurve ? kittenIconBounceCurve.Evaluate(t) : (length > 0.0f ? t / length : 1.0f);
        if (bounceTime_ >= length) bounceTime_ = -1.0f;
    }
    if (uiIsDirty) {
        uiIsDirty = false;
        UpdateUI();
    }
}

void GameHud::UpdateUI() {
    if (!levelSession) return;
    scoreText_ = FormatNumber(levelSession->Points);
    starFills_ = StarBarFills(levelSession->Points, levelSession->AdjustedStarThresholds());
}

void GameHud::UpdateGoalLabel() {
    if (!levelSession) return;
    goalText_ = GoalLabelText(levelSession->GoalPiecesCollected(), levelSession->TotalGoalPieces);
}

// Without a board the previous text stays.
void GameHud::UpdateEndlessChallengeGoalLabel() {
    if (!levelSession || !levelSession->Board()) return;
    goalText_ = Fill(Localised("{0} rows"), std::to_string(levelSession->Board()->GetNumberOfRowsClearedByPlayer()));
}

// The label is read from the session, not incremented, so it shows whatever the session counts at
// the moment of arrival.
void GameHud::AnimateGoalLabelIncrease() {
    UpdateGoalLabel();
    ++collectEffects_;
    // Restarting a bounce in progress, from nothing up along the curve.
    bounceTime_ = 0.0f;
    iconScale_ = kittenIconBounceCurve.length() > 0 ? kittenIconBounceCurve.Evaluate(0.0f) : 0.0f;
}

// A boss hit counts at once, with no flight and no use of the position.
void GameHud::BossHit(engine::Vector3) {
    if (levelSession) AnimateGoalLabelIncrease();
}

void GameHud::HandlePieceCleared(board::FWPiece* piece, int, const board::HitMark&) {
    uiIsDirty = true;
    // Other pieces only refresh the score and stars. A goal piece without a transform starts its
    // flight from the origin.
    if (!engine::ObjectCast<board::GoalPiece>(piece)) return;
    engine::Transform* t = piece->cachedTransform();
    SavedKitten(t ? t->position() : engine::Vector3());
}

void GameHud::SavedKitten(engine::Vector3 worldPosition) {
    std::weak_ptr<bool> alive = alive_;
    // The flight may land after the level ended or the HUD went: then it counts nothing.
    board::LevelSession* session = levelSession;
    // The session pointer is compared on landing because a pooled HUD may be showing another level
    // by then. With the default sender and no effect pool, the callback runs inside this very
    // call.
    sendKitten_(worldPosition, savedKittenEffectTarget, [this, alive, session] {
        if (auto a = alive.lock(); a && *a && levelSession == session && session) AnimateGoalLabelIncrease();
    });
}

}  // namespace hud
