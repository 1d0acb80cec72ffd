// Element sizes, notifications, the default anchoring, the layout pass, pivots, utilities and the safe area.
#include "ToolkitTestSupport.h"

#include "engine/rendering/Collider.h"
#include "ui/toolkit/elements/IUIViewSizing.h"
#include "ui/toolkit/elements/safearea/SafeArea.h"
#include "ui/toolkit/elements/UIBounds.h"
#include "ui/toolkit/elements/UIPivotExtensions.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/elements/UIUtility.h"

#include <map>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Rect;
using engine::Vector2;

using ElementTest = ToolkitTest;

// One real size change marks the element, raises the event once and sends the message once.
// Repeating the same size does none of these, so listeners run only for an actual change.
TEST_F(ElementTest, SameSizeTwiceNotifiesOnce) {
    UIElement* e = MakeElement("e", {10, 10});
    std::vector<std::string> log;
    e->gameObject()->AddComponent<MessageRecorder>()->log = &log;
    auto* collider = e->gameObject()->AddComponent<engine::BoxCollider>();
    collider->size = {1, 1, 0};
    int raised = 0;
    const engine::Subscription onSizeHasChanged = e->SizeHasChanged().Subscribe([&] { ++raised; });

    e->SetSize({40, 20});
    EXPECT_TRUE(e->NeedsLayout());
    e->DoLayout();
    // Equal to the size already held, so the element stays unmarked after the layout above and
    // both counts below stay at one.
    e->SetSize({40, 20});
    EXPECT_FALSE(e->NeedsLayout());
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"e:UIElementSizeChanged"}));
    // The collider follows the rectangle; a depth of 0 becomes 1.
    EXPECT_EQ(collider->size, engine::Vector3(40, 20, 1));
    EXPECT_EQ(collider->center, engine::Vector3(0, 0, 0));
}

// One row of the anchoring table: the child's flags, then the centre (relative to the parent's
// centre) and size it should have once the parent has grown.
struct AnchorCase {
    UIAutoSizing flags;
    Vector2 position;
    Vector2 size;
};

// The parent widens from 100 to 200, so its edges go from ±50 to ±100. The child starts across
// 20..40, a left gap of 70 and a right gap of 10. LeftAnchor keeps the 70: it spans -30..-10,
// centre -20. RightAnchor keeps the 10: 70..90, centre 80. Both anchors together stretch it over
// -30..90, width 120. FlexibleWidth alone doubles both edges to 40..80. Flexible with LeftAnchor
// holds the left edge at -30 while the right one scales to 80, width 110.
TEST_F(ElementTest, DefaultLayoutFollowsAnchorFlags) {
    const AnchorCase cases[] = {
        {UIAutoSizing::None, {30, 0}, {20, 20}},
        {UIAutoSizing::LeftAnchor, {-20, 0}, {20, 20}},
        {UIAutoSizing::RightAnchor, {80, 0}, {20, 20}},
        {UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor, {30, 0}, {120, 20}},
        {UIAutoSizing::FlexibleWidth, {60, 0}, {40, 20}},
        {UIAutoSizing::FlexibleWidth | UIAutoSizing::LeftAnchor, {25, 0}, {110, 20}},
        {UIAutoSizing::FlexibleWidth | UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor, {30, 0}, {120, 20}},
    };
    // Parent and child are built anew for each row and destroyed at its end, because a layout
    // works from the previous size and a reused pair would start at 200 wide.
    for (const AnchorCase& c : cases) {
        UIElement* parent = MakeElement("parent", {100, 100});
        UIElement* child = MakeElement("child", {20, 20}, parent->gameObject(), {30, 0});
        child->SetSizeFlags(c.flags);
        parent->SetSizeAndDoLayout({200, 100});
        SCOPED_TRACE(static_cast<int>(c.flags));
        EXPECT_EQ(child->LocalPosition(), c.position);
        EXPECT_EQ(child->Size(), c.size);
        // The layout records the size it worked to; the next one measures its change from there.
        EXPECT_EQ(parent->LastSize(), Vector2(200, 100));
        engine.DestroyImmediate(parent->gameObject());
    }
}

