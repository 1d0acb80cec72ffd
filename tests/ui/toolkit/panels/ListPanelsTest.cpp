// The list, variable-height list, grid, picker and virtual-list panels: where their cells go, how
// they scroll to a cell, the cell move animation, snapping, and the pool of reused rows.
#include "tests/ui/toolkit/panels/PanelTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/panels/UIGridPanel.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/panels/UIPickerPanel.h"
#include "ui/toolkit/panels/UIVirtualListPanel.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace toolkit_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

// Checks cell layout by building a panel, filling it with cells that start out loose, and
// comparing the resulting sizes and positions with hand-worked numbers. Lists are filled between
// BeginAdding and EndAdding, grids are laid out by ArrangeItems, and the virtual list makes its
// own cells from a template and asks a data provider to fill them. Anything that moves over time
// is driven by stepping the engine frame by frame, so the scroll, snap and animation checks depend
// on how many frames have run. The picker tests extend the same fixture with a panel whose content
// width is set directly.
class ListPanelsTest : public PanelTest {
protected:
    // A loose cell (not yet under any panel) of the given size.
    UIElement* Loose(const std::string& name, Vector2 size) { return MakeElement(name, size); }
    // Top and Bottom work in the parent's space and take the position as the cell's centre, so
    // they can only be compared between cells under the same parent.
    static float Top(UIElement* e) { return e->transform()->localPosition().y + e->Size().y / 2; }
    static float Bottom(UIElement* e) { return e->transform()->localPosition().y - e->Size().y / 2; }
};

// Three cells of 100 with two gaps of 10 make 320. The gap counts only between cells, not before
// the first or after the last.
TEST_F(ListPanelsTest, StartFromTopListStacksCellsDownwardAndShowsTheFirstAtTheTop) {
    auto* list = MakePanel<UIListPanel>(ScrollAxis::Vertical);
    list->startFromTop = true;
    list->paddingAmount = 10;
    list->BeginAdding();
    std::vector<UIElement*> cells;
    for (int i = 0; i < 3; ++i) {
        // The cells start 50 wide, so the later width of 400 can only come from the panel.
        cells.push_back(Loose("cell" + std::to_string(i), {50, 100}));
        list->AddToContent(cells.back());
    }
    list->EndAdding();
    EXPECT_EQ(list->TotalContentSize(), Vector2(400, 320));
    EXPECT_EQ(cells[0]->Size(), Vector2(400, 100)) << "cells take the panel's width";
    EXPECT_FLOAT_EQ(Bottom(cells[0]) - Top(cells[1]), 10);
    // This uses the world position: the 400-high panel is centred on the origin, so its top is at
    // 200 and the first cell's centre must be at 150.
    EXPECT_FLOAT_EQ(cells[0]->transform()->position().y + 50, 200) << "the first cell's top on the panel's top";
}

// The heights differ, so one shared cell height would give a wrong total: 50 + 10 + 150 = 210.
TEST_F(ListPanelsTest, VariableHeightCellsAreStackedWithTheGapBetweenThem) {
    auto* list = MakePanel<UIVerticalListVariableHeightItems>(ScrollAxis::Vertical);
    list->startFromTop = true;
    list->paddingAmount = 10;
    list->BeginAdding();
    UIElement* first = Loose("first", {400, 50});
    UIElement* second = Loose("second", {400, 150});
    list->AddToContent(first);
    list->AddToContent(second);
    list->EndAdding();
    EXPECT_FLOAT_EQ(Top(second), Bottom(first) - 10);
    EXPECT_EQ(list->TotalContentSize(), Vector2(400, 210));
}

