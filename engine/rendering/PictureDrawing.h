// Small drawing of flat pictures into a texture, for the pictures the stand-in services serve
// (offer artwork, promoted games' creatives and icons) so that no image file has to ship.
#pragma once

#include "engine/rendering/Material.h"

namespace engine::drawing {

// `from` moved by `t` (0 to 1) towards `to`; opaque.
Color32 Mix(Color32 from, Color32 to, float t);

// Pixels outside the texture are left out.
void FillRect(Texture2D& texture, int x, int y, int width, int height, Color32 color);
void FillCircle(Texture2D& texture, int cx, int cy, int radius, Color32 color);

// A bubble as the board draws them: its colour, darker at the rim, with a light spot up left.
void Bubble(Texture2D& texture, int cx, int cy, int radius, Color32 color);

}  // namespace engine::drawing
