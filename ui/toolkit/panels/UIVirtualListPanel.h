// UIVirtualListPanel: a long vertical list shown through a small pool of reused cell objects that
// a data provider fills; row 0 is at the top.
#pragma once

#include "ui/toolkit/panels/UIListPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace OmbrelUI {

// Port: filled by a view that shows a virtual list (none of the game's views does so far); stand-in: tests/ui/toolkit/panels/ListPanelsTest.cpp.
class IVirtualListDataProvider {
public:
    virtual ~IVirtualListDataProvider() = default;
    virtual void FillCellWithData(int index, engine::GameObject* cell) = 0;
};

class UIVirtualListPanel : public UIListPanel {
public:
    static constexpr std::string_view ClassName = "UIVirtualListPanel";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct Cell {
        int index = 0;
        // A handle: a cell destroyed by other code (a cleared content, say) is dropped, not used.
        engine::Ref<engine::GameObject> sceneObject;
        bool operator==(const Cell&) const = default;
    };
    struct CellRange {
        int topIndex = 0;
        int bottomIndex = 0;
    };

    int numberOfCellsInPool = 30;
    int numberOfPreparedCells = 5;

    // Makes min(numberOfCellsInPool, total) cells from the template "cellTemplate" and starts at
    // the list's bottom end. The provider must outlive the panel's use of it.
    void InitializeList(const std::string& cellTemplate, int totalNumberOfCells, std::shared_ptr<IVirtualListDataProvider> provider);
    CellRange GetCellRange() const;
    const std::vector<Cell>& ActiveCells() const { return activeCells; }
    const std::vector<Cell>& Pool() const { return pool; }
    int TotalCells() const { return totalCells; }
    engine::Vector2 CellSize() const { return cellSize; }

protected:
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceCell(engine::GameObject* cell, int index) const;
    void UpdatePool(CellRange range);
    void ActivateNewCells(CellRange range);

    std::vector<Cell> activeCells;
    std::vector<Cell> pool;
    // Every cell object made, for refilling the pool after the panel was disabled.
    std::vector<engine::Ref<engine::GameObject>> allCells;
    int totalCells = 0;
    std::shared_ptr<IVirtualListDataProvider> dataProvider;
    engine::Vector2 cellSize;
};

}  // namespace OmbrelUI