// Two columns in 400 give a cell width of 200, and the first item's 200 x 100 shape then gives a
// height of 100. Five items need three rows, hence a content height of 300.
TEST_F(ListPanelsTest, GridFillsRowsLeftToRightWithCellsOfTheFirstItemsAspect) {
    auto* grid = MakePanel<UIGridPanel>(ScrollAxis::Vertical);
    grid->startFromTop = true;
    grid->showNumColumns = 2;
    grid->showNumRows = 0;
    grid->BeginAdding();
    std::vector<UIElement*> items;
    // Only item 0 has the wanted shape. The others start at 10 x 10 to show that their own size is
    // ignored.
    for (int i = 0; i < 5; ++i) items.push_back(Loose("item" + std::to_string(i), i == 0 ? Vector2(200, 100) : Vector2(10, 10)));
    grid->AddToContent(items);
    grid->ArrangeItems();
    for (UIElement* item : items) EXPECT_EQ(item->Size(), Vector2(200, 100)) << item->gameObject()->name();
    // Rows run down the negative y axis, so an upper row minus a lower one is positive.
    auto pos = [&](int i) { return items[static_cast<size_t>(i)]->transform()->localPosition(); };
    EXPECT_FLOAT_EQ(pos(0).y, pos(1).y);
    EXPECT_FLOAT_EQ(pos(1).x - pos(0).x, 200);
    EXPECT_FLOAT_EQ(pos(4).x, pos(0).x) << "item 4 alone at the left";
    EXPECT_FLOAT_EQ(pos(2).y - pos(4).y, 100) << "in the third row";
    EXPECT_FLOAT_EQ(pos(0).y - pos(2).y, 100);
    EXPECT_EQ(grid->TotalContentSize(), Vector2(400, 300));
}

// Each case gives the raw counts and the cell size expected once they are raised to one. In the
// first, one column makes the cell 400 wide and the 2:1 item makes it 200 high. In the second, two
// columns and one row give 400 / 2 = 200 by 400.
TEST_F(ListPanelsTest, GridCountsBelowOneAreTakenAsOneWithAnError) {
    struct Case {
        ScrollAxis axis;
        int columns;
        int rows;
        Vector2 cell;
    };
    // The 400 x 400 panel: a vertical grid takes its row height from the first item (200 x 100).
    const Case cases[] = {
        {ScrollAxis::Vertical, 0, 0, {400, 200}},
        {ScrollAxis::Horizontal, 2, 0, {200, 400}},
        {ScrollAxis::Horizontal, -3, -1, {400, 400}},
    };
    for (const Case& c : cases) {
        auto* grid = MakePanel<UIGridPanel>(c.axis);
        grid->showNumColumns = c.columns;
        grid->showNumRows = c.rows;
        grid->AddToContent(Loose("a", {200, 100}));
        grid->AddToContent(Loose("b", {200, 100}));
        // Clearing here, after the cells were added, means the error counted below must come from
        // ArrangeItems.
        engine.console().Clear();
        grid->ArrangeItems();
        EXPECT_EQ(grid->items[0]->Size(), c.cell) << c.columns << "," << c.rows;
        EXPECT_GE(engine.console().count(engine::LogType::Error), 1u);
        EXPECT_TRUE(engine.console().Contains("UIGridPanel"));
        engine::Object::DestroyImmediate(grid->gameObject());
    }
}

TEST_F(ListPanelsTest, ScrollToItemCentresTheCellOrThrowsForAMissingOne) {
    auto* list = MakePanel<UIListPanel>(ScrollAxis::Vertical);
    list->startFromTop = true;
    list->BeginAdding();
    for (int i = 0; i < 10; ++i) list->AddToContent(Loose("cell" + std::to_string(i), {400, 100}));
    list->EndAdding();
    // The indices just outside each end of the valid range 0 to 9.
    for (int bad : {-1, 10}) {
        try {
            list->SetScrollToItem(bad);
            // Reached only if nothing was thrown. ADD_FAILURE records the bad index and lets the
            // loop go on to the next one.
            ADD_FAILURE() << bad;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), "Trying to scroll to a cell that doesn't exist. Index: " + std::to_string(bad));
        }
    }
    // Cell 5 can be centred; cell 0 only as far as the top edge allows.
    list->SetScrollToItem(5);
    // Cell 5 has half a panel of content on both sides, so its centre can reach the panel's centre
    // at 0.
    EXPECT_FLOAT_EQ(list->ScrollRoot()->GetChild(5)->position().y, 0);
    list->SetScrollToItem(0);
    // Centring cell 0 would leave empty space above it, so the list stops with the cell's top at
    // 200 and its centre at 150.
    EXPECT_FLOAT_EQ(list->ScrollRoot()->GetChild(0)->position().y, 150);
}

