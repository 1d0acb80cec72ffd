// Where the dotted aim line's dots lie: along each valid aim from its origin through its collision
// points, evenly spaced per segment and crawling one spacing per second.
#pragma once

#include "game/board/aim/AimInfo.h"

#include "engine/math/Math.h"

#include <vector>

namespace cannonview {

struct TracerDot {
    engine::Vector2 boardPosition;
    float distanceFromSegmentStart = 0.0f;  // what the colour retriever is asked about
    int aimIndex = 0;
    int segmentIndex = 0;
};

struct TracerSettings {
    float unitsPerDot = 50.0f;
    float tracerBounceLength = 100.0f;
    // Super aim or the honey ball in hand: the tracer follows every bounce at full length.
    bool followBounces = false;
};

// The phase of the crawl: the fractional part of the time since the level loaded.
float TracerPhase(double secondsSinceLevelLoad);

// Appends the dots of every aim that may be shot, in aim order, to `dots` (cleared first, so that a
// caller rebuilding every frame keeps its capacity). A spacing of 0 or less draws no dots.
void LayoutTracerDots(const board::AimingState& aimingState, const TracerSettings& settings, float phase,
                      std::vector<TracerDot>& dots);

}  // namespace cannonview
