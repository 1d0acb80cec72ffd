/*
 * Lays out the aim line's dots afresh on each call from the aims, the spacing settings and a crawl
 * phase. Each segment between collision points is divided on its own, so distances restart from 0
 * at every bounce.
 */
#include "game/presentation/level/cannon/TracerDotLayout.h"

#include <cmath>
#include <limits>

namespace cannonview {

float TracerPhase(double secondsSinceLevelLoad) {
    // 12.75 s gives 0.75. An infinite time gives NaN here, which the next line turns into 0.
    const double phase = secondsSinceLevelLoad - std::floor(secondsSinceLevelLoad);
    return std::isfinite(phase) ? static_cast<float>(phase) : 0.0f;
}

void LayoutTracerDots(const board::AimingState& aimingState, const TracerSettings& settings, float phase,
                      std::vector<TracerDot>& dots) {
    dots.clear();
    // Without this a zero spacing asks for unboundedly many dots, and a negative one for a
    // negative count.
    if (!(settings.unitsPerDot > 0.0f))
        return;
    const auto& aims = aimingState.Aims();
    for (int aimIndex = 0; aimIndex < static_cast<int>(aims.size()); ++aimIndex) {
        const board::AimInfo& aim = aims[aimIndex];
        if (!aim.IsValidForShot())
            continue;
        engine::Vector2 segmentStart = aim.aimOriginInBoardSpace;
        bool ended = false;
        for (int segment = 0; segment < static_cast<int>(aim.collisionPoints.size()) && !ended; ++segment) {
            const engine::Vector2 segmentEnd = aim.collisionPoints[segment];
            const engine::Vector2 span = segmentEnd - segmentStart;
            const float length = span.magnitude();
            // Rounding down and then stretching the spacing fills the segment evenly: length 170
            // at 50 per dot gives 3 dots 56.7 apart, and phase 0.5 puts them at 28.3, 85 and
            // 141.7.
            const float count = std::floor(length / settings.unitsPerDot);
            // A segment shorter than one spacing gets no dots, and the upper bound keeps the cast
            // to int defined.
            if (count >= 1.0f && count < static_cast<float>(std::numeric_limits<int>::max())) {
                const engine::Vector2 direction = span * (1.0f / length);
                const float spacing = length / count;
                for (int i = 0; i < static_cast<int>(count); ++i) {
                    const float r = spacing * (phase + static_cast<float>(i));
                    // After a bounce only a short stub shows, unless the tracer follows bounces.
                    if (segment > 0 && !settings.followBounces && r > settings.tracerBounceLength) {
                        // Drops the later segments of this aim too; the next aim starts with the
                        // flag cleared.
                        ended = true;
                        break;
                    }
                    dots.push_back(TracerDot{segmentStart + direction * r, r, aimIndex, segment});
                }
            }
            segmentStart = segmentEnd;
        }
    }
}

}  // namespace cannonview
