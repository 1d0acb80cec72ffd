// The cannon cat's aim scrubbing and the timing and path of the thrown piece from the paw to the
// first point of its trajectory. Plain arithmetic, so that the operator and its tests share it.
#pragma once

#include "engine/math/Math.h"

namespace cannonview {

// The smoothed horizontal aim (-1 full left, 1 full right) one skeleton update later: it moves
// toward the main aim's direction x by frameTime * 20 of the way when the aim may be shot, by
// frameTime * 5 otherwise, never overshooting.
float StepAimTarget(float current, float directionX, float frameTime, bool validForShot);
// Where the aim animation is scrubbed: its start shows full left, its end full right, straight
// up its middle.
float AimScrubTime(float animationEndTime, float aimTarget);

// The mix weights of the throw's two tracks: straight up mixes the up throw fully.
struct ThrowMix {
    float up = 1.0f;
    float sideways = 0.0f;
};
ThrowMix ThrowMixFor(float aimTarget);
constexpr bool ThrowsLeft(float aimTarget) { return aimTarget < 0.0f; }

// How long the piece rests in the paw before it flies: 0.4 s of the throw at its animation
// speed. A speed of 0 or less (a broken template) would never let go, so it lets go at once.
float PawHoldSeconds(float throwingAnimationSpeed);

// The flight from the paw to the trajectory's first point: distance / shotSpeed, stretched by
// 1.54 when the shot bounces and 1.65 otherwise. A shot speed of 0 or less lands at once.
constexpr float kBouncingFlightFactor = 1.54f;
constexpr float kStraightFlightFactor = 1.65f;
float FlightSeconds(float distance, float shotSpeed, bool bounces);

// The time over which the piece is drawn from where the paw left it onto the trajectory's start.
constexpr float kLeaveThePawSeconds = 0.4667f;

struct FlightFrame {
    engine::Vector3 pawLeft;   // where the paw left the piece (local to the piece's parent)
    engine::Vector3 from, to;  // the custom movement's ends
    float pawDepth = 0.0f;     // the paw bone's depth in the piece parent's space
    float boardDepth = 0.0f;   // the piece's own depth on the board
};
// The piece's local position in a frame of the flight: elapsedBefore is the flight time counted
// before this frame's time is added; progress is the throw curve's value (clamped to 0..1 here).
engine::Vector3 FlightPosition(const FlightFrame& flight, float elapsedBefore, float progress);

}  // namespace cannonview
