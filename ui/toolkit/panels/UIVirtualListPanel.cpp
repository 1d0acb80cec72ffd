// The virtual list: a pool of cell objects moved to the rows in and near view.
#include "ui/toolkit/panels/UIVirtualListPanel.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>
#include <cmath>

namespace OmbrelUI {

// Shows a list of any length with a fixed set of cell objects. InitializeList creates the cells,
// sets the content height for all rows and puts each cell in the pool. From then on OnUpdate works
// out which rows are near the view, returns cells outside that range to the pool and hands pooled
// cells to uncovered rows, with the data provider refilling them. An object is in either the pool
// or the active list, while allCells keeps a handle to it so that enabling can rebuild the pool.
void UIVirtualListPanel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIListPanel::DescribeFields(registry, className);
    registry.RegisterField(className, "numberOfCellsInPool", &UIVirtualListPanel::numberOfCellsInPool);
    registry.RegisterField(className, "numberOfPreparedCells", &UIVirtualListPanel::numberOfPreparedCells);
}

// Rows are measured up from the content's bottom while indices count down from the top. With 100
// rows of height 40, row 0 is centred at 40 * 100 - 20 = 3980 and row 99 at 20. Needs totalCells
// and cellSize to be set first.
void UIVirtualListPanel::PlaceCell(engine::GameObject* cell, int index) const {
    cell->transform()->SetLocalPosition(
        {cellSize.x / 2, cellSize.y * static_cast<float>(totalCells - index) - cellSize.y / 2, 0.0f});
}

void UIVirtualListPanel::InitializeList(const std::string& cellTemplate, int totalNumberOfCells,
                                        std::shared_ptr<IVirtualListDataProvider> provider) {
    totalCells = std::max(totalNumberOfCells, 0);
    dataProvider = std::move(provider);
    activeCells.clear();
    pool.clear();
    allCells.clear();
    BeginAdding();
    // A negative total became 0 above, so the clamp's bounds are in order. A pool size of 30 gives
    // 30 cells for 100 rows, but 12 for 12 rows.
    const int count = std::clamp(numberOfCellsInPool, 0, totalCells);
    engine::Engine& eng = engine::Engine::Current();
    for (int k = 0; k < count; ++k) {
        engine::GameObject* copy = eng.Instantiate(cellTemplate);
        if (!copy) break;  // the engine has logged the missing template
        UIElement* element = copy->GetComponent<UIElement>();
        if (!element) element = copy->AddComponent<UIElement>();
        // The first cell's size stands for every row, so rows share one height. It must be known
        // before PlaceCell runs.
        if (k == 0) cellSize = element->Size();
        AddToContent(element);
        if (dataProvider) dataProvider->FillCellWithData(k, copy);
        PlaceCell(copy, k);
        copy->SetActive(true);
        pool.push_back({k, copy});
        allCells.push_back(copy);
    }
    EndAdding();
    // The height covers all rows, not just the pooled cells, so scrolling spans the whole list.
    SetTotalContentSize(TotalContentSize().x, cellSize.y * static_cast<float>(totalCells));
    SetScroll({0, 0});
    // Parks the cells far below until ActivateNewCells assigns them a row.
    for (const Cell& cell : pool)
        if (engine::GameObject* go = cell.sceneObject.Get()) go->transform()->SetLocalPosition({0, -5000, 0});
}

// Converts the root's position to row counts above the content's bottom, then turns them into
// indices from the top. With 100 rows of height 40, a panel 400 high and y = -2000, a is 55 and b
// is 45. Five prepared cells at each end then give 40 to 60.
UIVirtualListPanel::CellRange UIVirtualListPanel::GetCellRange() const {
    // The empty range also avoids dividing by a zero row height.
    if (!scrollRoot || cellSize.y <= 0) return {};
    const float y = scrollRoot->localPosition().y;
    const float hp = Size().y;
    const float h = cellSize.y;
    const int a = static_cast<int>(std::fabs(std::nearbyint((y - hp / 2) / h)));
    const int b = static_cast<int>(std::fabs(std::nearbyint((y + hp / 2) / h)));
    CellRange range;
    range.topIndex = std::clamp(totalCells - std::min(totalCells, a) - numberOfPreparedCells, 0, totalCells);
    range.bottomIndex = std::clamp(totalCells + numberOfPreparedCells - std::min(totalCells, b), 0, totalCells);
    return range;
}

void UIVirtualListPanel::OnUpdate() {
    UIListPanel::OnUpdate();
    const CellRange range = GetCellRange();
    // Cells are released before new rows are served, so one that leaves the range can be reused in
    // the same frame.
    UpdatePool(range);
    ActivateNewCells(range);
}

void UIVirtualListPanel::UpdatePool(CellRange range) {
    // Dead handles go first because the loop below dereferences each remaining one.
    std::erase_if(activeCells, [](const Cell& c) { return !c.sceneObject; });
    for (const Cell& cell : activeCells)
        if (cell.index < range.topIndex || cell.index > range.bottomIndex || !cell.sceneObject->activeSelf())
            pool.push_back(cell);
    std::erase_if(activeCells, [this](const Cell& c) { return std::find(pool.begin(), pool.end(), c) != pool.end(); });
}

void UIVirtualListPanel::ActivateNewCells(CellRange range) {
    // bottomIndex itself is not filled. When the pool runs out, the remaining rows wait for a
    // later frame.
    for (int index = range.topIndex; index < range.bottomIndex && !pool.empty(); ++index) {
        const bool shown = std::any_of(activeCells.begin(), activeCells.end(), [index](const Cell& c) { return c.index == index; });
        if (shown) continue;
        engine::GameObject* go = pool.front().sceneObject.Get();
        if (!go) {
            pool.erase(pool.begin());
            --index;  // the row still wants a cell
            continue;
        }
        if (dataProvider) dataProvider->FillCellWithData(index, go);
        PlaceCell(go, index);
        go->SetActive(true);
        activeCells.push_back({index, go});
        pool.erase(pool.begin());
    }
}

void UIVirtualListPanel::OnEnable() {
    UIListPanel::OnEnable();
    // Disabling emptied both lists: without this the cells would never be refilled again.
    if (activeCells.empty() && pool.empty())
        for (const engine::Ref<engine::GameObject>& go : allCells)
            if (go) pool.push_back({-1, go});
}

void UIVirtualListPanel::OnDisable() {
    // Replaces the panel's own: the cells stay as they are and a running animation goes on.
    activeCells.clear();
    pool.clear();
}

}  // namespace OmbrelUI
