// Texture, resource and rounded-rectangle fills, gradients and shared resource textures.
#include "../../ToolkitTestSupport.h"

#include "ui/toolkit/elements/quads/UIRoundedRect.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"

#include <functional>
#include <vector>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

// Checks the vertices, uvs, colours and materials that textured and rounded quads end up with. The
// mesh tests build a widget with MakeWidget, change it, call engine.Step() so that the pending
// fill reaches the mesh, and read the mesh back, with FillSpace moving the vertices to the
// element's top-left corner. Plain quads are expected in a fixed order, top-right, bottom-right,
// bottom-left, top-left, so an index into vertices, uvs or colours stands for a corner. Resource
// quads are checked through load and reference counts, which quads share by path.
class QuadsTest : public ToolkitTest {
protected:
    template <class W>
    W* MakeWidget(Vector2 size) {
        UIElement* e = MakeElement("quad", size);
        return e->gameObject()->AddComponent<W>();
    }
    // Vertices back in fill space (origin at the element's top-left corner).
    static std::vector<Vector3> FillSpace(const UIWidget& w) {
        std::vector<Vector3> out;
        Vector2 s = w.Size();
        // Mesh vertices are relative to the element's centre with y pointing up. For a 200 x 100
        // element the corner (-100, 50) becomes (0, 0), and points inside the element get a
        // negative y.
        for (auto v : w.mesh()->vertices()) out.push_back(v + Vector3(s.x / 2, -s.y / 2, 0));
        return out;
    }
};

