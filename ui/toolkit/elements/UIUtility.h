// Grid placement, paged grids and the screen-aspect and aspect-correction helpers of the toolkit.
#pragma once

#include "engine/math/Math.h"
#include "ui/toolkit/elements/UIEnums.h"

#include <vector>

namespace OmbrelUI {

struct UIUtility {
    // Row by row from the top, left to right; centred on (0, 0, 0).
    static std::vector<engine::Vector3> GetPositionsForGridLayout(engine::Vector2 cellSize, int rows, int columns);
    // Without centre alignment the first cell sits on `center`.
    static std::vector<engine::Vector3> GetPositionsForGridLayout(engine::Vector2 cellSize, int rows, int columns,
                                                                  engine::Vector3 center, bool centerAligned);
    // No rectangles when columns is not positive.
    static std::vector<engine::Rect> GetRectsForGridLayout(engine::Vector3 center, engine::Vector2 cellSize, int rows, int columns,
                                                           bool centerAligned);
    // Pages side by side to the right, relative to the first page's centre; counts that are not
    // positive give no rectangles.
    static std::vector<engine::Rect> GetPagedGridRects(int rowsInPage, int columnsInPage, engine::Vector3 pageSize, int amount);

    // Screen aspect A = screen height / width.
    static engine::Vector2 AdjustHeightForScreenAspect(engine::Vector2 size);
    static engine::Vector2 AdjustWidthForScreenAspect(engine::Vector2 size);
    // The result always covers `size`.
    static engine::Vector2 AdjustSizeForScreenAspect(engine::Vector2 size);
    // Aspect = width / height; Fit stays inside the current size, Fill covers it.
    static engine::Vector2 CorrectSizeToAspect(engine::Vector2 currentSize, float wantedAspect, AspectCorrection correction);
    static float FindScaleFactorToFit(engine::Vector2 size, engine::Vector2 sizeToFitInside, AspectCorrection correction);
};

}  // namespace OmbrelUI