TEST_F(ListPanelsTest, MovingACellShiftsTheOnesBetweenAndLandsItInItsNewPlace) {
    // At 1000 high, the panel holds all eight cells of 100 without scrolling, so any change in
    // position comes from the move itself.
    auto* list = MakePanel<UIListPanel>(ScrollAxis::Vertical, {400, 1000});
    list->startFromTop = true;
    list->BeginAdding();
    std::vector<engine::Transform*> cells;
    for (int i = 0; i < 8; ++i) {
        UIElement* cell = Loose("cell" + std::to_string(i), {400, 100});
        list->AddToContent(cell);
        cells.push_back(cell->transform());
    }
    list->EndAdding();
    Frames(1);
    // The resting positions serve as the slots: after the move each cell is compared with where it
    // or a neighbour stood here.
    std::vector<Vector3> before;
    for (engine::Transform* t : cells) before.push_back(t->position());

    // The inner catch checks the message and rethrows so that EXPECT_THROW can check the type. The
    // test never runs the returned coroutine, so the range check has to happen in the call itself.
    // Index 8 is one past the last cell.
    EXPECT_THROW(
        {
            try {
                auto bad = list->AnimateCellToPosition(5, 8, ListPanelAnimationOptions{});
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "Trying to animate a cell that doesn't exist. From: 5 to: 8");
                throw;
            }
        },
        std::out_of_range);

    bool done = false;
    // The wrapper coroutine sets the flag once the move it yields has finished. The lambda
    // captures nothing and takes its inputs as parameters, because parameters are kept in the
    // coroutine's frame while captures would die with the temporary lambda.
    Fibers::FiberCtrl::Pool().Run(
        [](Fibers::Coroutine move, bool* finished) -> Fibers::Coroutine {
            co_yield std::move(move);
            *finished = true;
        }(list->AnimateCellToPosition(5, 2, ListPanelAnimationOptions{}), &done),
        true);
    // The frame limit turns a move that never finishes into a failure at the assertion instead of
    // an endless loop.
    for (int frame = 0; frame < 600 && !done; ++frame) engine.Step();
    ASSERT_TRUE(done);
    // Going from 5 to 2 opens slot 2, so cells 2, 3 and 4 each drop by one cell height: cell 2
    // ends where cell 3 was, and cell 4 fills the slot that cell 5 left.
    for (int i : {2, 3, 4}) EXPECT_NEAR(cells[static_cast<size_t>(i)]->position().y, before[static_cast<size_t>(i)].y - 100, 1e-3) << i;
    for (int i : {0, 1, 6, 7}) EXPECT_NEAR(cells[static_cast<size_t>(i)]->position().y, before[static_cast<size_t>(i)].y, 1e-3) << i;
    EXPECT_NEAR(cells[5]->position().x, before[2].x, 1e-3);
    EXPECT_NEAR(cells[5]->position().y, before[2].y, 1e-3);
    // Whatever the animation does on the way, the cell must end at its normal scale and under the
    // scroll root, where the list keeps its cells.
    EXPECT_EQ(cells[5]->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(cells[5]->parent(), list->ScrollRoot());
}

class PickerTest : public ListPanelsTest {
protected:
    // No cells are added: the picker's positions follow from snapSize and the content width alone.
    UIPickerPanel* MakePicker(float snapSize, float contentWidth) {
        auto* picker = MakePanel<UIPickerPanel>(ScrollAxis::Horizontal, {400, 100});
        picker->snapSize = snapSize;
        picker->SetTotalContentSize(contentWidth, 100);
        return picker;
    }
};

