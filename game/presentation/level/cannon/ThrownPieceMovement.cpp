/*
 * Carries the thrown piece through two phases in one coroutine: a hold that pins it to the paw
 * bone, then a timed flight that starts from wherever the hold left it. It yields once per frame
 * in both.
 */
#include "game/presentation/level/cannon/ThrownPieceMovement.h"

#include "game/presentation/level/cannon/ThrowMotion.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/device/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace cannonview {

Fibers::Coroutine ThrownPieceMovement(engine::Transform& piece, engine::Behaviour* depthSorter, engine::Transform& pawBone,
                                      engine::Vector3 from, engine::Vector3 to, ThrowSettings settings) {
    if (depthSorter) {
        Fibers::OnExitHandler reenable = [depthSorter] { depthSorter->SetEnabled(true); };
        // Registered before the sorter is switched off, so there is no point at which the routine
        // could end with it left disabled.
        co_yield Fibers::OnExit(std::move(reenable));
        depthSorter->SetEnabled(false);
    }
    // Both depths are read before the hold, whose SetPosition overwrites the piece's own z.
    const float boardDepth = piece.localPosition().z;
    const engine::Transform* parent = piece.parent();
    const float pawDepth = parent ? parent->InverseTransformPoint(pawBone.position()).z : pawBone.position().z;

    const float hold = PawHoldSeconds(settings.throwingAnimationSpeed);
    for (float held = 0.0f; held < hold; held += engine::Time::deltaTime()) {
        piece.SetPosition(pawBone.position());
        co_yield nullptr;
    }

    FlightFrame flight{piece.localPosition(), from, to, pawDepth, boardDepth};
    const float duration = FlightSeconds(engine::Vector2::Distance(from, to), settings.shotSpeed, settings.bounces);
    float elapsed = 0.0f;
    for (;;) {
        const float normalised = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
        const float progress = settings.curve.length() > 0 ? settings.curve.Evaluate(normalised) : normalised;
        piece.SetLocalPosition(FlightPosition(flight, elapsed, progress));
        // Tested after the piece is placed, so the last frame is shown at normalised time 1; a
        // duration of 0 places it once and returns.
        if (!(elapsed < duration)) co_return;
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
}

}  // namespace cannonview