// The parent's top edge rises from 50 to 150. The child touched it (30..50), so it ends at
// 130..150, centre 140, and its zero side gaps stretch it to 200 wide. The grandchild touched the
// child's right edge, which moves from 50 to 100, so its centre goes from 45 to 95.
TEST_F(ElementTest, VerticalAnchorsAndNestedChildren) {
    UIElement* parent = MakeElement("parent", {100, 100});
    UIElement* child = MakeElement("child", {100, 20}, parent->gameObject(), {0, 40});
    child->SetSizeFlags(UIAutoSizing::TopAnchor | UIAutoSizing::LeftAnchor | UIAutoSizing::RightAnchor);
    UIElement* grandchild = MakeElement("grandchild", {10, 10}, child->gameObject(), {45, 0});
    grandchild->SetSizeFlags(UIAutoSizing::RightAnchor);
    parent->SetSizeAndDoLayout({200, 300});
    EXPECT_EQ(child->LocalPosition(), Vector2(0, 140));
    EXPECT_EQ(child->Size(), Vector2(200, 20));
    // The default layout reached the grandchild in the same call.
    EXPECT_EQ(grandchild->LocalPosition(), Vector2(95, 0));
}

TEST_F(ElementTest, FirstLayoutAndDisabledLayoutMoveNothing) {
    // Made without a rectangle, unlike the child, so the parent has no earlier size to measure a
    // change from. Its first layout then only records the size.
    UIElement* parent = engine.CreateGameObject("parent")->AddComponent<UIElement>();
    UIElement* child = MakeElement("child", {20, 20}, parent->gameObject(), {30, 0});
    parent->SetSize({200, 100});  // lastSize is still (0, 0)
    parent->DoLayout();
    EXPECT_EQ(child->LocalPosition(), Vector2(30, 0));
    EXPECT_EQ(parent->LastSize(), Vector2(200, 100));

    // With child layout switched off, DoLayout still clears the parent's own mark, so the element
    // does not stay waiting for a pass that would do nothing.
    parent->layoutChildren = false;
    parent->SetSize({400, 100});
    parent->DoLayout();
    EXPECT_FALSE(parent->NeedsLayout());
    EXPECT_EQ(child->LocalPosition(), Vector2(30, 0));
}

// A marked element puts off its own layout while an ancestor is marked too, and keeps its mark
// until a later frame. Otherwise it could lay out against a parent size that is about to change.
TEST_F(ElementTest, ChildWaitsWhileAncestorRequestsLayout) {
    engine::GameObject* root = Make("root");
    engine::GameObject* mid = Make("mid", root);
    engine::GameObject* leaf = Make("leaf", mid);
    // The leaf's late update runs first in the frame, so it is the one that must wait.
    UIElement* leafElement = leaf->AddComponent<UIElement>();
    UIElement* midElement = mid->AddComponent<UIElement>();
    UIElement* rootElement = root->AddComponent<UIElement>();
    for (UIElement* e : {leafElement, midElement, rootElement}) e->SetRectInLocalPos(Rect(-5, -5, 10, 10));
    // Lets the new elements get through their first frame, so that the marks set below are the
    // ones being tested.
    engine.Step();
    // A root that does not lay out its children cannot reach the leaf in its own pass.
    rootElement->layoutChildren = false;
    rootElement->MarkNeedsLayout();
    leafElement->MarkNeedsLayout();
    // The marked ancestor is the root, two levels up; the test marks nothing on the direct parent,
    // so the search has to go past it.
    EXPECT_TRUE(leafElement->AnyParentsNeedLayout());
    engine.Step();
    EXPECT_FALSE(rootElement->NeedsLayout());
    // The leaf ran before the root and saw it still marked, so it waited. The root is clear by the
    // next frame, and the leaf then takes its turn.
    EXPECT_TRUE(leafElement->NeedsLayout());
    engine.Step();
    EXPECT_FALSE(leafElement->NeedsLayout());
}

// What a parent object gets before the child's element is enabled again.
enum class ParentChange { None, AddElement, ReplaceElement };

// A step of the sequence: the key of the parent to move under, what happens to that parent first,
// and whether it should end up marked. Steps build on each other, so their order matters:
// ReplaceElement needs the element that AddElement left on "plain".
struct ReenableCase {
    const char* parent;
    ParentChange change;
    bool marksParent;
};

