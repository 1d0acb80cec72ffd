// The horizontal and vertical text alignment that each of the nine pivots stands for.
#pragma once

#include "ui/toolkit/elements/UIEnums.h"

namespace OmbrelUI {

// Splits a pivot into its column and its row, so that each axis can be aligned separately. A pivot
// that a switch does not name is centred on that axis: UIPivot::Top is missing from the first, so
// it gives Alignment::Center with VAlignment::Top.
struct UIPivotExtensions {
    static constexpr Alignment GetAlignment(UIPivot pivot) {
        switch (pivot) {
            case UIPivot::TopLeft: case UIPivot::Left: case UIPivot::BottomLeft: return Alignment::Left;
            case UIPivot::TopRight: case UIPivot::Right: case UIPivot::BottomRight: return Alignment::Right;
            default: return Alignment::Center;
        }
    }
    static constexpr VAlignment GetVAlignment(UIPivot pivot) {
        switch (pivot) {
            case UIPivot::TopLeft: case UIPivot::Top: case UIPivot::TopRight: return VAlignment::Top;
            case UIPivot::BottomLeft: case UIPivot::Bottom: case UIPivot::BottomRight: return VAlignment::Bottom;
            default: return VAlignment::Center;
        }
    }
};

}  // namespace OmbrelUI
