// The board camera's rules, apart from the scene: which rows call for a pan and how far, how long
// a pan takes, which shot and which cluster tile the camera follows, and how the cluster focus
// moves its target.
#pragma once

#include "game/board/grid/Tile.h"

#include <functional>
#include <optional>
#include <vector>

namespace boardcamera {

// Rows within this many units of the top edge of the camera's band (or above it) call for a pan.
constexpr float kTopBandMargin = 50.0f;
constexpr float kPanUnitsPerSecond = 500.0f;
constexpr float kBoosterBarDrop = 300.0f;
constexpr float kBoosterBarSlideSeconds = 0.6f;
constexpr float kShotFocusDelay = 0.1f;
constexpr float kReturnDelay = 0.7f;
constexpr float kReturnMaxSeconds = 0.5f;

// The pan limit of a row: its y in the panning root's space less the board's visible height
// minus one tile.
constexpr float PanLimit(float rowYInPanningRoot, float boardHeight, float tileSize) {
    return rowYInPanningRoot - (boardHeight - tileSize);
}

// The pan position's y for a row whose y in the camera's own space is rowYInCamera: a row in the
// top band pans by its limit, never beyond the top row's; any other row needs no pan (0).
float NormalizedPanY(float rowYInCamera, float cameraHeight, float rowLimit, float topRowLimit);
// A pan to a position differs from no pan by at least this much (squared distance).
constexpr bool IsPan(float panY) { return panY * panY >= 1e-10f; }

// 500 units a second, at most maxDuration.
float PanSeconds(float fromY, float toY, float maxDuration);

// The shot the camera follows: the one whose hit tile is valid and highest (smallest row), the
// earlier on equal rows; none when no hit tile is valid. rows[i] is shot i's hit row, none when
// its tile is invalid.
std::optional<int> HighestShot(const std::vector<std::optional<int>>& rows);

struct ClusterTile {
    board::Tile tile;
    float time = 0.0f;
};

// The cluster's top tile: the smallest tile index, the earlier on equal ones; none when empty.
std::optional<int> ClusterTopEntry(const std::vector<ClusterTile>& cluster);
// By time, ascending; hits at the same time put the highest tile (smallest index) last, so a
// cluster whose hits share one time pans once, to its highest tile.
void SortClusterByTime(std::vector<ClusterTile>& cluster);

// One frame of the timed focus over a cluster sorted by time: the focus runs through the hit
// times at double speed; the last entry already reached that has a focus position lower than
// the target (a higher row) becomes the target. Returns the new target.
float StepClusterFocusTarget(const std::vector<ClusterTile>& sortedCluster, float elapsed, float targetY,
                             const std::function<std::optional<float>(const board::Tile&)>& focusPanY);
// The panning root's y after one frame of moving toward the target.
float StepTowardTarget(float currentY, float targetY, float frameTime);

}  // namespace boardcamera