TEST_F(ElementTest, ReenabledChildMarksTheElementOfItsParentAtTheTime) {
    // One child element moved between parents (one of which gains, then swaps, an element) and re-enabled:
    // each step must mark the element its parent holds then, not one found on an earlier step.
    const ReenableCase cases[] = {
        {"first", ParentChange::None, true},
        {"second", ParentChange::None, true},
        {"plain", ParentChange::None, false},
        {"plain", ParentChange::AddElement, true},
        {"plain", ParentChange::ReplaceElement, true},
        {"first", ParentChange::None, true},
    };
    std::map<std::string, engine::GameObject*> parents;
    for (const char* name : {"first", "second"}) parents[name] = MakeElement(name, {100, 100})->gameObject();
    parents["plain"] = Make("plain");
    UIElement* child = MakeElement("child", {10, 10}, parents["first"]);
    for (const ReenableCase& c : cases) {
        SCOPED_TRACE(std::string(c.parent) + " " + std::to_string(static_cast<int>(c.change)));
        engine::GameObject* parent = parents[c.parent];
        // The old element must be gone at once, or the lookups below could still find it.
        // ReplaceElement then goes on to the next line as well, which adds the new one.
        if (c.change == ParentChange::ReplaceElement) engine.DestroyImmediate(parent->GetComponent<UIElement>());
        if (c.change != ParentChange::None) parent->AddComponent<UIElement>()->SetRectInLocalPos(Rect(-50, -50, 100, 100));
        // Switched off before the move, so that switching it on again under the new parent is what
        // does the marking.
        child->gameObject()->SetActive(false);
        child->transform()->SetParent(parent->transform(), false);
        // Clears marks left by earlier steps or by adding an element; a mark seen after the child
        // is enabled can then only come from that.
        for (auto& [name, go] : parents)
            if (UIElement* e = go->GetComponent<UIElement>()) e->DoLayout();
        child->gameObject()->SetActive(true);
        UIElement* element = parent->GetComponent<UIElement>();
        // On the third step "plain" has no element yet: the null check makes the left side false,
        // as the row expects.
        EXPECT_EQ(element && element->NeedsLayout(), c.marksParent);
        for (auto& [name, go] : parents) {
            // The other parents must stay clear, above all the one the child has just left.
            if (UIElement* e = go->GetComponent<UIElement>(); e && go != parent) {
                EXPECT_FALSE(e->NeedsLayout()) << name;
            }
        }
    }
}

// An element given no rectangle takes its size on its first frame: the bounds of a widget on the
// same object, or 1 x 1 without one. Here x runs from -32 to 32 and y from -16 to 16, giving 64 x
// 32.
TEST_F(ElementTest, DefaultSizeComesFromWidgetBoundsOrIsOne) {
    engine::GameObject* plain = Make("plain");
    UIElement* bare = plain->AddComponent<UIElement>();
    engine::GameObject* pictured = Make("pictured");
    UIElement* withWidget = pictured->AddComponent<UIElement>();
    // A renderer whose mesh spans 64 x 32 before the element's first frame.
    auto* quad = pictured->AddComponent<UITextureQuad>();
    auto mesh = quad->mesh();
    mesh->SetVertices({{-32, -16, 0}, {32, 16, 0}});
    engine.Step();
    EXPECT_EQ(bare->Size(), Vector2(1, 1));
    EXPECT_EQ(withWidget->Size(), Vector2(64, 32));
}

// The pivot argument is a fraction of the element, (0, 0) being its bottom-left corner. At centre
// (10, 10) and size 100 x 50 that corner is (-40, -15). It stays there while the size doubles, and
// the element's own pivot remains the middle.
TEST_F(ElementTest, PivotOperationsKeepThePivotInPlace) {
    UIElement* e = MakeElement("e", {100, 50}, nullptr, {10, 10});
    e->ScaleAroundPivot({200, 100}, {0, 0});
    EXPECT_EQ(e->Size(), Vector2(200, 100));
    EXPECT_EQ(e->GetRectInLocalPos().min(), Vector2(-40, -15));
    EXPECT_EQ(e->Pivot(), Vector2(0.5f, 0.5f));

    UIElement* r = MakeElement("r", {100, 50});
    // From the corner to the centre is (50, 25). A quarter turn anticlockwise makes that (-25,
    // 50), and added to (-50, -25) it gives (-75, 25). The checks allow a small tolerance for the
    // trigonometry.
    r->RotateAroundPivot(90, {0, 0});
    // The bottom-left corner stays at (-50, -25); the centre swings around it.
    EXPECT_NEAR(r->LocalPosition().x, -75, 1e-3);
    EXPECT_NEAR(r->LocalPosition().y, 25, 1e-3);
}

// Placing an element by its rectangle is silent: position and size change at once, with the
// position at the rectangle's centre, but no layout is requested and the widget is not told.
TEST_F(ElementTest, SetRectInLocalPosNeitherMarksNorNotifies) {
    UIElement* e = MakeElement("e", {10, 10});
    auto* quad = e->gameObject()->AddComponent<UITextureQuad>();
    // A frame clears the mark the new quad starts with; without it the later check could not tell
    // an old mark from a new one.
    engine.Step();
    ASSERT_FALSE(quad->IsMarkedForChange());
    e->SetRectInLocalPos(Rect(0, 0, 40, 20));
    EXPECT_EQ(e->LocalPosition(), Vector2(20, 10));
    EXPECT_EQ(e->Size(), Vector2(40, 20));
    EXPECT_FALSE(quad->IsMarkedForChange());
    EXPECT_FALSE(e->NeedsLayout());
}

