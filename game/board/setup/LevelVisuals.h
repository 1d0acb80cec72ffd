// The in-level look and timing asset: curves, colours, spring and pop tuning, texts and the colour lookups.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/board/pieces/MatchFlag.h"

#include <functional>
#include <string>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}

namespace board {

// Maps a source text to its translation in the current language; none leaves texts as they are.
using TranslateFunction = std::function<std::string(const std::string&)>;

// References to templates, scene objects, booster scripts, sprites and font styles are held by
// resource name; an empty name is a missing reference.
class LevelVisuals {
public:
    static constexpr const char* ResourcePath = "LevelVisuals";

    struct FreebieEntry {
        std::string logicPrefab;
        float chance = 0.0f;
        bool availableWithBoosters = false;
    };
    struct LevelResultVisuals {
        engine::AnimationCurve starScaleCurve, starColorCurve, starMoveCurve, glowCurve;
        float starHitDelay = 0.0f;
        float starAnimationDuration = 0.0f;
    };
    struct AwesomeTexts {
        std::vector<std::string> texts;
    };

    std::string topLine;
    std::string aimDot;
    float unitsPerDot = 50.0f;
    float shotSpeed = 3000.0f;
    float resolveTimingInterval = 0.5f;
    std::string collectPrefab;
    engine::AnimationCurve collectCurve, collectScaleCurve;
    engine::AnimationCurve bigBubblePopScale;
    engine::AnimationCurve boxJumpCurve;
    float tracerBounceLength = 100.0f;
    float clusterPopInterval = 0.05f;
    float piecesSpringCoefficient = 1.0f;
    float piecesSpringFriction = 0.1f;
    float piecesSpringForce = 1.0f;
    float piecesSpringWobble = 0.01f;
    float kittenWalkHeight = 10.0f;
    float kittenWalkStepLength = 10.0f;
    float piecesSpringArea = 500.0f;
    float boardPanningInUnitsPerSecond = 400.0f;
    std::vector<FreebieEntry> freebeeBoosters, hardModeFreebeeBoosters;
    std::string catPowerPurchaseBoosterLogic;
    std::string pindleJarBoosterLogic;
    std::string pindleJarFillUpBoosterLogic;
    std::string NoMatchBallSwapText;
    std::string FreebieInstafeedText;
    std::string powercatReady;
    engine::AnimationCurve powerCatShimmerScale;
    std::string redCollectSprite, blueCollectSprite, yellowCollectSprite, greenCollectSprite;
    engine::Color redAim, blueAim, yellowAim, greenAim, pinkAim;
    engine::AnimationCurve fallingCurve;
    engine::AnimationCurve aftermathCurve;
    engine::Color GameUITintColor = engine::Color::white();
    engine::Color GameSpineTintColor = engine::Color::white();
    std::vector<AwesomeTexts> multiplierAwesomeTexts;
    LevelResultVisuals levelResultVisuals;
    std::string fontStyleBlue, fontStyleGreen, fontStylePurple, fontStyleRed, fontStyleWhite, fontStyleYellow;

    // Blue, Green, Yellow, Red and Purple have their aim colours; anything else is opaque white.
    engine::Color GetAimColorFromMatchColor(const MatchFlag& color) const;
    // Blue, Green, Yellow and Red have collect sprites; anything else gives "".
    std::string GetCollectSpriteForColor(const MatchFlag& color) const;
    // Blue, Green, Yellow, Red and Purple have font styles; anything else gives fontStyleWhite.
    const std::string& GetFontStyleFromMatchColor(const MatchFlag& color) const;
    // A random text of entry multiplier - 1 (clamped to the list), translated; "" when the list or
    // the entry is empty. Presentation only: pass the cosmetic random stream.
    std::string GetAwesomeText(int multiplier, VantrelModules::Random::IRandom& random,
                               const TranslateFunction& translate = nullptr) const;
};

}  // namespace board
