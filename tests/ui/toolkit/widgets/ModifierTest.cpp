// Widget modifiers as a table of fills, their order and refills, the NaN-free degenerate cases, and the followers.
#include "../SpriteTestSupport.h"

#include "engine/rendering/Camera.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/widgets/UICameraWidgetFollower.h"
#include "ui/toolkit/widgets/UICurveModifier.h"
#include "ui/toolkit/widgets/UIDissolveModifier.h"
#include "ui/toolkit/widgets/UIElementTransformFollower.h"
#include "ui/toolkit/widgets/UIFillModifier.h"
#include "ui/toolkit/widgets/UIShadowModifier.h"
#include "ui/toolkit/widgets/UISizeModifier.h"
#include "ui/toolkit/widgets/UITaperModifier.h"

#include <cmath>
#include <functional>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Quads side by side across the element, `columns` of them, each with uvs 0..1, triangles added.
class StripWidget : public UIWidget {
public:
    // Changing this does not refill the mesh by itself; call MarkAsChanged afterwards, as Strip
    // does.
    int columns = 1;
    // Counts the calls of OnFill, so a test can tell one refill from several.
    int fills = 0;
    std::shared_ptr<engine::Material> GetMaterial() override { return nullptr; }

protected:
    // Each quad lists its corners as top right, bottom right, bottom left, top left, with y going
    // down from 0. For a size of 100 by 20 in two columns, vertices 0 to 3 span x 0 to 50 and
    // vertices 4 to 7 span 50 to 100, so v[4] is the strip's top right corner. The checks below
    // index by this layout. The alpha of 0.8 shows whether a modifier scales, keeps or overwrites
    // it.
    void OnFill(MeshData& d) override {
        ++fills;
        const Vector2 s = Size();
        for (int c = 0; c < columns; ++c) {
            // The right edge of one column and the left edge of the next come from the same
            // expression, so neighbours meet exactly, without a gap from rounding.
            const float l = s.x * c / columns, r = s.x * (c + 1) / columns;
            d.verts.insert(d.verts.end(), {Vector3(r, 0, 0), Vector3(r, -s.y, 0), Vector3(l, -s.y, 0), Vector3(l, 0, 0)});
            d.uvs.insert(d.uvs.end(), {Vector2(1, 1), Vector2(1, 0), Vector2(0, 0), Vector2(0, 1)});
            d.colors.insert(d.colors.end(), 4, engine::Color(1, 1, 1, 0.8f));
        }
        d.AddTrianglesForQuads(columns);
    }
};

// Logs its name each time it modifies.
class LoggingModifier : public UIWidgetModifier {
public:
    std::string label;
    // Must be set before the first fill, because Modify uses it without a null check.
    std::vector<std::string>* log = nullptr;
    void Modify(MeshData&) override { log->push_back(label); }
};

// The helpers are public because the case table's lambdas call them through a plain ModifierTest
// reference, where protected members could not be reached.
class ModifierTest : public SpriteTest {
public:
    StripWidget* Strip(Vector2 size, int columns = 1) {
        UIElement* e = MakeElement("strip", size);
        auto* w = e->gameObject()->AddComponent<StripWidget>();
        w->columns = columns;
        // The column count is set after the component was added, so the widget is marked to make
        // the next fill use it.
        w->MarkAsChanged();
        return w;
    }
    template <class M>
    M* Add(UIWidget* w, std::function<void(M&)> set = nullptr) {
        auto* m = w->gameObject()->AddComponent<M>();
        // Settings are applied before the step, so the fill in that step already sees them. An
        // empty function leaves the modifier at its defaults.
        if (set) set(*m);
        engine.Step();
        return m;
    }
};

