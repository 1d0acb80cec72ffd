// UIBounds: a 2D min/max box that starts empty, so the first point or rectangle added defines it.
#pragma once

#include "engine/math/Math.h"

#include <limits>

namespace OmbrelUI {

struct UIBounds {
    engine::Vector2 min;
    engine::Vector2 max;

    static constexpr float kLargest = std::numeric_limits<float>::max();
    static UIBounds Empty() { return {{kLargest, kLargest}, {-kLargest, -kLargest}}; }

    engine::Vector2 Size() const { return max - min; }
    engine::Vector2 Center() const { return min + (max - min) / 2.0f; }
    void Encapsulate(engine::Vector2 point) {
        min = engine::Vector2::Min(min, point);
        max = engine::Vector2::Max(max, point);
    }
    void Encapsulate(const engine::Rect& rect) {
        Encapsulate(rect.min());
        Encapsulate(rect.max());
    }
};

}  // namespace OmbrelUI
