/*
 * Turns the aim and elapsed time into poses, durations and positions for the throw. Each function
 * works from its arguments alone, so a caller has to carry the smoothed aim and the elapsed time
 * from frame to frame.
 */
#include "game/presentation/level/cannon/ThrowMotion.h"

#include <cmath>

namespace cannonview {

using engine::Mathf;

float StepAimTarget(float current, float directionX, float frameTime, bool validForShot) {
    // A slow frame can push k past 1: 0.1 s with a valid aim gives 2, which the clamp cuts to 1,
    // landing exactly on directionX.
    const float k = frameTime * (validForShot ? 20.0f : 5.0f);
    return current + (directionX - current) * Mathf::Clamp01(k);
}

float AimScrubTime(float animationEndTime, float aimTarget) { return animationEndTime * (0.5f + 0.5f * aimTarget); }

ThrowMix ThrowMixFor(float aimTarget) {
    const float u = 1.0f - std::fabs(aimTarget);
    return ThrowMix{u, 1.0f - u};
}

float PawHoldSeconds(float throwingAnimationSpeed) {
    return throwingAnimationSpeed > 0.0f ? 0.4f / throwingAnimationSpeed : 0.0f;
}

float FlightSeconds(float distance, float shotSpeed, bool bounces) {
    // The negated tests also catch NaN, which would pass a plain `<= 0` check.
    if (!(shotSpeed > 0.0f) || !(distance > 0.0f))
        return 0.0f;
    return distance / shotSpeed * (bounces ? kBouncingFlightFactor : kStraightFlightFactor);
}

engine::Vector3 FlightPosition(const FlightFrame& flight, float elapsedBefore, float progress) {
    const float toStart = Mathf::Clamp01(elapsedBefore / kLeaveThePawSeconds);
    const float t = Mathf::Clamp01(progress);
    const float startX = Mathf::LerpUnclamped(flight.pawLeft.x, flight.from.x, toStart);
    // The start point itself slides while t moves the piece away from it, so the path bends
    // smoothly out of the paw.
    const float startY = Mathf::LerpUnclamped(flight.pawLeft.y, flight.from.y, toStart);
    return engine::Vector3{Mathf::LerpUnclamped(startX, flight.to.x, t), Mathf::LerpUnclamped(startY, flight.to.y, t),
                           t < 0.5f ? flight.pawDepth : flight.boardDepth};
}

}  // namespace cannonview
