// IUIViewSizing: what a view tells the elements inside it about its size in view units.
#pragma once

#include "engine/math/Math.h"

namespace OmbrelUI {

// Implemented by the view component (UIView). A safe-area element finds the nearest one on its
// own object or an ancestor.
class IUIViewSizing {
public:
    virtual ~IUIViewSizing() = default;
    // The view's size in view units for a screen zone of `screenPixels`.
    virtual engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenPixels) const = 0;
};

}  // namespace OmbrelUI
