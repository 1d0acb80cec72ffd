// Grid and aspect arithmetic of the toolkit.
#include "ui/toolkit/elements/UIUtility.h"

#include "engine/device/Screen.h"

namespace OmbrelUI {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {
// Computes grid cells and aspect-corrected sizes without keeping any state. One row-by-row
// generator supplies the cell positions, and GetRectsForGridLayout puts a rectangle around each of
// them, while paged grids do their own arithmetic. The screen helpers compare sizes by height over
// width, the ratio returned here; CorrectSizeToAspect works with width over height instead.
float ScreenAspect() { return float(engine::Screen::height()) / float(engine::Screen::width()); }
}  // namespace

std::vector<Vector3> UIUtility::GetPositionsForGridLayout(Vector2 cellSize, int rows, int columns) {
    return GetPositionsForGridLayout(cellSize, rows, columns, Vector3::zero(), true);
}

std::vector<Vector3> UIUtility::GetPositionsForGridLayout(Vector2 cellSize, int rows, int columns, Vector3 center, bool centerAligned) {
    std::vector<Vector3> out;
    if (rows <= 0 || columns <= 0) return out;
    out.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    // Half the distance from the first cell to the last, in cells: 3 columns give a shift of 1 and
    // offsets -1, 0 and 1, while 2 columns give -0.5 and 0.5.
    float columnShift = centerAligned ? (columns - 1) / 2.0f : 0.0f;
    float rowShift = centerAligned ? (rows - 1) / 2.0f : 0.0f;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            out.emplace_back(center.x + cellSize.x * (j - columnShift), center.y + cellSize.y * (rowShift - i), center.z);
    return out;
}

std::vector<Rect> UIUtility::GetRectsForGridLayout(Vector3 center, Vector2 cellSize, int rows, int columns, bool centerAligned) {
    std::vector<Rect> out;
    if (columns <= 0) return out;
    for (const Vector3& p : GetPositionsForGridLayout(cellSize, rows, columns, center, centerAligned))
        out.emplace_back(p.x - cellSize.x / 2.0f, p.y - cellSize.y / 2.0f, cellSize.x, cellSize.y);
    return out;
}

std::vector<Rect> UIUtility::GetPagedGridRects(int rowsInPage, int columnsInPage, Vector3 pageSize, int amount) {
    std::vector<Rect> out;
    // Counts below 1 would divide by zero.
    if (rowsInPage <= 0 || columnsInPage <= 0 || amount <= 0) return out;
    float cellWidth = pageSize.x / columnsInPage;
    float cellHeight = pageSize.y / rowsInPage;
    int perPage = rowsInPage * columnsInPage;
    out.reserve(static_cast<std::size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        // With 2 rows and 3 columns a page holds 6, so item 7 is on page 1 with k = 1, in row 0
        // and column 1.
        int page = i / perPage, k = i % perPage;
        int row = k / columnsInPage, column = k % columnsInPage;
        // The last cellHeight goes from the cell's top edge down to its lower one, where the
        // rectangle starts. On a 300 by 200 page of 2 rows and 3 columns, item 0 starts at (-150,
        // 0) and item 7 at (250, 0).
        out.emplace_back(page * pageSize.x + column * cellWidth - pageSize.x / 2.0f, pageSize.y / 2.0f - row * cellHeight - cellHeight,
                         cellWidth, cellHeight);
    }
    return out;
}

Vector2 UIUtility::AdjustHeightForScreenAspect(Vector2 size) {
    float a = ScreenAspect();
    if (size.x <= 0.0f || a == size.y / size.x) return size;
    return {size.x, size.x * a};
}

Vector2 UIUtility::AdjustWidthForScreenAspect(Vector2 size) {
    float a = ScreenAspect();
    if (size.y <= 0.0f || a == size.y / size.x) return size;
    return {size.y / a, size.y};
}

Vector2 UIUtility::AdjustSizeForScreenAspect(Vector2 size) {
    if (size.x <= 0.0f) return size;
    float a = ScreenAspect();
    float own = size.y / size.x;
    if (a > own) return {size.x, size.x * a};
    // The height stays and the width grows: 90 by 90 on a 1600 by 900 screen becomes 160 by 90.
    if (a < own) return {size.y / a, size.y};
    return size;
}

Vector2 UIUtility::CorrectSizeToAspect(Vector2 currentSize, float wantedAspect, AspectCorrection correction) {
    // A size without height counts as aspect 0, narrower than any positive wanted aspect.
    float current = currentSize.y != 0.0f ? currentSize.x / currentSize.y : 0.0f;
    Vector2 out = currentSize;
    bool narrower = current < wantedAspect;
    // A wanted aspect of 0 cannot be divided by; the width then follows the height instead.
    bool byWidth = correction == AspectCorrection::Fit ? narrower : !narrower;
    // For 200 by 100 and a wanted aspect of 1, Fit cuts the width to give 100 by 100, and Fill
    // raises the height to give 200 by 200.
    if (byWidth && wantedAspect != 0.0f) out.y = currentSize.x / wantedAspect;
    else out.x = currentSize.y * wantedAspect;
    return out;
}

float UIUtility::FindScaleFactorToFit(Vector2 size, Vector2 sizeToFitInside, AspectCorrection correction) {
    float fx = sizeToFitInside.x / size.x;
    float fy = sizeToFitInside.y / size.y;
    // Bringing 100 by 50 to 200 by 200 gives factors 2 and 4: Fit takes 2 so that nothing sticks
    // out, Fill takes 4 so that no side falls short.
    return correction == AspectCorrection::Fit ? engine::Mathf::Min(fx, fy) : engine::Mathf::Max(fx, fy);
}

}  // namespace OmbrelUI
