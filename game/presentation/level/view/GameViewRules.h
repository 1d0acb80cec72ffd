// The game view's rules, apart from the scene: the intro pan's tap-to-speed-up, the points and
// sounds of a cleared piece, the turn's summary text, the effects that pan with the board, the
// view's size on wide screens and what the objective view's result grants.
#pragma once

#include "game/board/turn/HitMark.h"

#include "engine/math/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace gameview {

// Each press during the intro pan multiplies the time scale by 4, up to a cap: presses compound,
// and without the cap enough of them overflow the float.
class IntroPanSpeedUp {
public:
    static constexpr float kFactorPerPress = 4.0f;
    static constexpr float kMaxTimeScale = 1024.0f;

    // Applies one press to the engine's time scale and returns the new scale.
    static float Press();
    // What a press makes of the scale `current`.
    static constexpr float After(float current) {
        const float next = current * kFactorPerPress;
        return next < kMaxTimeScale ? next : kMaxTimeScale;
    }
};

// Gives the engine's time scale back as 1 when the intro pan ends or is cut short, whatever the
// presses made of it. Held by the pan's routine so that its end restores the scale.
class TimeScaleRestorer {
public:
    TimeScaleRestorer() = default;
    ~TimeScaleRestorer();
    TimeScaleRestorer(const TimeScaleRestorer&) = delete;
    TimeScaleRestorer& operator=(const TimeScaleRestorer&) = delete;
};

// A cleared piece drifts its points unless a power hit it or points effects are off.
constexpr bool ShowsDriftingPoints(int pointsToGive, board::HitCause cause, bool pointsEffectsDisabled) {
    return pointsToGive > 0 && cause != board::HitCause::Power && !pointsEffectsDisabled;
}
inline constexpr engine::Vector3 kDriftingPointsOffset{0.0f, 0.0f, -6.0f};

// The pop sound of a cleared piece.
std::string_view ClearedPieceSound(bool isDeathPiece, board::HitCause cause);

// The turn's summary: "<total>x<multiplier - 1>" when the turn gave points and the streak
// multiplier is at least 2; none otherwise.
std::optional<std::string> SummaryPointsText(int totalPoints, int streakMultiplier, bool pointsEffectsDisabled = false);
// Where the summary shows: below the centre of the area that gave points.
engine::Vector3 SummaryPointsPosition(const engine::Rect& areaOfGivenPoints);

// The effects that are reparented under "Effects" so that they pan with the board.
bool IsBoardBoundEffect(std::string_view effectName);

// The floor floaters fall to, in the panning root's space.
inline constexpr engine::Vector3 kFloaterFloorInPanningRoot{0.0f, -360.0f, 0.0f};

struct ViewSize {
    engine::Vector2 size;
    bool sideBarsActive = false;
};
// The view's size for a screen: the original width (endless levels widen by 180 per unit of
// aspect, to at most 850), corrected to the screen's aspect by filling.
ViewSize CalculateViewSizeForScreen(engine::Vector2 originalSize, engine::Vector2 screenSize, bool endless);

// The objective view's closing result. A close that gives no result (the view forced shut)
// counts as NoFreeBeeObtained, so it grants nothing.
enum class ObjectiveResult { NoFreeBeeObtained = 0, FreebieBought = 1, FreebieFromAd = 2 };
constexpr bool GrantsFreeGift(ObjectiveResult result) { return result != ObjectiveResult::NoFreeBeeObtained; }
constexpr bool FreeGiftWasBought(ObjectiveResult result) { return result == ObjectiveResult::FreebieBought; }
// Reads a raw closing result; anything that is not one of the three is NoFreeBeeObtained.
ObjectiveResult ObjectiveResultOr(std::optional<int> raw, ObjectiveResult fallback = ObjectiveResult::NoFreeBeeObtained);

}  // namespace gameview
