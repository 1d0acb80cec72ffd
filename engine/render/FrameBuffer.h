// The pixels a frame is drawn into: RGBA32, row by row from the bottom, as textures and screen points count them.
#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <vector>

namespace engine {

struct FrameBuffer {
    FrameBuffer() = default;
    FrameBuffer(int w, int h, Color32 fill = {0, 0, 0, 255})
        : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h), pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
    // A screen has no transparency: its alpha stays 255 whatever is drawn or cleared. The engine
    // draws to screens only, so no buffer keeps a blended alpha.
    bool opaque = true;

    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    Color32& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// A pixel rectangle [x0, x1) x [y0, y1), bottom-up.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

}  // namespace engine
