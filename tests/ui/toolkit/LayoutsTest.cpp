// The six layouts: flows, grid, vertical stack, aspect fill and content fitter.
#include "ToolkitTestSupport.h"

#include "ui/toolkit/elements/UILayout.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;

// Checks each layout by building a host element with one layout component, adding children and
// comparing their positions and sizes after a pass. MakeLayout must run before AddChildren,
// because it sets the `host` that the children are parented to. Expected positions are child
// centres measured from the host's centre with y up, so a 100 x 100 host spans -50 to 50 on both
// axes. Most passes are started by calling Layout directly, without an engine frame.
class LayoutsTest : public ToolkitTest {
protected:
    template <class L>
    L* MakeLayout(Vector2 size) {
        host = MakeElement("host", size);
        return host->gameObject()->AddComponent<L>();
    }
    std::vector<UIElement*> AddChildren(int count, Vector2 size) {
        std::vector<UIElement*> out;
        for (int i = 0; i < count; ++i) {
            std::string digits = std::to_string(i);
            // Zero padding makes name order equal creation order for layouts that sort by name:
            // "c010" comes after "c002", while "c10" would come before "c2". Three digits are
            // enough for 1000 children.
            std::string name = "c" + std::string(3 - digits.size(), '0') + digits;
            out.push_back(MakeElement(name, size, host->gameObject()));
        }
        return out;
    }
    UIElement* host = nullptr;
};

TEST_F(LayoutsTest, FlowRowsWrapAtTheRightEdge) {
    auto* flow = MakeLayout<UIFlowLayout>({100, 100});
    flow->padding = {10, 5};
    auto c = AddChildren(3, {40, 20});
    // The element hands its layout pass to the layout component.
    host->SetSizeAndDoLayout({100, 100});
    // Horizontal padding goes before each child, the first included: the left edge is -50 + 10 =
    // -40 and the centre -20. The second child ends exactly at 50 and still fits.
    EXPECT_EQ(c[0]->LocalPosition(), Vector2(-20, 40));
    EXPECT_EQ(c[1]->LocalPosition(), Vector2(30, 40));
    // The third child would start at 60, so it wraps. Vertical padding counts only between rows:
    // 40 - 20 - 5 = 15.
    EXPECT_EQ(c[2]->LocalPosition(), Vector2(-20, 15));
}

TEST_F(LayoutsTest, FlowSortsByNameCentresAndPlacesWideChildrenAlone) {
    auto* flow = MakeLayout<UIFlowLayout>({100, 100});
    // The children are created in the order b, a, c, so the expected rows come out only if the
    // flow sorts by name.
    UIElement* wide = MakeElement("b", {150, 10}, host->gameObject());
    UIElement* small = MakeElement("a", {20, 10}, host->gameObject());
    UIElement* after = MakeElement("c", {20, 10}, host->gameObject());
    flow->Layout();
    EXPECT_EQ(small->LocalPosition(), Vector2(-40, 45));
    // Too wide for a row that already holds a child: a new row, alone.
    EXPECT_EQ(wide->LocalPosition(), Vector2(25, 35));
    EXPECT_EQ(after->LocalPosition(), Vector2(-40, 25));

    flow->center = true;
    flow->centerY = true;
    flow->Layout();
    // Row one: 20 wide, centred; every row moves down by (H - R) / 2 with R the tallest child.
    EXPECT_EQ(small->LocalPosition(), Vector2(0, 0));
}

TEST_F(LayoutsTest, FlowStopsAfterAHundredSteps) {
    auto* flow = MakeLayout<UIFlowLayout>({1000, 100});
    auto c = AddChildren(101, {1, 1});
    // The position (7, 7) is a marker: a child that still has it was not reached by the layout.
    for (UIElement* e : c) e->SetLocalPosition({7, 7});
    flow->Layout();
    EXPECT_EQ(c[99]->LocalPosition(), Vector2(-500 + 99 + 0.5f, 49.5f));
    // All 101 children would fit in the 1000 wide row, so the last one is left out by the step
    // limit and not by lack of room.
    EXPECT_EQ(c[100]->LocalPosition(), Vector2(7, 7));
}

TEST_F(LayoutsTest, AdvancedFlowAlignments) {
    auto* flow = MakeLayout<UIAdvancedFlowLayout>({100, 100});
    flow->LayoutPadding = {5, 5};
    flow->HorizontalSpacing = 10;
    auto c = AddChildren(2, {30, 20});
    flow->HorizontalAlignment = HorizontalFlowAlignment::Right;
    flow->Layout();
    // Padding of 5 leaves -45 to 45. Right alignment fills from the right edge inwards, so the
    // first child ends at 45 and the second at 45 - 30 - 10 = 5.
    EXPECT_EQ(c[0]->GetRectInLocalPos().xMax(), 45);
    EXPECT_EQ(c[1]->GetRectInLocalPos().xMax(), 5);

    flow->HorizontalAlignment = HorizontalFlowAlignment::Center;
    flow->VerticalAlignment = VerticalFlowAlignment::Bottom;
    flow->Layout();
    // Row content 70 wide inside 90: shifted right by 10; rows grow up from the bottom.
    EXPECT_EQ(c[0]->LocalPosition(), Vector2(-45 + 15 + 10, -45 + 10));
    EXPECT_EQ(c[1]->LocalPosition(), Vector2(-5 + 15 + 10, -45 + 10));

    flow->VerticalAlignment = VerticalFlowAlignment::Center;
    flow->Layout();
    EXPECT_EQ(c[0]->LocalPosition().y, 0);
}

