// Points, cells with their neighbour links, and elements registered in the cells they cover.
#include "game/match3/logic/Board.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/game/match3/logic/Match3TestFixture.h"

namespace match3_board_test {

using match3_test::Match3Test;
using Match3::Logic::Cell;
using Match3::Logic::CellElement;
using Match3::Logic::Point;
using Match3::Logic::PositionChangedType;

TEST(PointTest, ArithmeticAndHash) {
    // Division works per component and truncates, so 7 / 2 gives 3. A zero divisor yields 0 for
    // that component instead of an integer division by zero, which C++ leaves undefined.
    EXPECT_EQ(Point(7, -3) / Point(2, 0), Point(3, 0));
    // The result fits a quarter turn that takes (x, y) to (y, -x): (-7, 3) becomes (3, 7).
    EXPECT_EQ(Point(-7, 3).Rotate(), Point(3, 7));
    EXPECT_EQ(Point(0, 0).GetHashCode(), 16337);
    EXPECT_EQ(Point(1, 2).GetHashCode(), 16337 + 31 + 2);
    // Wrapping, not undefined: the hash of extreme points still has a value.
    EXPECT_EQ(Point(INT_MAX, 0).GetHashCode(), static_cast<std::int32_t>(16337u + 31u * static_cast<std::uint32_t>(INT_MAX)));
    EXPECT_EQ(Point(2, 3) * Point(4, -1), Point(8, -3));
    EXPECT_EQ(Point(2, 3) * 3, Point(6, 9));
    EXPECT_EQ(-Point(2, -3), Point(-2, 3));
    EXPECT_EQ(Point(5), Point(5, 5));
    EXPECT_EQ(Point(3, 4).Length(), 5.0f);
    // Max and Min pick each coordinate on its own, so the result can be a point that is neither
    // input: 4 comes from the second point and 7 from the first.
    EXPECT_EQ(Point(1, 7).Max({4, 2}), Point(4, 7));
    EXPECT_EQ(Point(1, 7).Min({4, 2}), Point(1, 2));
    EXPECT_EQ(Point(1, -2).ToString(), "x = 1, y = -2");
}

TEST(PointTest, AdjacencyIsOrthogonal) {
    struct Case {
        Point a, b;
        bool adjacent;
    };
    // The negative cases cover a diagonal step, a point against itself and a straight step of two,
    // so exactly one coordinate may differ, and by exactly one.
    const Case cases[] = {{{0, 0}, {1, 0}, true}, {{0, 0}, {0, -1}, true}, {{0, 0}, {1, 1}, false},
                          {{0, 0}, {0, 0}, false}, {{0, 0}, {2, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(Point::AreAdjacent(c.a, c.b), c.adjacent) << c.a.ToString() << " / " << c.b.ToString();
}

TEST(CellTest, DirectionIndices) {
    // The three values fit nine slots numbered 0 to 8, one for each direction in a 3x3 block, with
    // the cell's own position in the middle at 4.
    EXPECT_EQ(Cell::PointToIndex({1, 1}), 8);
    EXPECT_EQ(Cell::PointToIndex({-1, -1}), 0);
    EXPECT_EQ(Cell::PointToIndex({0, 0}), 4);
    for (Point outside : {Point(2, 0), Point(0, -2)}) {
        try {
            // Reaching the next line means nothing was thrown. The try block is used instead of
            // EXPECT_THROW because the message is checked as well.
            Cell::PointToIndex(outside);
            ADD_FAILURE() << outside.ToString();
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "direction must be within the range -1..1");
        }
    }
    Cell cell;
    // Linking applies the same range check, even when the neighbour passed in is null.
    EXPECT_THROW(cell.SetNeighbor({2, 0}, nullptr), std::out_of_range);
}

TEST_F(Match3Test, NeighboursAreOrthogonalInTheirOrder) {
    auto centre = MakeCell({1, 1});
    std::vector<std::shared_ptr<ECS::Entity>> around;
    // The links are made in exactly the reverse of the order expected below, so the list cannot
    // simply reflect the order of the calls. It comes out as (0, -1), (-1, 0), (1, 0), (0, 1).
    for (Point d : {Point(0, 1), Point(1, 0), Point(-1, 0), Point(0, -1)}) {
        around.push_back(MakeCell(Point(1, 1) + d));
        CellOf(centre)->SetNeighbor(d, around.back());
    }
    EXPECT_EQ(CellOf(centre)->Neighbors(), (std::vector{around[3], around[2], around[1], around[0]}));

    auto diagonal = MakeCell({5, 5});
    // Diagonal and centre links are stored but left out of the neighbour list. The centre
    // direction (0, 0) can still be read back through its slot, index 4.
    for (Point d : {Point(-1, -1), Point(1, -1), Point(-1, 1), Point(1, 1), Point(0, 0)}) CellOf(diagonal)->SetNeighbor(d, centre);
    EXPECT_TRUE(CellOf(diagonal)->Neighbors().empty());
    EXPECT_EQ(CellOf(diagonal)->GetNeighbor(4), centre);

    // The flag selects one of two separate gravity links, so setting the second must leave the
    // first as it was.
    CellOf(centre)->SetGravityNeighbor(around[0], false);
    CellOf(centre)->SetGravityNeighbor(around[3], true);
    EXPECT_EQ(CellOf(centre)->GetGravityNeighbor(false), around[0]);
    EXPECT_EQ(CellOf(centre)->GetGravityNeighbor(true), around[3]);
    CellOf(centre)->ClearNeighbors();
    EXPECT_TRUE(CellOf(centre)->Neighbors().empty());
    // Clearing the neighbours drops the gravity links too, not just the directional ones.
    EXPECT_EQ(CellOf(centre)->GetGravityNeighbor(true), nullptr);
}

TEST_F(Match3Test, CellFlagsRaiseOnChangeAndCloneCopiesPreventFallOnly) {
    auto source = MakeCell({0, 0});
    auto copy = MakeCell({1, 0});
    int changes = 0;
    // Only the copy is watched, so the three changes made to the source do not count. Cloning then
    // raises the event once, for the single flag it carries over.
    CellOf(copy)->PropertyChanged += [&] { ++changes; };
    CellOf(source)->SetPreventFall(true);
    CellOf(source)->SetPreventSpawning(true);
    CellOf(source)->SetCollectionPoint(true);
    CellOf(copy)->Clone(*CellOf(source));
    EXPECT_TRUE(CellOf(copy)->GetPreventFall());
    EXPECT_FALSE(CellOf(copy)->GetPreventSpawning());
    EXPECT_FALSE(CellOf(copy)->GetCollectionPoint());
    EXPECT_EQ(changes, 1);
    // Setting a flag to the value it already has raises nothing, so the count stays at 1.
    CellOf(copy)->SetPreventFall(true);
    EXPECT_EQ(changes, 1);
}

TEST_F(Match3Test, MovingAnElementBetweenCells) {
    auto a = MakeCell({0, 0});
    auto b = MakeCell({1, 0});
    // The target cell already holds an element, so the moved piece lands behind it, at index 1. In
    // an empty cell a wrong index of 0 would go unnoticed.
    CellOf(b)->AddElement(ElementOf(MakeElement()));
    auto piece = MakeElement();
    auto element = ElementOf(piece);
    std::vector<std::string> events;
    element->CellChanged += [&](CellElement&) { events.push_back("changed"); };
    element->CellChangedWithOld += [&](CellElement&, const std::shared_ptr<Cell>& from, const std::shared_ptr<Cell>& to) {
        events.push_back(std::string("from ") + (from == CellOf(a) ? "A" : from == CellOf(b) ? "B" : "none") + " to " +
                         (to == CellOf(a) ? "A" : to == CellOf(b) ? "B" : "none"));
    };
    element->SetCell(CellOf(a));
    // The events of entering the first cell are dropped here, so the check below sees only what
    // setting the same cell again raises, which must be nothing.
    events.clear();
    element->SetCell(CellOf(a));
    EXPECT_TRUE(events.empty());

    element->SetCell(CellOf(b));
    EXPECT_TRUE(CellOf(a)->Elements().empty());
    EXPECT_EQ(CellOf(b)->Elements().back(), element);
    EXPECT_EQ(element->Index, 1);
    // The plain event comes before the one with both cells. By the time this is checked, the old
    // cell has let go of the element and the new one holds it.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "from A to B"}));

    events.clear();
    // A null cell takes the element off the board: the other occupant stays where it was and the
    // event reports no destination.
    element->SetCell(nullptr);
    EXPECT_EQ(CellOf(b)->Elements().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "from B to none"}));
}

TEST_F(Match3Test, AMegaElementCoversTheLinkedCells) {
    // A 3x3 block of cells linked right and down, except that (1, 0) has no link down.
    std::shared_ptr<ECS::Entity> grid[3][3];
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) grid[x][y] = MakeCell({x, y});
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (x < 2) CellOf(grid[x][y])->SetNeighbor({1, 0}, grid[x + 1][y]);
            // The missing link sits in the second column's top row, so a walk going down from (1,
            // 0) stops there, although (1, 1) can still be reached from its left neighbour (0, 1).
            if (y < 2 && !(x == 1 && y == 0)) CellOf(grid[x][y])->SetNeighbor({0, 1}, grid[x][y + 1]);
        }
    }
    auto mega = ElementOf(MakeElement({2, 2}));
    mega->SetCell(CellOf(grid[0][0]));
    int covered = 0;
    for (auto& column : grid)
        for (auto& cell : column) covered += static_cast<int>(CellOf(cell)->Elements().size());
    // A 2x2 element at (0, 0) would cover four cells, but it gets (0, 0), (1, 0) and (0, 1). The
    // walk takes the top row to the right and goes down from each of its cells, so it never tries
    // (0, 1) to (1, 1).
    EXPECT_EQ(covered, 3);
    EXPECT_TRUE(CellOf(grid[1][0])->HasMega());
    EXPECT_FALSE(CellOf(grid[1][1])->HasMega());

    std::vector<std::shared_ptr<Cell>> walk;
    // Changing the size does not register the element anywhere new. It only changes how far the
    // iteration goes: three cells to the right along the links, then null to end the loop.
    mega->Size = {3, 1};
    mega->BeginIterateHorizontal();
    while (auto cell = mega->IterateHorizontal()) walk.push_back(cell);
    EXPECT_EQ(walk, (std::vector{CellOf(grid[0][0]), CellOf(grid[1][0]), CellOf(grid[2][0])}));
    // The size must be restored before the element leaves, because leaving walks the current size.
    // With 3x1 the walk would miss (0, 1) and the element would stay listed there.
    mega->Size = {2, 2};

    // Leaving covers the same walk: nothing is left behind.
    mega->SetCell(nullptr);
    for (auto& column : grid)
        for (auto& cell : column) EXPECT_TRUE(CellOf(cell)->Elements().empty());
}

