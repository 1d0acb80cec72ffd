/*
 * Picks a tracer dot's colour by piece: fixed white, the caller's aim colour, or a hue computed
 * from distance and time and then converted to RGB.
 */
#include "game/presentation/level/view/TracerColour.h"

#include <cmath>

namespace gameview {

float RainbowTracerHue(float distance, float seconds) {
    // Hue repeats every 200 units of distance: at time 0, distance 250 gives x = 1.25 and hue
    // 0.25. Subtracting the floor also wraps a negative x into range.
    const float x = (distance - 0.0005f * seconds) * 0.005f;
    return engine::Mathf::Clamp01(x - std::floor(x));
}

engine::Color ColourFromHsv(float hue, float saturation, float value) {
    const float h = engine::Mathf::Clamp01(hue) * 6.0f;
    const float s = engine::Mathf::Clamp01(saturation);
    const float v = engine::Mathf::Clamp01(value);
    // Hue 1 gives h = 6, which the modulo returns to sector 0, the same red as hue 0.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    // For hue 0.25, saturation 0.75 and value 1, sector is 1 and f is 0.5, so p = 0.25, q = 0.625
    // and the colour is (0.625, 1, 0.25).
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0: return engine::Color(v, t, p, 1.0f);
        case 1: return engine::Color(q, v, p, 1.0f);
        case 2: return engine::Color(p, v, t, 1.0f);
        case 3: return engine::Color(p, q, v, 1.0f);
        case 4: return engine::Color(t, p, v, 1.0f);
        default: return engine::Color(v, p, q, 1.0f);
    }
}

engine::Color TracerColour(TracerPiece piece, float distance, float seconds, engine::Color aimColour) {
    switch (piece) {
        case TracerPiece::Beehive: return engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
        case TracerPiece::Rainbow: return ColourFromHsv(RainbowTracerHue(distance, seconds), 0.75f, 1.0f);
        case TracerPiece::Normal: break;
    }
    return aimColour;
}

}  // namespace gameview