TEST_F(LayoutsTest, GridColumnsAlignmentAndCentring) {
    auto* grid = MakeLayout<UIGridLayout>({300, 300});
    grid->numColums = 0;
    auto one = AddChildren(1, {5, 5});
    grid->Layout();
    // A column count of 0 is raised to 1 and written back to the field, which also keeps the cell
    // width from being divided by zero.
    EXPECT_EQ(grid->numColums, 1);
    EXPECT_EQ(one[0]->Size(), Vector2(300, 300));
    // The old child has to go before the next pass, or it would take a cell and shift the others.
    engine.DestroyImmediate(one[0]->gameObject());

    grid->numColums = 3;
    grid->centerAlign = true;
    auto seven = AddChildren(7, {5, 5});
    grid->Layout();
    // Seven children in three columns need three rows of 100 x 100 cells, and the first child
    // takes the top left one.
    EXPECT_EQ(seven[0]->LocalPosition(), Vector2(-100, 100));
    EXPECT_EQ(seven[0]->Size(), Vector2(100, 100));
    // The last row holds a single child, which centerAlign moves to the middle column.
    EXPECT_EQ(seven[6]->LocalPosition(), Vector2(0, -100));
    for (UIElement* e : seven) engine.DestroyImmediate(e->gameObject());

    grid->centerAlign = false;
    grid->rightAlign = true;
    grid->maxElementSize = {50, 0};
    auto four = AddChildren(4, {5, 5});
    grid->Layout();
    // Right alignment starts in the bottom right cell and fills leftwards, so the fourth child
    // opens the upper row at the right.
    EXPECT_EQ(four[0]->LocalPosition(), Vector2(100, -75));
    EXPECT_EQ(four[3]->LocalPosition(), Vector2(100, 75));
    // The width is capped at 50 inside a 100 wide cell. A maximum of 0 means no cap, so the height
    // stays 300 / 2 = 150.
    EXPECT_EQ(four[0]->Size(), Vector2(50, 150));
}

TEST_F(LayoutsTest, VerticalStackAlignsAndWidensChildren) {
    auto* stack = MakeLayout<UIVerticalLayout>({100, 100});
    stack->spacing = 10;
    stack->alignment = VAlignment::Bottom;
    auto c = AddChildren(2, {30, 20});
    UIElement* inner = MakeElement("inner", {30, 20}, c[1]->gameObject());
    inner->SetSizeFlags(UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor);
    stack->Layout();
    EXPECT_EQ(c[1]->GetRectInLocalPos().yMin(), -50);
    // Stacked from the bottom, the last child covers -50 to -30. After the gap of 10 the first
    // covers -20 to 0, so its centre is at -10.
    EXPECT_EQ(c[0]->LocalPosition(), Vector2(0, -10));
    EXPECT_EQ(c[0]->Size(), Vector2(100, 20));
    // Laid out at once: the anchored grandchild widened with its parent.
    EXPECT_EQ(inner->Size(), Vector2(100, 20));

    stack->alignment = VAlignment::Top;
    stack->Layout();
    EXPECT_EQ(c[0]->GetRectInLocalPos().yMax(), 50);
}

TEST_F(LayoutsTest, AspectLayoutFitsAndFills) {
    auto* aspect = MakeLayout<UIAspectLayout>({200, 100});
    auto c = AddChildren(1, {10, 10});
    c[0]->SetLocalPosition({3, 3});
    aspect->Layout();
    // The square child is fitted to the shorter side, 100, and loses its offset of (3, 3). Fill
    // takes the longer side instead, so it grows to 200 and overlaps the host's top and bottom.
    EXPECT_EQ(c[0]->Size(), Vector2(100, 100));
    EXPECT_EQ(c[0]->LocalPosition(), Vector2(0, 0));
    aspect->correction = AspectCorrection::Fill;
    aspect->Layout();
    EXPECT_EQ(c[0]->Size(), Vector2(200, 200));
}

TEST_F(LayoutsTest, ContentFitterWrapsChildrenWithoutMovingThem) {
    auto* fitter = MakeLayout<UIContentFitter>({50, 50});
    fitter->Layout();
    // Without children the host shrinks to nothing but stays where it is.
    EXPECT_EQ(host->Size(), Vector2(0, 0));
    EXPECT_EQ(host->transform()->position(), engine::Vector3(0, 0, 0));

    UIElement* a = MakeElement("a", {10, 10}, host->gameObject(), {-20, 0});
    UIElement* b = MakeElement("b", {20, 40}, host->gameObject(), {30, 10});
    a->gameObject()->SetActive(false);
    fitter->Layout();
    // The inactive child counts too: x runs from -25 to 40 and y from -10 to 30, giving 65 x 40
    // around (7.5, 10). With `b` alone the width would be 20.
    EXPECT_EQ(host->Size(), Vector2(65, 40));
    EXPECT_EQ(host->transform()->position(), engine::Vector3(7.5f, 10, 0));
    // The host has moved under its children, so their local positions must have been corrected to
    // keep these world positions.
    EXPECT_EQ(a->transform()->position(), engine::Vector3(-20, 0, 0));
    EXPECT_EQ(b->transform()->position(), engine::Vector3(30, 10, 0));
}

}  // namespace
}  // namespace toolkit_test
