// The colour of the aim tracer's dots, by the piece about to be shot: white for the honey ball, a
// crawling rainbow for the rainbow piece, the aim colour of the piece's own colour otherwise.
#pragma once

#include "engine/math/Math.h"

namespace gameview {

enum class TracerPiece { Normal = 0, Beehive = 1, Rainbow = 2 };

// The rainbow's hue at a distance along the tracer segment, at engine time `seconds`.
float RainbowTracerHue(float distance, float seconds);
// Hue, saturation and value (each 0..1) to an opaque colour.
engine::Color ColourFromHsv(float hue, float saturation, float value);

// aimColour is the piece colour's aim colour (LevelVisuals::GetAimColorFromMatchColor).
engine::Color TracerColour(TracerPiece piece, float distance, float seconds, engine::Color aimColour);

}  // namespace gameview