TEST_F(ModifierTest, TheDefaultShadowDrawsStrokesAndShadowBeneathTheWidget) {
    auto* w = Strip({100, 20});
    Add<UIShadowModifier>(w);
    const auto& colors = w->mesh()->colors();
    // Ten quads of four vertices: the widget in 0 to 3, eight stroke copies in 4 to 35 and the
    // shadow in 36 to 39. At six indices a quad that makes the 60 below.
    ASSERT_EQ(w->mesh()->vertices().size(), 40u);
    const auto& tris = w->mesh()->GetTriangles(0);
    ASSERT_EQ(tris.size(), 60u);
    // Shadow first, then the strokes in reverse, the widget last.
    EXPECT_EQ(std::vector<int>(tris.begin(), tris.begin() + 6), (std::vector<int>{36, 37, 38, 38, 39, 36}));
    EXPECT_EQ(std::vector<int>(tris.begin() + 6, tris.begin() + 12), (std::vector<int>{32, 33, 34, 34, 35, 32}));
    // Later triangles are drawn over earlier ones, so the widget must come last to lie on top of
    // its own shadow.
    EXPECT_EQ(std::vector<int>(tris.end() - 6, tris.end()), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // The shadow's own alpha is multiplied by the widget's, 0.25 * 0.8 = 0.2, so a fading widget
    // takes its shadow along. The stroke keeps the full 0.8.
    EXPECT_FLOAT_EQ(colors[36].a, 0.25f * 0.8f);
    EXPECT_FLOAT_EQ(colors[4].a, 0.8f);
    // The first stroke copy sits at (+6, -6), the shadow at (+6, -6) too, below the widget.
    const auto v = FillSpace(*w);
    EXPECT_EQ(v[4], v[0] + Vector3(6, -6, 0));
    EXPECT_EQ(v[36], v[0] + Vector3(6, -6, 0));
    // Copies keep the uvs of their source vertices, so they show the same part of the texture.
    EXPECT_EQ(w->mesh()->uv()[36], w->mesh()->uv()[0]);
}

TEST_F(ModifierTest, AShadowOrdersItselfBelowAWidgetThatLeavesItsTrianglesToTheMesh) {
    UIElement* e = MakeElement("quad", {10, 10});
    auto* quad = e->gameObject()->AddComponent<UITextureQuad>();
    // With the stroke at 0 only the shadow copy is left, giving 4 + 4 = 8 vertices. The modifier
    // has to write the widget's own triangles too, or there would be nothing to place the shadow's
    // ahead of.
    Add<UIShadowModifier>(quad, [](UIShadowModifier& m) { m.SetStroke(0); });
    EXPECT_EQ(quad->mesh()->vertices().size(), 8u);
    EXPECT_EQ(quad->mesh()->GetTriangles(0), (std::vector<int>{4, 5, 6, 6, 7, 4, 0, 1, 2, 2, 3, 0}));
}

TEST_F(ModifierTest, ModifiersReshapeTheFill) {
    // add installs and sets up the modifier and steps the engine; check then gets the positions in
    // fill space, the uvs and the colours of the finished mesh.
    struct Case {
        const char* name;
        Vector2 size;
        int columns;
        std::function<void(UIWidget*, ModifierTest&)> add;
        std::function<void(const std::vector<Vector3>&, const std::vector<Vector2>&, const std::vector<Color>&)> check;
    };
    const Case cases[] = {
        {"no stroke, no shadow adds nothing", {100, 20}, 1,
         [](UIWidget* w, ModifierTest& t) { t.Add<UIShadowModifier>(w, [](UIShadowModifier& m) { m.SetStroke(0); m.SetShadow({0, 0}); }); },
         [](auto& v, auto&, auto&) { EXPECT_EQ(v.size(), 4u); }},
        {"curve lifts the middle", {100, 20}, 2,
         [](UIWidget* w, ModifierTest& t) { t.Add<UICurveModifier>(w, [](UICurveModifier& m) { m.SetHeight(10); }); },
         [](auto& v, auto&, auto&) {
             // The bend is full in the middle and zero at both ends: the top edge rises from 0 to
             // 10 at x = 50, while the corners at x = 0 and x = 100 stay where they were.
             EXPECT_NEAR(v[0].y, 10.0f, 1e-4f);  // the first quad's right edge, x = 50
             EXPECT_NEAR(v[2].y, -20.0f, 1e-4f);  // left edge
             EXPECT_NEAR(v[4].y, 0.0f, 1e-4f);    // right edge
         }},
        {"taper narrows the bottom", {100, 50}, 1,
         [](UIWidget* w, ModifierTest& t) { t.Add<UITaperModifier>(w, [](UITaperModifier& m) { m.SetHeight(0.5f); }); },
         [](auto& v, auto&, auto&) { EXPECT_EQ(v, (std::vector<Vector3>{{100, 0, 0}, {75, -50, 0}, {25, -50, 0}, {0, 0, 0}})); }},
        {"fill cuts at half the width", {100, 20}, 1,
         [](UIWidget* w, ModifierTest& t) { t.Add<UIFillModifier>(w, [](UIFillModifier& m) { m.SetFillAmount(0.5f); }); },
         [](auto& v, auto& uv, auto&) {
             // Half of 100 puts the cut at x = 50, and u is cut by the same share, from 1 to 0.5.
             // Moving the vertices alone would squeeze the whole texture into the half that is
             // left.
             EXPECT_EQ(v, (std::vector<Vector3>{{50, 0, 0}, {50, -20, 0}, {0, -20, 0}, {0, 0, 0}}));
             EXPECT_EQ(uv, (std::vector<Vector2>{{0.5f, 1}, {0.5f, 0}, {0, 0}, {0, 1}}));
         }},
        {"fill 0 collapses, keeping the alpha", {100, 20}, 1,
         [](UIWidget* w, ModifierTest& t) { t.Add<UIFillModifier>(w, [](UIFillModifier& m) { m.SetFillAmount(0); }); },
         [](auto& v, auto&, auto& c) {
             // All x values fall on the left edge, so the quad has no area and its colour can stay
             // untouched.
             EXPECT_EQ(v, (std::vector<Vector3>{{0, 0, 0}, {0, -20, 0}, {0, -20, 0}, {0, 0, 0}}));
             EXPECT_FLOAT_EQ(c[0].a, 0.8f);
         }},
        {"a quad wholly right of the cut vanishes", {100, 20}, 2,
         [](UIWidget* w, ModifierTest& t) { t.Add<UIFillModifier>(w, [](UIFillModifier& m) { m.SetFillAmount(0.25f); }); },
         [](auto& v, auto&, auto& c) {
             // The cut is at x = 25 and the second quad begins at 50. It is hidden through its
             // alpha and stays in place, while the first quad, which the cut crosses, has its
             // right edge moved to 25.
             EXPECT_FLOAT_EQ(c[4].a, 0.0f);
             EXPECT_EQ(v[4], Vector3(50, 0, 0));
             EXPECT_EQ(v[0], Vector3(25, 0, 0));
         }},
        {"vertical fill from the bottom", {100, 20}, 1,
         [](UIWidget* w, ModifierTest& t) { t.Add<UIFillModifier>(w, [](UIFillModifier& m) { m.SetFillAmountVertical(0.25f); }); },
         [](auto& v, auto& uv, auto&) {
             // A quarter of 20 is 5, so the visible part runs from -20 up to -15, and v at the top
             // drops from 1 to 0.25 to match.
             EXPECT_EQ(v[0], Vector3(100, -15, 0));
             EXPECT_EQ(uv[0], Vector2(1, 0.25f));
         }},
        {"full fill changes nothing", {100, 20}, 1, [](UIWidget* w, ModifierTest& t) { t.Add<UIFillModifier>(w); },
         [](auto& v, auto&, auto&) { EXPECT_EQ(v, (std::vector<Vector3>{{100, 0, 0}, {100, -20, 0}, {0, -20, 0}, {0, 0, 0}})); }},
        {"dissolve 1 makes everything transparent", {100, 20}, 2,
         [](UIWidget* w, ModifierTest& t) { t.Add<UIDissolveModifier>(w, [](UIDissolveModifier& m) { m.SetProgress(1); }); },
         [](auto&, auto&, auto& c) {
             for (auto& color : c) EXPECT_FLOAT_EQ(color.a, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = Strip(c.size, c.columns);
        c.add(w, *this);
        c.check(FillSpace(*w), w->mesh()->uv(), w->mesh()->colors());
        // Removed at once and not at the next step, so a later case does not update the strips of
        // earlier ones.
        engine::Object::DestroyImmediate(w->gameObject());
    }
}

TEST_F(ModifierTest, DegenerateGeometryNeverBecomesNaN) {
    // Checks positions and alpha. Exact comparison alone would say less, because a NaN is unequal
    // to everything, itself included.
    auto finite = [](const UIWidget& w) {
        for (const Vector3& v : w.mesh()->vertices())
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
        for (const Color& c : w.mesh()->colors())
            if (!std::isfinite(c.a)) return false;
        return true;
    };
    // No height to taper over, no width to curve across: the geometry stays as it was.
    auto* flat = Strip({100, 0});
    Add<UITaperModifier>(flat, [](UITaperModifier& m) { m.SetHeight(0.5f); });
    EXPECT_TRUE(finite(*flat));
    // Top and bottom corners coincide at height 0, and a share of the height would be 0 / 0 here.
    // The full width of 100 must survive.
    EXPECT_EQ(FillSpace(*flat), (std::vector<Vector3>{{100, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0}}));
    auto* thin = Strip({0, 20});
    Add<UICurveModifier>(thin, [](UICurveModifier& m) { m.SetHeight(10); });
    EXPECT_TRUE(finite(*thin));
    EXPECT_EQ(FillSpace(*thin), (std::vector<Vector3>{{0, 0, 0}, {0, -20, 0}, {0, -20, 0}, {0, 0, 0}}));
    // A dissolve without a width is a hard edge at the sweep line.
    auto* hard = Strip({100, 20}, 2);
    // Progress 0.5 puts the sweep line at x = 50. With no width there is no ramp to divide by:
    // vertices up to and on the line turn transparent, those beyond keep their 0.8.
    Add<UIDissolveModifier>(hard, [](UIDissolveModifier& m) { m.SetDissolveWidth(0); m.SetProgress(0.5f); });
    EXPECT_TRUE(finite(*hard));
    const auto& c = hard->mesh()->colors();
    EXPECT_FLOAT_EQ(c[2].a, 0.0f);   // x = 0
    EXPECT_FLOAT_EQ(c[0].a, 0.0f);   // x = 50, on the line
    EXPECT_FLOAT_EQ(c[4].a, 0.8f);   // x = 100
}

TEST_F(ModifierTest, ModifiersRunInSubscriptionOrderAndEnablingOneRefillsOnce) {
    auto* w = Strip({10, 10});
    std::vector<std::string> log;
    auto* a = w->gameObject()->AddComponent<LoggingModifier>();
    a->label = "a";
    a->log = &log;
    auto* b = w->gameObject()->AddComponent<LoggingModifier>();
    b->label = "b";
    b->log = &log;
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Disabling takes the modifier out of the order and enabling puts it back at the end, so "a"
    // now runs after "b".
    a->SetEnabled(false);
    a->SetEnabled(true);
    log.clear();
    // Read after both switches and before the step, so the check shows that the two changes
    // together cost a single fill.
    const int fills = w->fills;
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(w->fills, fills + 1);
    engine.Step();
    // A frame without a change must not fill the widget again.
    EXPECT_EQ(w->fills, fills + 1);
}

TEST_F(ModifierTest, TheSizeModifierSizesItsTargetToTheGeometry) {
    auto* w = Strip({80, 30});
    UIElement* frame = MakeElement("frame", {1, 1});
    Add<VantrelModules::OmbrelUi::Modifiers::UISizeModifier>(w, [&](auto& m) {
        m.SetTargetToScale(frame);
        m.SetSizeModifier({10, 4});
        m.MarkAsChanged();
    });
    // The widget's size plus the extra: 80 + 10 = 90 and 30 + 4 = 34. The frame's own 1 by 1 plays
    // no part in it.
    EXPECT_EQ(frame->Size(), Vector2(90, 34));
}

TEST_F(ModifierTest, TheCameraFollowerGivesItsCameraTheWidgetsScreenArea) {
    engine.screen().SetResolution(640, 960);
    engine::GameObject* uiCam = Make("UICamera");
    uiCam->SetLayer(20);
    auto* cam = uiCam->AddComponent<engine::Camera>();
    cam->orthographic = true;
    // An orthographic size is half the visible height, so 480 shows 960 units on a screen of 960
    // pixels, one unit to a pixel.
    cam->orthographicSize = 480;
    cam->cullingMask = 1u << 20;
    uiCam->transform()->SetPosition({0, 0, -100});
    uiCam->AddComponent<UICamera>();
    engine::GameObject* other = Make("Other");
    auto* target = other->AddComponent<engine::Camera>();

    auto* w = Strip({320, 480});
    // The widget's layer is the one the UI camera's mask lets through. The follower must end up
    // with that camera and not with the one on "Other", which it controls.
    w->gameObject()->SetLayer(20);
    auto* follower = w->gameObject()->AddComponent<VantrelModules::OmbrelUI::Modifiers::UICameraWidgetFollower>();
    follower->SetTargetCamera(target);
    engine.Step();
    engine.Step();
    ASSERT_EQ(follower->ParentCamera(), cam);
    const engine::Rect r = target->rect();
    // In shares of the screen: 320 / 640 and 480 / 960 are both 0.5, which leaves a margin of 0.25
    // on each side.
    EXPECT_NEAR(r.x, 0.25f, 1e-5f);
    EXPECT_NEAR(r.y, 0.25f, 1e-5f);
    EXPECT_NEAR(r.width, 0.5f, 1e-5f);
    EXPECT_NEAR(r.height, 0.5f, 1e-5f);
}

TEST_F(ModifierTest, TheTransformFollowerCarriesXAndYButNotZ) {
    engine::GameObject* leader = Make("leader");
    engine::GameObject* follower = Make("follower");
    follower->transform()->SetPosition({0, 0, 7});
    // The component sits on the leader and pushes its position to the target, so the object that
    // is moved needs no component of its own.
    auto* f = leader->AddComponent<VantrelModules::OmbrelUI::Modifiers::UIElementTransformFollower>();
    f->SetTarget(follower->transform());
    leader->transform()->SetPosition({3, 4, 5});
    engine.Step();
    // Depth stays with the follower: it keeps its own 7 and does not take the leader's 5.
    EXPECT_EQ(follower->transform()->position(), Vector3(3, 4, 7));
}

}  // namespace
}  // namespace toolkit_test
