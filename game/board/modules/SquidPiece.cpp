// The squid's hit reaction, the copy of its state kept across a shot prediction, and its animations and sounds.
#include "game/board/modules/SquidPiece.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/turn/IHitResolver.h"
#include "game/board/turn/Points.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "runtime/util/random/IRandom.h"

namespace board {

namespace {

// Takes a member pointer so that callers name the sound without touching the database, which may
// be absent. No player, no database or an empty entry means silence.
void PlaySound(SoundDefinitionRef SoundDatabase::*which) {
    const TurnModuleContext& context = TurnModuleContext::Current();
    if (!context.soundPlayer || !context.sounds) return;
    const SoundDefinitionRef& sound = (*context.sounds).*which;
    if (!sound.IsEmpty()) context.soundPlayer->Play(sound);
}

// Where an idle loop starts: a look only, so it comes from the cosmetic stream.
float RandomLoopStart() { return PieceContext::Current().Cosmetic().RangeFloat(0.0f, 1.0f); }

}  // namespace

int SquidPiece::PointsForRemoving() const {
    // The condition is the whole `||`. The flag is needed beside the state because Death
    // overwrites PowerHit with Dead.
    return caughtByPower_ || CurrentState == State::PowerHit ? Points::POINTS_FOR_SQUID_KILLED_BY_POWER : FWPiece::PointsForRemoving();
}

void SquidPiece::Awake() {
    if (!spine) spine = GetComponentInChildren<ISquidSkeleton>(true);
}

void SquidPiece::OnSpawned() {
    FWPiece::OnSpawned();
    CurrentState = State::Idle;
    RetreatDir = engine::Vector2();
    HitTime = 0.0f;
    IsJumping = false;
    caughtByPower_ = false;
    // Invalidates handles from the previous life, so their leftover animation steps leave the
    // reused squid alone.
    ++spawnCount;
    // A copy left from the last life would otherwise be restored onto the new one.
    beforeHit_.reset();
}

void SquidPiece::SpawnedByBoard(board::Board& board) {
    FWPiece::SpawnedByBoard(board);
    if (spine) spine->SetAnimation("Idle", true, 1.0f, RandomLoopStart());
    CurrentState = State::Idle;
    IsJumping = false;
}

void SquidPiece::Hit(IHitResolver& resolver) {
    const HitMark hit = resolver.Hit();
    // Both states are final for a hit: nothing downgrades a power hit, and a dead squid does not
    // react.
    if (CurrentState == State::PowerHit || CurrentState == State::Dead) return;
    if (hit.cause != HitCause::DirectHit && hit.cause != HitCause::Power && hit.cause != HitCause::ClusterSplash) return;
    // Taken at the first effective hit only. If a prediction lands a splash and then a direct hit
    // on an Idle squid, the cleanup returns to Idle, not to ClusterHit.
    if (!beforeHit_) beforeHit_ = Snapshot{CurrentState, RetreatDir, HitTime, caughtByPower_};

    switch (hit.cause) {
        case HitCause::DirectHit:
            CurrentState = State::DirectHit;
            break;
        case HitCause::Power:
            // A lock's chain line only stuns.
            CurrentState = dynamic_cast<const LockPiece*>(hit.causedBy) ? State::ClusterHit : State::PowerHit;
            // False for a lock's hit, so that squid keeps its ordinary value.
            caughtByPower_ = CurrentState == State::PowerHit;
            break;
        default:
            // The direct hit wins over a splash.
            if (CurrentState == State::DirectHit) return;
            CurrentState = State::ClusterHit;
            break;
    }
    // A splash ignored after a direct hit has already returned, so the time and direction of the
    // direct hit are kept.
    HitTime = hit.time;
    if (hit.causedBy) {
        engine::Transform* self = cachedTransform();
        engine::Transform* other = hit.causedBy->cachedTransform();
        if (self && other) {
            // Points away from the piece that hit: a squid at (3, 5) hit from (3, 2) gets (0, 3).
            // Without a source the previous direction stays.
            const engine::Vector3 d = self->position() - other->position();
            RetreatDir = engine::Vector2(d.x, d.y);
        }
    }
}

void SquidPiece::PostPredictionCleanup() {
    // After CommitState there is no copy, so a late cleanup cannot undo a real hit.
    if (!beforeHit_) return;
    CurrentState = beforeHit_->state;
    RetreatDir = beforeHit_->retreatDir;
    HitTime = beforeHit_->hitTime;
    caughtByPower_ = beforeHit_->caughtByPower;
    beforeHit_.reset();
}

void SquidPiece::StartAnimationAndIdle(const std::string& animation, float timeScale) {
    if (!spine) return;
    spine->SetAnimation(animation, false, timeScale, 0.0f);
    // The random start keeps several squids from idling in step.
    spine->QueueLoop("Idle", RandomLoopStart());
}

void SquidPiece::Jump(float timeScale) {
    PlaySound(&SoundDatabase::squidJump);
    StartAnimationAndIdle("jump", timeScale);
}

void SquidPiece::Laugh() {
    PlaySound(&SoundDatabase::squidLaugh);
    StartAnimationAndIdle("Laugh", 1.0f);
}

void SquidPiece::Dizzy() { StartAnimationAndIdle("Hit", 1.0f); }

void SquidPiece::PlayHit() {
    if (spine) spine->SetAnimation("Hit", true, 1.0f, 0.0f);
    PlaySound(&SoundDatabase::squidHit);
}

void SquidPiece::Death() {
    // A repeated call must not restart the animation or the sound.
    if (CurrentState == State::Dead) return;
    PlaySound(&SoundDatabase::squidDeath);
    if (spine) spine->SetAnimation("Death", false, 1.0f, 0.0f);
    CurrentState = State::Dead;
}

}  // namespace board
