/*
 * Pure functions that map plain numbers to HUD values, with no state between calls, so the same
 * arguments give the same result unless a supplied draw function varies. Most of the care goes
 * into degenerate input: empty lists, zero widths and walks of no length have defined answers.
 */
#include "game/presentation/level/hud/HudRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hud {

float StarBarFill(int points, int from, int to) {
    // Avoids dividing by zero below.
    if (from == to) return 0.0f;
    // In double: thresholds near the int range would overflow a difference of ints.
    const double fill = (static_cast<double>(points) - from) / (static_cast<double>(to) - from);
    return static_cast<float>(std::clamp(fill, 0.0, 1.0));
}

std::array<float, 3> StarBarFills(int points, const std::vector<int>& thresholds) {
    auto at = [&](std::size_t i) {
        // Must come first: size() - 1 would wrap around on an empty list.
        if (thresholds.empty()) return 0;
        return thresholds[std::min(i, thresholds.size() - 1)];
    };
    // With thresholds 1000 and 2000, a score of 1500 gives 1, 0.5 and 0, the last bar running from
    // 2000 to 2000.
    return {StarBarFill(points, 0, at(0)), StarBarFill(points, at(0), at(1)), StarBarFill(points, at(1), at(2))};
}

std::string GoalLabelText(int collected, int total) {
    return std::to_string(collected) + " / " + std::to_string(total);
}

std::string BoosterButtonName(int index, const std::string& boosterId) {
    return std::to_string(index) + "Button" + boosterId;
}

float PlankWidth(int buttonCount) {
    return buttonCount <= 0 ? 0.0f : 100.0f * static_cast<float>(buttonCount) + 50.0f;
}

bool ShouldBoosterBeFree(const std::string& boosterId, const FreeBoosterFacts& facts) {
    // Both indices default to -1, so without the check for 0 or more, missing data would compare
    // equal and make the booster free.
    return boosterId == "BoosterPaintbrush" && !facts.wasFreePaintbrushUsed && facts.hasSession &&
           facts.isMainLevelDatabase && facts.paintbrushTutorialCompleted && facts.unlockAtLevelIndex >= 0 &&
           facts.levelIndex == facts.unlockAtLevelIndex;
}

std::string ChooseSpecialBooster(int ballsLeft, const std::vector<std::string>& candidates,
                                 const std::function<int(int)>& drawIndex) {
    if (ballsLeft <= kExtraMovesBallsLeft) return "BoosterExtraMoves";
    if (candidates.empty()) return {};
    const int count = static_cast<int>(candidates.size());
    // The clamp keeps a stray draw inside the list, and without a draw function the first
    // candidate is taken.
    const int index = drawIndex ? std::clamp(drawIndex(count), 0, count - 1) : 0;
    return candidates[static_cast<std::size_t>(index)];
}

float ParachuteLoopSeconds(float fallingDuration) {
    // A fall of 2.5 s leaves about 0.15 s to loop.
    return std::max(0.0f, fallingDuration - kFoldOutDuration - kLandingDuration);
}

WalkPlan PlanWalk(engine::Vector3 from, engine::Vector3 to, float stepLength) {
    WalkPlan plan;
    // Written as a negation so that NaN is rejected too.
    if (!(stepLength > 0.0f)) return plan;
    const float steps = engine::Vector3::Distance(from, to) / stepLength;
    if (!std::isfinite(steps) || steps <= 0.0f) return plan;
    // A distance of 5 with steps of 2 is 2.5 steps: 3 hops in 0.75 s. The finite check above
    // protects this conversion to int.
    plan.hops = static_cast<int>(std::ceil(steps));
    plan.duration = steps * 0.3f;
    return plan;
}

WalkPose WalkPoseAt(const WalkPlan& plan, engine::Vector3 from, engine::Vector3 to, float hopHeight, float v) {
    // Each hop is half a sine wave, so a whole number of hops starts and ends on the ground.
    const float a = v * std::numbers::pi_v<float> * static_cast<float>(plan.hops);
    WalkPose pose;
    pose.position = from + (to - from) * v;
    pose.position.y += hopHeight * std::fabs(std::sin(a));
    // Without hops there is nothing to squash.
    const float m = plan.hops == 0 ? 0.0f : std::min(std::fabs(std::sin(a - 0.4f)), 1.0f);
    pose.scale = engine::Vector3{1, 1, 1} + (engine::Vector3{0.8f, 1.2f, 1} - engine::Vector3{1, 1, 1}) * m;
    return pose;
}

// u moves along two opposite edges, then v blends between the two points found.
engine::Vector3 WalkingAreaPoint(const std::array<engine::Vector3, 4>& corners, float u, float v) {
    const engine::Vector3 a = corners[0] + (corners[1] - corners[0]) * u;
    const engine::Vector3 b = corners[3] + (corners[2] - corners[3]) * u;
    return a + (b - a) * v;
}

bool DrawsBehind(engine::Vector3 a, engine::Vector3 b) {
    const float larger = std::max(std::fabs(a.y), std::fabs(b.y));
    // The tolerance scales with y and is zero when both are 0, hence the separate equality test.
    if (std::fabs(a.y - b.y) < 1e-6f * larger || a.y == b.y) return a.x < b.x;
    return a.y > b.y;
}

float KittenDepth(int index, int count, engine::Vector2 zSortSpan) {
    if (count <= 0) return zSortSpan.x;
    // Dividing by count stops the last kitten short of the far end: four over 0 to 1 get 0, 0.25,
    // 0.5 and 0.75.
    const float f = std::clamp(static_cast<float>(index) / static_cast<float>(count), 0.0f, 1.0f);
    return zSortSpan.x + f * (zSortSpan.y - zSortSpan.x);
}

float FlightSwing(engine::Vector3 worldStart, engine::Vector3 worldEnd) {
    return worldEnd.x < worldStart.x ? -100.0f : 100.0f;
}

engine::Vector3 FlightPosition(engine::Vector3 worldStart, engine::Vector3 worldEnd, float t, float sineHeight, float worldZ) {
    const engine::Vector3 line = worldStart + (worldEnd - worldStart) * t;
    // Zero at both ends, so the swing and dip fade out by the target.
    const float h = std::sin(t * std::numbers::pi_v<float>);
    return {line.x + h * FlightSwing(worldStart, worldEnd), line.y - h * sineHeight, worldZ};
}

}  // namespace hud
