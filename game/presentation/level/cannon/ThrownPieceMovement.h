// The custom movement of the thrown piece: it rests in the cat's paw while the throw winds up,
// then flies onto its trajectory's first point along the throw curve.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class Behaviour;
class Transform;
}  // namespace engine

namespace cannonview {

struct ThrowSettings {
    float throwingAnimationSpeed = 1.6f;
    float shotSpeed = 3000.0f;
    bool bounces = false;
    // The progress curve over the flight's normalised time: the sideways curve for a shot that
    // bounces, the straight one otherwise.
    engine::AnimationCurve curve;
};

// Lifetime: the piece's transform, its depth sorter (may be none) and the paw bone must outlive the
// coroutine; the turn's flight holds the piece and the operator's skeleton holds the bone. The
// depth sorter is off while the piece flies and on again however the routine ends.
[[nodiscard]] Fibers::Coroutine ThrownPieceMovement(engine::Transform& piece, engine::Behaviour* depthSorter,
                                                    engine::Transform& pawBone, engine::Vector3 from, engine::Vector3 to,
                                                    ThrowSettings settings);

}  // namespace cannonview
