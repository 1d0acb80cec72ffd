/*
 * Holds the view's decisions as functions of their arguments, so they need no scene; only the
 * intro pan's speed-up and its restorer touch shared state, the engine's time scale.
 */
#include "game/presentation/level/view/GameViewRules.h"

#include "engine/device/Time.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gameview {

float IntroPanSpeedUp::Press() {
    // Starts from the live scale, so presses from 1 give 4, 16, 64, 256, then 1024 and no more; a
    // scale of 0 stays 0.
    const float scale = After(engine::Time::timeScale());
    engine::Time::SetTimeScale(scale);
    return scale;
}

TimeScaleRestorer::~TimeScaleRestorer() { engine::Time::SetTimeScale(1.0f); }

std::string_view ClearedPieceSound(bool isDeathPiece, board::HitCause cause) {
    // Tested before the cause, so a death piece hit by a power keeps its own sound.
    if (isDeathPiece) return "deathBubblePop";
    return cause == board::HitCause::Power ? "poppedByPower" : "bubblePop";
}

std::optional<std::string> SummaryPointsText(int totalPoints, int streakMultiplier, bool pointsEffectsDisabled) {
    if (totalPoints < 1 || streakMultiplier < 2 || pointsEffectsDisabled) return std::nullopt;
    // 300 points at multiplier 3 read "300x2".
    return std::to_string(totalPoints) + "x" + std::to_string(streakMultiplier - 1);
}

engine::Vector3 SummaryPointsPosition(const engine::Rect& area) {
    const float centreX = area.x + area.width * 0.5f;
    const float centreY = area.y + area.height * 0.5f;
    // The height cancels out: y is always area.y - 50, so an area at y 100 gives 50.
    return engine::Vector3(centreX, centreY - (area.height * 0.5f + 50.0f), 0.0f);
}

bool IsBoardBoundEffect(std::string_view effectName) {
    static constexpr std::array<std::string_view, 9> kBoardBound{
        "OmbrelStarSingleHitEffect", "FinalPowerHitEffect", "OmbrelStarHitEffect", "SummaryPoints", "FrogHitEffect",
        "IceExplode",                "BubblePopSmoke",      "NoteHitEffect",       "BurnEffect"};
    return std::find(kBoardBound.begin(), kBoardBound.end(), effectName) != kBoardBound.end();
}

ViewSize CalculateViewSizeForScreen(engine::Vector2 originalSize, engine::Vector2 screenSize, bool endless) {
    // A zero screen height gives aspect 0, which skips the filling below and its division.
    const float aspect = screenSize.y != 0.0f ? screenSize.x / screenSize.y : 0.0f;
    const float originalAspect = originalSize.y != 0.0f ? originalSize.x / originalSize.y : 0.0f;
    float width = originalSize.x;
    if (endless) width = std::clamp(originalSize.x + 180.0f * aspect, 0.0f, 850.0f);
    engine::Vector2 size(width, originalSize.y);
    // Filling: the dimension too small for the screen's aspect grows.
    if (aspect > 0.0f && size.y > 0.0f) {
        // One side only ever grows: 600x900 on a 1000x2000 screen (aspect 0.5) keeps its width and
        // becomes 600x1200.
        if (size.x / size.y < aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
    }
    // The 0.01 margin keeps rounding between nearly equal aspects from switching the side bars on.
    return ViewSize{size, endless || aspect > originalAspect + 0.01f};
}

ObjectiveResult ObjectiveResultOr(std::optional<int> raw, ObjectiveResult fallback) {
    if (!raw) return fallback;
    // Matching each value, not casting, keeps an unknown number such as 7 from becoming a result
    // that grants a gift.
    switch (*raw) {
        case static_cast<int>(ObjectiveResult::NoFreeBeeObtained): return ObjectiveResult::NoFreeBeeObtained;
        case static_cast<int>(ObjectiveResult::FreebieBought): return ObjectiveResult::FreebieBought;
        case static_cast<int>(ObjectiveResult::FreebieFromAd): return ObjectiveResult::FreebieFromAd;
        default: return fallback;
    }
}

}  // namespace gameview
