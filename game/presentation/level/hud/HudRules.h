// The arithmetic of the in-level HUD, the booster bar, the special-booster offer and the saved
// kittens, kept apart from the components so that each rule reads (and is tested) on its own.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace hud {

// ---- score and stars ----

// How full the bar from `from` to `to` points is: clamp((points - from) / (to - from), 0, 1), and
// 0 for a bar of no width (two equal thresholds).
float StarBarFill(int points, int from, int to);
// The three bars over the level's ascending thresholds: 0..T[0], T[0]..T[1], T[1]..T[2]. Missing
// thresholds read as the last one given (0 without any), so their bars stay empty.
std::array<float, 3> StarBarFills(int points, const std::vector<int>& thresholds);

// "{0} / {1}" with the kittens saved and the total.
std::string GoalLabelText(int collected, int total);

// ---- booster bar ----

// "{0}Button{1}": the button's index in the bar and the booster's id.
std::string BoosterButtonName(int index, const std::string& boosterId);
// The plank's width for that many buttons (100 each and 50 of margin); 0 buttons hide the plank.
float PlankWidth(int buttonCount);

// What the free rule reads; only the paintbrush can be free, once, on the level that unlocks it.
struct FreeBoosterFacts {
    bool wasFreePaintbrushUsed = false;
    bool hasSession = false;
    bool isMainLevelDatabase = false;
    bool paintbrushTutorialCompleted = false;
    int levelIndex = -1;
    // The paintbrush's unlock level; -1 without its metadata.
    int unlockAtLevelIndex = -1;
};
bool ShouldBoosterBeFree(const std::string& boosterId, const FreeBoosterFacts& facts);

// ---- special-booster offer ----

// At this many balls left or fewer the offer is extra moves, whatever else is waiting.
inline constexpr int kExtraMovesBallsLeft = 9;
// The booster to offer: extra moves when few balls are left, else one of the candidates drawn by
// `drawIndex` (given the count, it answers an index in [0, count)), else the empty id.
std::string ChooseSpecialBooster(int ballsLeft, const std::vector<std::string>& candidates,
                                 const std::function<int(int)>& drawIndex);

// ---- saved kittens ----

inline constexpr float kFoldOutDuration = 1.5666667f;
inline constexpr float kLandingDuration = 0.78333336f;
inline constexpr float kParachuteEndTime = 2.6666667f;
inline constexpr float kDefaultFallingDuration = 2.5f;

// Seconds the parachute idles between unfolding and landing. A fall too short for both leaves
// nothing to loop: the loop is skipped (0) rather than run for ever.
float ParachuteLoopSeconds(float fallingDuration);

// A walk from one point of the walking area to another.
struct WalkPlan {
    float duration = 0.25f;  // seconds
    int hops = 0;
};
// s = distance / stepLength hops rounded up, over s x 0.3 s. A walk of no length, or a step length
// of 0 or less (which would make the hops endless), takes 0.25 s without hops.
WalkPlan PlanWalk(engine::Vector3 from, engine::Vector3 to, float stepLength);
// The pose at fraction v of the walk: the position raised by `hopHeight` x |sin(v pi n)|, and the
// walking skeleton's squash-and-stretch scale, lagging the hop.
struct WalkPose {
    engine::Vector3 position;
    engine::Vector3 scale;
};
WalkPose WalkPoseAt(const WalkPlan& plan, engine::Vector3 from, engine::Vector3 to, float hopHeight, float v);

// The random point of the walking area's quad V0..V3 at draws u and v in [0, 1].
engine::Vector3 WalkingAreaPoint(const std::array<engine::Vector3, 4>& corners, float u, float v);

// Back-to-front order of the kittens: higher y first, nearly equal y by smaller x first.
bool DrawsBehind(engine::Vector3 a, engine::Vector3 b);
// The local depth of the i-th of n kittens in that order, from zSortSpan.x towards zSortSpan.y.
float KittenDepth(int index, int count, engine::Vector2 zSortSpan);

// The flight to the HUD: sideways swing of 100 towards the target's side.
float FlightSwing(engine::Vector3 worldStart, engine::Vector3 worldEnd);
// The flight's world position at curve value t.
engine::Vector3 FlightPosition(engine::Vector3 worldStart, engine::Vector3 worldEnd, float t, float sineHeight, float worldZ);

}  // namespace hud