// Fit gives the largest size of the wanted aspect that stays inside, Fill the smallest that
// covers. As scale factors for 100 x 50 in 200 x 200, the sides allow 2 and 4: Fit takes the
// smaller, Fill the larger.
TEST(UIUtilityTest, AspectHelpers) {
    EXPECT_EQ(UIUtility::CorrectSizeToAspect({200, 100}, 1, AspectCorrection::Fit), Vector2(100, 100));
    EXPECT_EQ(UIUtility::CorrectSizeToAspect({200, 100}, 1, AspectCorrection::Fill), Vector2(200, 200));
    EXPECT_EQ(UIUtility::CorrectSizeToAspect({100, 200}, 1, AspectCorrection::Fit), Vector2(100, 100));
    EXPECT_EQ(UIUtility::CorrectSizeToAspect({100, 200}, 1, AspectCorrection::Fill), Vector2(200, 200));
    EXPECT_FLOAT_EQ(UIUtility::FindScaleFactorToFit({100, 50}, {200, 200}, AspectCorrection::Fit), 2);
    EXPECT_FLOAT_EQ(UIUtility::FindScaleFactorToFit({100, 50}, {200, 200}, AspectCorrection::Fill), 4);

    // The screen helpers take no screen argument, so an engine has to exist with its resolution
    // set. This one has an aspect of 0.5.
    engine::Engine e;
    e.screen().SetResolution(1000, 2000);
    // The side that is too short grows: 100 x 100 becomes 200 high, while 100 x 400 becomes 200
    // wide. The height and width variants below change just their own side, even if that shrinks
    // it.
    EXPECT_EQ(UIUtility::AdjustSizeForScreenAspect({100, 100}), Vector2(100, 200));
    EXPECT_EQ(UIUtility::AdjustSizeForScreenAspect({100, 400}), Vector2(200, 400));
    EXPECT_EQ(UIUtility::AdjustHeightForScreenAspect({100, 100}), Vector2(100, 200));
    EXPECT_EQ(UIUtility::AdjustWidthForScreenAspect({100, 100}), Vector2(50, 100));
    // A width of zero has no usable aspect, so the height is left alone.
    EXPECT_EQ(UIUtility::AdjustHeightForScreenAspect({0, 100}), Vector2(0, 100));
}

// Two rows of three points, 10 apart across and 20 apart down, run from the top left (-10, 10) to
// the bottom right (10, -10) when centred. Uncentred, the first point is the given origin itself.
TEST(UIUtilityTest, GridsAndPages) {
    auto points = UIUtility::GetPositionsForGridLayout({10, 20}, 2, 3);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0], engine::Vector3(-10, 10, 0));
    EXPECT_EQ(points[5], engine::Vector3(10, -10, 0));
    auto uncentred = UIUtility::GetPositionsForGridLayout({10, 20}, 2, 3, {5, 5, 1}, false);
    EXPECT_EQ(uncentred[0], engine::Vector3(5, 5, 1));
    EXPECT_TRUE(UIUtility::GetRectsForGridLayout({}, {10, 10}, 2, 0, true).empty());

    // Each 100 x 100 page holds four cells of 50 x 50. The fifth rectangle opens a second page, a
    // page width to the right of the first cell: -50 + 100 = 50. A count of zero gives an empty
    // list.
    auto pages = UIUtility::GetPagedGridRects(2, 2, {100, 100, 0}, 5);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0], Rect(-50, 0, 50, 50));
    EXPECT_EQ(pages[3], Rect(0, -50, 50, 50));
    EXPECT_EQ(pages[4], Rect(50, 0, 50, 50));
    EXPECT_TRUE(UIUtility::GetPagedGridRects(0, 2, {100, 100, 0}, 5).empty());
}

