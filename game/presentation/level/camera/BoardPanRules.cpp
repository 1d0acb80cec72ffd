/*
 * Pure functions over plain values. They keep no state, so the caller holds the current position,
 * target and elapsed time and passes them in. A cluster has to go through SortClusterByTime before
 * StepClusterFocusTarget, which walks the list from its late end and relies on that order; the
 * target it returns is one StepTowardTarget can ease toward.
 */
#include "game/presentation/level/camera/BoardPanRules.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace boardcamera {

float NormalizedPanY(float rowYInCamera, float cameraHeight, float rowLimit, float topRowLimit) {
    // With a camera height of 1000 the band starts above 450, so a row at 460 pans and one at
    // exactly 450 does not.
    if (rowYInCamera > cameraHeight / 2.0f - kTopBandMargin)
        return -std::min(rowLimit, topRowLimit);
    return 0.0f;
}

float PanSeconds(float fromY, float toY, float maxDuration) {
    return std::min(std::fabs(toY - fromY) / kPanUnitsPerSecond, maxDuration);
}

std::optional<int> HighestShot(const std::vector<std::optional<int>>& rows) {
    std::optional<int> best;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (!rows[i]) continue;
        if (!best || *rows[i] < *rows[*best]) best = i;
    }
    return best;
}

std::optional<int> ClusterTopEntry(const std::vector<ClusterTile>& cluster) {
    std::optional<int> best;
    for (int i = 0; i < static_cast<int>(cluster.size()); ++i)
        if (!best || cluster[i].tile.Index < cluster[*best].tile.Index) best = i;
    return best;
}

void SortClusterByTime(std::vector<ClusterTile>& cluster) {
    std::stable_sort(cluster.begin(), cluster.end(), [](const ClusterTile& a, const ClusterTile& b) {
        if (a.time != b.time) return a.time < b.time;
        return a.tile.Index > b.tile.Index;
    });
}

float StepClusterFocusTarget(const std::vector<ClusterTile>& sortedCluster, float elapsed, float targetY,
                             const std::function<std::optional<float>(const board::Tile&)>& focusPanY) {
    for (auto it = sortedCluster.rbegin(); it != sortedCluster.rend(); ++it) {
        if (it->time > 2.0f * elapsed) continue;
        const std::optional<float> y = focusPanY(it->tile);
        // Just the latest entry reached is asked; if it has no position or a higher one, earlier
        // entries are not tried.
        if (y && *y < targetY) return *y;
        return targetY;
    }
    return targetY;
}

float StepTowardTarget(float currentY, float targetY, float frameTime) {
    // A 0.1 s frame covers 40% of the remaining distance; from 0.25 s up the clamp lands exactly
    // on the target instead of overshooting.
    return currentY + (targetY - currentY) * engine::Mathf::Clamp01(4.0f * frameTime);
}

}  // namespace boardcamera