// A width of 500 in snaps of 100 gives five positions, 0 to 4, so a request for 7 is held at 4 and
// one for -2 at 0. The offset puts the middle of the chosen position at the centre: index 4 gives
// -(100 * 4.5) = -450.
TEST_F(PickerTest, PositionsAreTheContentWidthInSnapsRoundedHalfToEven) {
    struct Case {
        float snapSize;
        float width;
        int requested;
        int selected;
    };
    const Case cases[] = {
        {100, 500, 7, 4}, {100, 500, 3, 3}, {100, 500, -2, 0}, {100, 250, 9, 1},  // 2.5 rounds to 2 positions
        {100, 350, 9, 3},                                                         // 3.5 rounds to 4
        {0, 500, 3, 0},                                                           // no snap width: the single position 0
    };
    for (const Case& c : cases) {
        UIPickerPanel* picker = MakePicker(c.snapSize, c.width);
        picker->SetSnapIndex(c.requested);
        EXPECT_EQ(picker->SnapIndex(), c.selected) << c.snapSize << " " << c.width << " " << c.requested;
        EXPECT_FLOAT_EQ(picker->actualScrollOffset().x, -(c.snapSize * (c.selected + 0.5f)));
        Frames(3);  // frames run without dividing by zero
        engine::Object::DestroyImmediate(picker->gameObject());
    }
}

// Cell 2 covers offsets -200 to -300 with its middle at -250, so a release at -230 has 20 left to
// seek.
TEST_F(PickerTest, SlowContentSeeksTheCellUnderItsCentreAndLandsOnIt) {
    UIPickerPanel* picker = MakePicker(100, 500);
    picker->SetSnapIndex(0);
    std::vector<int> changes;
    auto subscription = picker->IndexChanged().Subscribe([&](int i) { changes.push_back(i); });
    Frames(1);
    // Released over cell 2, moving slowly.
    picker->SetActualScrollOffset({-230, 0});
    picker->SetSpeed({-0.5f, 0});
    std::vector<float> offsets;
    for (int frame = 0; frame < 6; ++frame) {
        const float before = picker->actualScrollOffset().x;
        engine.Step();
        const float now = picker->actualScrollOffset().x;
        offsets.push_back(now);
        // The exact comparison is intended, since landing sets the target value itself. Until then
        // each frame must match the seek formula.
        if (now != -250) {
            // The momentum's step, then a twentieth of the distance per 1/20 s.
            const float moved = before + (frame == 0 ? -0.5f : 0.0f);
            EXPECT_NEAR(now, moved + (-250 - moved) * engine.time().deltaTime * 20, 1e-3) << frame;
        } else {
            // Two percent of the 400-wide panel is 8 units, measured from the offset before the
            // step.
            EXPECT_LE(std::fabs(-250 - before), 400 * 0.02f) << "it lands only within 2 % of its width";
        }
    }
    EXPECT_EQ(offsets.back(), -250) << "it lands exactly";
    EXPECT_NE(offsets.front(), -250) << "and seeks before it lands";
    EXPECT_EQ(picker->SnapIndex(), 2);
    // The offset was set straight to cell 2, so index 1 is not reported.
    EXPECT_THAT(changes, ElementsAre(2));
}

// The content travels from -50 to -350, so the centre enters cells 1, 2 and 3 at -100, -200 and
// -300, and each entry must be reported in order.
TEST_F(PickerTest, AnAnimatedSnapReportsEachIndexTheCentrePasses) {
    UIPickerPanel* picker = MakePicker(100, 500);
    picker->SetSnapIndex(0);
    Frames(1);
    std::vector<int> changes;
    auto subscription = picker->IndexChanged().Subscribe([&](int i) { changes.push_back(i); });
    picker->SetSnapIndex(3, true);
    EXPECT_FLOAT_EQ(picker->actualScrollOffset().x, -50) << "nothing moves before the next frame";
    Frames(60);
    EXPECT_FLOAT_EQ(picker->actualScrollOffset().x, -350);
    EXPECT_EQ(picker->SnapIndex(), 3);
    EXPECT_THAT(changes, ElementsAre(1, 2, 3));
}

// Records which row each cell object was last filled with.
class RowProvider : public IVirtualListDataProvider {
public:
    // Keyed by cell object, so refilling a reused cell overwrites its old row and the map holds
    // what each cell shows now.
    void FillCellWithData(int index, engine::GameObject* cell) override { rows[cell] = index; ++fills; }
    std::map<engine::GameObject*, int> rows;
    int fills = 0;
};