TEST_F(Match3Test, AnUnchangedPositionKeepsThePendingKind) {
    auto entity = MakeCell({2, 2});
    auto position = entity->GetComponent<Match3::Logic::BoardPosition>();
    std::vector<PositionChangedType> kinds;
    position->PositionChanged += [&](Match3::Logic::BoardPosition&, PositionChangedType kind) { kinds.push_back(kind); };
    position->SetPositionChangedType(PositionChangedType::eSwap);
    // The position does not change, so no event is raised and the pending swap kind is kept for
    // the next real move.
    position->SetPosition({2, 2});
    EXPECT_TRUE(kinds.empty());
    position->SetX(3);
    position->SetY(4);
    // The first real move uses up the pending swap kind. The second finds none pending and is
    // reported as gravity, so a caller has to set the kind again before each change that needs it.
    EXPECT_EQ(kinds, (std::vector{PositionChangedType::eSwap, PositionChangedType::eGravity}));
    EXPECT_EQ(position->GetPosition(), Point(3, 4));
}

TEST_F(Match3Test, FindsComponentsOfTheCellsElements) {
    auto cell = MakeCell({0, 0});
    EXPECT_EQ(CellOf(cell)->FindComponentInCell<Match3::Logic::CellLayer>(), nullptr);
    auto plain = MakeElement();
    auto layered = MakeElement();
    layered->AddComponent<Match3::Logic::CellLayer>()->Layer = 2;
    ElementOf(plain)->SetCell(CellOf(cell));
    ElementOf(layered)->SetCell(CellOf(cell));
    EXPECT_EQ(CellOf(cell)->FindComponentInCell<Match3::Logic::CellLayer>()->Layer, 2);
    // The cell holds two elements but only one has the component, so elements without it are
    // skipped and leave no null entries in the result.
    EXPECT_EQ(CellOf(cell)->FindComponentsInCell<Match3::Logic::CellLayer>().size(), 1u);
    // A cell without an entity finds nothing.
    Cell loose;
    // The element is put straight into the list without SetCell, so the loose cell does contain a
    // match. The lookup still returns null because it depends on the cell having an entity.
    loose.AddElement(ElementOf(layered));
    EXPECT_EQ(loose.FindComponentInCell<Match3::Logic::CellLayer>(), nullptr);
    // An element whose entity went away drops out of the cell's list.
    layered->ClearSlots();
    EXPECT_EQ(CellOf(cell)->Elements().size(), 1u);
}

TEST_F(Match3Test, BoardComponentsTravelInEntityJson) {
    auto entity = MakeCell({3, -1});
    CellOf(entity)->SetCollectionPoint(true);
    entity->AddComponent<CellElement>()->Size = {2, 3};
    const std::string json = ECS::ToJsonDeterministic(*entity).value();
    // The searched text includes the closing brace, so x and y are all that this component writes.
    // The same holds below for the element, whose index and cell do not travel.
    EXPECT_NE(json.find(R"("BoardPosition":{"x":3,"y":-1})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("collectionPoint":true)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("CellElement":{"size":{"x":2,"y":3}})"), std::string::npos) << json;
    // The text is read into a new entity, so the values checked below can only have come from the
    // JSON.
    auto read = ECS::CreateEntityFromJson(json);
    EXPECT_EQ(read->GetComponent<Match3::Logic::BoardPosition>()->GetPosition(), Point(3, -1));
    EXPECT_EQ(read->GetComponent<CellElement>()->Size, Point(2, 3));
    EXPECT_TRUE(read->GetComponent<Cell>()->GetCollectionPoint());
}

} // namespace match3_board_test