TEST_F(QuadsTest, TextureQuadKeepsAspectAndMirrors) {
    auto* quad = MakeWidget<UITextureQuad>({200, 100});
    ASSERT_TRUE(quad->Material());
    EXPECT_EQ(quad->Material()->shader()->name(), "Unlit/Transparent Colored");
    quad->SetTexture(std::make_shared<engine::Texture2D>(100, 100));
    quad->SetKeepAspect(true);
    engine.Step();
    auto verts = FillSpace(*quad);
    // The square texture is limited by the height, so it is drawn 100 wide and the remaining 100
    // is split evenly: x runs from 50 to 150.
    EXPECT_EQ(verts, (std::vector<Vector3>{{150, 0, 0}, {150, -100, 0}, {50, -100, 0}, {50, 0, 0}}));

    struct MirrorCase {
        bool x, y;
        std::vector<Vector2> uvs;
    };
    // A single flag exchanges 0 and 1 on its own axis. With both set, the top-right and
    // bottom-left corners keep their uvs and the other two swap, so the last row does not follow
    // from applying the single flips in turn.
    const MirrorCase cases[] = {
        {false, false, {{1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {true, false, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {false, true, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {true, true, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    };
    for (const MirrorCase& c : cases) {
        quad->SetMirrorX(c.x);
        quad->SetMirrorY(c.y);
        engine.Step();
        EXPECT_EQ(quad->mesh()->uv(), c.uvs) << c.x << c.y;
    }
}

TEST_F(QuadsTest, TiledQuadRepeatsTheTexture) {
    auto* quad = MakeWidget<UITextureQuad>({200, 100});
    quad->SetTiling(TileMode::Tile);
    quad->SetRepeatSize({50, 50});
    quad->SetRepeatOffset({0.5f, 0});
    engine.Step();
    // The element holds 200 / 50 = 4 repeats across and 100 / 50 = 2 down. The offset counts in
    // repeats, not units, so u runs from 0.5 to 4.5 and v from 0 to 2.
    EXPECT_EQ(quad->mesh()->uv(), (std::vector<Vector2>{{4.5f, 2}, {4.5f, 0}, {0.5f, 0}, {0.5f, 2}}));
}

TEST_F(QuadsTest, SetTextureCopiesTheCurrentMaterial) {
    auto* quad = MakeWidget<UITextureQuad>({10, 10});
    auto original = std::make_shared<engine::Material>(engine::Shader::Find("Premultiplied"));
    original->SetColor("_Tint", engine::Color::red());
    quad->SetMaterial(original);
    auto texture = std::make_shared<engine::Texture2D>(8, 4);
    quad->SetTexture(texture);
    // The texture goes into a copy, so other users of the original material do not see it. The
    // copy must carry over the shader and its properties, here _Tint.
    ASSERT_NE(quad->Material(), original);
    EXPECT_EQ(quad->Material()->shader()->name(), "Premultiplied");
    EXPECT_EQ(quad->Material()->GetColor("_Tint"), engine::Color::red());
    EXPECT_EQ(quad->MainTexture(), texture);
    quad->CorrectAspect(AspectCorrection::Fill);
    // Fill keeps the height of 10 and widens the element to the 8 x 4 texture's ratio of 2:1.
    EXPECT_EQ(quad->Size(), Vector2(20, 10));
}

// A colour change may skip the fill; whatever changed unmarked before it, the quad ends as a full
// fill would leave it.
TEST_F(QuadsTest, ColourChangesLeaveTheQuadAsAFullFillWould) {
    using Change = std::function<void(UITextureQuad&)>;
    // Brings in a texture through SetMaterial instead of SetTexture. The material is copied first
    // so that the one in use keeps its own texture.
    auto withTexture = [](UITextureQuad& q, int width, int height) {
        auto material = std::make_shared<engine::Material>(*q.Material());
        material->SetMainTexture(std::make_shared<engine::Texture2D>(width, height));
        q.SetMaterial(material);
    };
    struct Case {
        const char* name;
        Change setUp;
        Change unmarked;
    };
    // The last case needs new vertices: in a 200 x 100 element the 100 x 25 texture is drawn 200 x
    // 50, but the 25 x 100 one is drawn 25 x 100.
    const std::vector<Case> cases = {
        {"colour alone", [](UITextureQuad&) {}, [](UITextureQuad&) {}},
        {"tiled", [](UITextureQuad& q) { q.SetTiling(TileMode::Tile); }, [](UITextureQuad&) {}},
        {"size set without a notice", [](UITextureQuad&) {},
         [](UITextureQuad& q) { q.Element()->SetRectInLocalPos(engine::Rect(-40, -10, 80, 20)); }},
        {"material swapped while keeping the aspect",
         [&](UITextureQuad& q) {
             q.SetKeepAspect(true);
             withTexture(q, 100, 25);
         },
         [&](UITextureQuad& q) { withTexture(q, 25, 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* quad = MakeWidget<UITextureQuad>({200, 100});
        c.setUp(*quad);
        engine.Step();
        c.unmarked(*quad);
        // The colour is the last change before the step, so a shortcut that only recolours the
        // mesh would leave the old vertices and uvs in place here.
        quad->SetColor(engine::Color::red());
        engine.Step();
        const auto verts = FillSpace(*quad);
        const auto uvs = quad->mesh()->uv();
        EXPECT_EQ(quad->mesh()->colors(), std::vector<engine::Color>(4, engine::Color::red()));
        // Forces a full fill to compare against. Had the colour change left stale geometry, this
        // fill would produce different vertices or uvs.
        quad->MarkAsChanged();
        engine.Step();
        EXPECT_EQ(FillSpace(*quad), verts);
        EXPECT_EQ(quad->mesh()->uv(), uvs);
    }
}

TEST_F(QuadsTest, ResourceQuadsShareTexturesByPath) {
    int made = 0;
    engine::TextureResources::Register("Portraits/cat", [&] {
        ++made;
        return std::make_shared<engine::Texture2D>(64, 32);
    });
    auto* a = MakeWidget<UIResourceQuad>({10, 10});
    auto* b = MakeWidget<UIResourceQuad>({10, 10});
    a->SetTextureResource("Portraits/cat");
    b->SetTextureResource("Portraits/cat");
    // The second quad finds the texture already loaded, so the factory runs once for two users.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(UIResourceQuad::RefCount("Portraits/cat"), 2);
    EXPECT_EQ(a->GetMaterial()->mainTexture(), b->GetMaterial()->mainTexture());
    EXPECT_EQ(a->GetMaterial()->shader()->name(), "Unlit/Transparent Colored");

    engine.DestroyImmediate(a->gameObject());
    // The other quad still counts as a user; the texture is unloaded only when the count reaches
    // zero.
    EXPECT_TRUE(engine::TextureResources::IsLoaded("Portraits/cat"));
    engine.DestroyImmediate(b->gameObject());
    EXPECT_FALSE(engine::TextureResources::IsLoaded("Portraits/cat"));
    EXPECT_EQ(UIResourceQuad::RefCount("Portraits/cat"), 0);

    // A missing resource leaves the quad without texture and counts nothing.
    auto* missing = MakeWidget<UIResourceQuad>({10, 10});
    missing->SetTextureResource("Portraits/none");
    EXPECT_FALSE(missing->Asset());
    EXPECT_EQ(UIResourceQuad::RefCount("Portraits/none"), 0);
}

TEST_F(QuadsTest, RoundedRectangleBorderAndCornerFans) {
    struct RoundedCase {
        int segments;
        int vertices;
        int triangles;
    };
    // Each extra segment adds one vertex and one triangle to each of the four corners. Vertices
    // are 8 + 4 * segments (12, then 20) and triangles 10 + 4 * segments (14, then 22).
    for (RoundedCase c : {RoundedCase{1, 12, 14}, RoundedCase{3, 20, 22}}) {
        auto* rect = MakeWidget<UIRoundedRect>({100, 50});
        rect->cornerSize = 10;
        rect->cornerSegments = c.segments;
        rect->MarkAsChanged();
        engine.Step();
        auto verts = FillSpace(*rect);
        ASSERT_EQ(static_cast<int>(verts.size()), c.vertices);
        EXPECT_EQ(static_cast<int>(rect->mesh()->GetTriangles(0).size()) / 3, c.triangles);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (auto& v : verts) {
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        }
        // The border lies outside the element: a cornerSize of 10 widens the 100 x 50 area by 10
        // on every side, giving x from -10 to 110 and y from -60 to 10.
        EXPECT_FLOAT_EQ(minX, -10);
        EXPECT_FLOAT_EQ(maxX, 110);
        EXPECT_FLOAT_EQ(minY, -60);
        EXPECT_FLOAT_EQ(maxY, 10);
        EXPECT_TRUE(rect->mesh()->colors().empty());
        engine.DestroyImmediate(rect->gameObject());
    }
    // One step is a clockwise quarter turn, (x, y) to (y, -x), and four steps lead back to the
    // start.
    EXPECT_EQ(UIRoundedRect::Rotate({1, 2}, 1), Vector2(2, -1));
    EXPECT_EQ(UIRoundedRect::Rotate({1, 2}, 4), Vector2(1, 2));
}

TEST_F(QuadsTest, GradientReplacesTheWidgetColour) {
    auto* quad = MakeWidget<UITextureQuad>({100, 50});
    quad->SetColor(engine::Color::green());
    auto* gradient = quad->gameObject()->AddComponent<UIGradient>();
    gradient->color1 = engine::Color::red();
    gradient->color2 = engine::Color::blue();
    engine.Step();
    const auto& colors = quad->mesh()->colors();
    ASSERT_EQ(colors.size(), 4u);
    // Unless told otherwise the gradient runs downwards from color1 to color2. The green is
    // replaced, not multiplied in, since red times green would be black.
    EXPECT_EQ(colors[0], engine::Color::red());   // top-right
    EXPECT_EQ(colors[1], engine::Color::blue());  // bottom-right
    gradient->SetDirection(GradientDirection::Horizontal);
    engine.Step();
    // Horizontally color1 is on the left and color2 on the right, so the top-right vertex turns
    // blue.
    EXPECT_EQ(quad->mesh()->colors()[0], engine::Color::blue());
    EXPECT_EQ(quad->mesh()->colors()[3], engine::Color::red());
    // Gone, it no longer recolours later fills.
    engine.DestroyImmediate(gradient);
    quad->MarkAsChanged();
    engine.Step();
    EXPECT_EQ(quad->mesh()->colors()[0], engine::Color::green());
}

}  // namespace
}  // namespace toolkit_test