// A corner pivot sets both alignments; an edge pivot leaves the other axis centred.
TEST(UIPivotTest, AlignmentsAndBounds) {
    EXPECT_EQ(UIPivotExtensions::GetAlignment(UIPivot::TopRight), Alignment::Right);
    EXPECT_EQ(UIPivotExtensions::GetVAlignment(UIPivot::TopRight), VAlignment::Top);
    EXPECT_EQ(UIPivotExtensions::GetAlignment(UIPivot::Bottom), Alignment::Center);
    EXPECT_EQ(UIPivotExtensions::GetVAlignment(UIPivot::Bottom), VAlignment::Bottom);
    EXPECT_EQ(UIPivotExtensions::GetAlignment(UIPivot::Left), Alignment::Left);
    EXPECT_EQ(UIPivotExtensions::GetVAlignment(UIPivot::Left), VAlignment::Center);

    // Empty bounds take the first point as both corners, so the size is zero and the origin is not
    // drawn in. The rectangle then reaches from (-1, -1) to (1, 9), and the union with (3, 4) has
    // its maximum at (3, 9).
    UIBounds b = UIBounds::Empty();
    b.Encapsulate(Vector2(3, 4));
    EXPECT_EQ(b.Size(), Vector2(0, 0));
    b.Encapsulate(Rect(-1, -1, 2, 10));
    EXPECT_EQ(b.min, Vector2(-1, -1));
    EXPECT_EQ(b.max, Vector2(3, 9));
    EXPECT_EQ(b.Center(), Vector2(1, 4));
}

// Upright, the insets are 102 below and 2436 - 102 - 2202 = 132 above. On its side, 132 is kept
// free at both ends and 63 below, with nothing above. The resolution alone selects the case, and
// an override set on the screen is returned as it is.
TEST(SafeAreaTest, EmulatesANotchedPhone) {
    engine::Engine e;
    e.screen().SetResolution(1125, 2436);
    Rect r;
    SafeArea::EmulateSafeArea(r);
    EXPECT_EQ(r, Rect(0, 102, 1125, 2202));
    e.screen().SetResolution(2436, 1125);
    SafeArea::EmulateSafeArea(r);
    EXPECT_EQ(r, Rect(132, 63, 2172, 1062));
    e.screen().safeAreaOverride = Rect(0, 10, 2436, 1000);
    EXPECT_EQ(SafeArea::GetSafeArea(), Rect(0, 10, 2436, 1000));
}

// A view half as many units wide as the screen has pixels.
class HalfScaleView : public engine::Behaviour, public IUIViewSizing {
public:
    Vector2 CalculateViewSizeForScreen(Vector2 screenPixels) const override { return screenPixels * 0.5f; }
};

// Pixels 100..1536 at half scale make a width of 718. Their centre, 818, lies 50 pixels right of
// the screen's centre at 768, which is 25 view units.
TEST_F(ElementTest, SafeAreaElementPlacesItselfInViewUnits) {
    engine.screen().SetResolution(1536, 2048);
    engine::GameObject* viewObject = Make("view");
    viewObject->AddComponent<HalfScaleView>();
    UIElement* view = viewObject->AddComponent<UIElement>();
    view->SetRectInLocalPos(Rect(-384, -512, 768, 1024));
    engine::GameObject* safeObject = Make("safe", viewObject);
    auto* safe = safeObject->AddComponent<UISafeAreaElement>();
    safe->SetScreenAndSafeAreaRects(Rect(0, 0, 1536, 2048), Rect(100, 0, 1436, 2048));
    view->SetSizeAndDoLayout({768, 1024});
    EXPECT_EQ(safe->Size(), Vector2(718, 1024));
    EXPECT_EQ(safe->LocalPosition(), Vector2(25, 0));
}

// Without a view above it, the element cannot turn pixels into units, so a new size is held back
// and its own size stays zero.
TEST_F(ElementTest, SafeAreaElementOutsideAViewWaitsForOne) {
    engine.screen().SetResolution(200, 100);
    engine::GameObject* holder = Make("holder");
    holder->SetActive(false);
    engine::GameObject* safeObject = Make("safe", holder);
    auto* safe = safeObject->AddComponent<UISafeAreaElement>();
    safe->SetNewSize({5, 5}, true);
    EXPECT_TRUE(safe->HasPendingSizeChange());
    EXPECT_EQ(safe->Size(), Vector2(0, 0));
    // The view is added before the holder is activated, so that the element finds it on waking.
    // The held size of 5 x 5 is not what remains: 200 x 100 pixels at half scale give 100 x 50.
    holder->AddComponent<HalfScaleView>();
    holder->SetActive(true);
    EXPECT_FALSE(safe->HasPendingSizeChange());
    // Made on activation, it covers the whole screen until the view layer hands it the rectangles.
    EXPECT_EQ(safe->Size(), Vector2(100, 50));
    EXPECT_EQ(safe->LocalPosition(), Vector2(0, 0));
}

}  // namespace
}  // namespace toolkit_test
