// The honey ball's hit reaction, burst and idle-or-pop animation.
#include "game/powers/beehive/BeehivePiece.h"

#include "core/fibers/FiberHelper.h"
#include <algorithm>
#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/turn/IHitResolver.h"
#include "game/powers/beehive/BeehivePorts.h"

namespace powers {

// Only a direct hit, a power or placement by the shot counts; other causes change nothing. Each
// accepted hit marks the removal, but hasTriggered lets just the first queue the burst, so a ball
// hit twice in one resolve bursts once.
void BeehivePiece::Hit(board::IHitResolver& resolver) {
    const board::HitCause cause = resolver.Hit().cause;
    if (cause != board::HitCause::DirectHit && cause != board::HitCause::Power && cause != board::HitCause::PlacedByShot) return;
    resolver.MarkForRemoval(0.0f, -1);
    if (hasTriggered) return;
    hasTriggered = true;
    popping = true;
    // Jumps the track to where the pop begins; the next StepAnimation raises animTime itself to
    // match.
    if (beehivePieceSpine && beehivePieceSpine->HasTrack()) beehivePieceSpine->SetTrackTime(animLength);
    resolver.QueueEffect(TriggerPower(), 0.0f);
}

void BeehivePiece::PostPredictionCleanup() {
    hasTriggered = false;
    popping = false;
}

// Frees the burst object first, then waits one step before clearing the flag. popping stays set,
// so the ball does not fall back to its idle.
Fibers::Coroutine BeehivePiece::TriggerPower() {
    if (engine::Transform* effect = effectTransform) {
        effect->gameObject()->SetActive(true);
        // The burst plays on after the ball has gone back to the pool.
        effect->SetParent(nullptr, true);
    }
    co_yield nullptr;
    hasTriggered = false;
}

void BeehivePiece::Awake() {
    if (!beehivePieceSpine) beehivePieceSpine = GetComponentInChildren<ISkeletonTrack>(true);
}

void BeehivePiece::OnEnable() {
    restart = true;
    hasTriggered = false;
    popping = false;
}

void BeehivePiece::Update() {
    UpdateFWPiece(engine::Time::deltaTime());
    StepAnimation(engine::Time::fixedDeltaTime());
}

void BeehivePiece::StepAnimation(float step) {
    animTime += step;
    ISkeletonTrack* track = beehivePieceSpine && beehivePieceSpine->HasTrack() ? beehivePieceSpine : nullptr;
    if (restart) {
        if (beehivePieceSpine) beehivePieceSpine->SetAnimation(kPopAnimation);
        restart = false;
    }
    if (popping) {
        // The clamp both enters the pop and holds its end: an idle time of 2.0 jumps to 5.0, then
        // runs up to 5.499 and stays there.
        animTime = std::clamp(animTime, animLength, popAnimLength);
    } else if (animTime > animLength) {
        // Subtracting keeps the overshoot, so 5.02 becomes 0.02 and the idle loops evenly.
        animTime -= animLength;
    }
    if (track) track->SetTrackTime(animTime);
}

}  // namespace powers