TEST_F(ListPanelsTest, VirtualListFillsTheVisibleRowsAndFiveBeyondFromThirtyCells) {
    auto description = engine::AssetValue::Parse(R"({"name": "Row", "components": [{"class": "UIElement", "fields": {"mSize": [400, 50]}}]})");
    ASSERT_TRUE(description);
    RegisterUIToolkitComponents(engine.registry());
    engine.RegisterTemplate("Cells/Row", *description);
    auto* list = MakePanel<UIVirtualListPanel>(ScrollAxis::Vertical);
    auto provider = std::make_shared<RowProvider>();
    list->InitializeList("Cells/Row", 1000, provider);
    EXPECT_EQ(list->ScrollRoot()->childCount(), 30);
    EXPECT_EQ(list->CellSize(), Vector2(400, 50));
    EXPECT_EQ(list->TotalContentSize().y, 50000);

    // Sorted, so the checks don't depend on the order in which the list keeps its active cells.
    auto activeRows = [&] {
        std::vector<int> rows;
        for (const auto& cell : list->ActiveCells()) rows.push_back(cell.index);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Half-open: range(987, 1000) ends with 999.
    auto range = [](int from, int to) {
        std::vector<int> out;
        for (int i = from; i < to; ++i) out.push_back(i);
        return out;
    };
    // It starts at its bottom end: rows 992 to 999 show, and five more above them are ready.
    Frames(1);
    // The content's bottom is at 0, so half the panel's height, 200, puts that bottom on the
    // panel's lower edge.
    EXPECT_FLOAT_EQ(list->actualScrollOffset().y, -200);
    EXPECT_THAT(activeRows(), ElementsAreArray(range(987, 1000)));
    for (const auto& cell : list->ActiveCells()) {
        EXPECT_EQ(provider->rows[cell.sceneObject.Get()], cell.index);
        // Row 999 is centred at 25 and row 0 at 49975, so higher indices lie lower.
        EXPECT_FLOAT_EQ(cell.sceneObject->transform()->localPosition().y, 50.0f * (1000 - cell.index) - 25);
    }

    // In the middle: rows 496 to 503 show, and five each side are ready.
    list->SetScroll({0, -25000});
    Frames(1);
    EXPECT_THAT(activeRows(), ElementsAreArray(range(491, 509)));
    EXPECT_EQ(list->ScrollRoot()->childCount(), 30) << "no cell objects are made while scrolling";
    for (const auto& cell : list->ActiveCells()) EXPECT_EQ(provider->rows[cell.sceneObject.Get()], cell.index);

    // Disabling empties both lists and leaves the cells as they are; enabled again, it refills as
    // it scrolls instead of running out of cells.
    list->SetEnabled(false);
    EXPECT_TRUE(list->ActiveCells().empty());
    EXPECT_TRUE(list->Pool().empty());
    list->SetEnabled(true);
    list->SetScroll({0, -10000});
    Frames(1);
    EXPECT_THAT(activeRows(), ElementsAreArray(range(791, 809)));

    // Cells destroyed by other code are dropped, never used: the list shows what the rest cover.
    std::vector<engine::GameObject*> doomed;
    // With 18 active cells, k runs past the end and picks the first two again. All pointers are
    // gathered before anything is destroyed, so the loop doesn't read a list that is changing.
    for (int k = 0; k < 20; ++k) doomed.push_back(list->ActiveCells()[static_cast<std::size_t>(k % list->ActiveCells().size())].sceneObject.Get());
    std::sort(doomed.begin(), doomed.end());
    // std::unique drops only neighbouring duplicates, hence the sort before it. Each object is
    // then destroyed once, which leaves 30 - 18 = 12.
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (engine::GameObject* go : doomed) engine::Object::DestroyImmediate(go);
    list->SetScroll({0, -20000});
    Frames(1);
    const std::size_t left = 30 - doomed.size();
    EXPECT_EQ(list->ActiveCells().size() + list->Pool().size(), left);
    for (const auto& cell : list->ActiveCells()) EXPECT_EQ(provider->rows[cell.sceneObject.Get()], cell.index);
    list->SetEnabled(false);
    list->SetEnabled(true);
    // Checked before another frame runs, so every surviving cell is still waiting in the pool.
    EXPECT_EQ(list->Pool().size(), left);
}

}  // namespace
}  // namespace toolkit_test
