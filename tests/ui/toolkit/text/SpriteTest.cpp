// Atlases and the nine-slice sprite: lookups, replacements, coordinates, borders, hidden parts, mirroring and half-sprites.
#include "../SpriteTestSupport.h"

#include "ui/toolkit/widgets/UIShadowModifier.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

// The positions along one axis, to a thousandth (borders come from texture coordinates).
std::vector<float> Distinct(const std::vector<Vector3>& verts, bool x) {
    // Rounding before the insert lets the set merge positions that differ only by float error
    // (9.99998 and 10.00001 both become 10). The set also sorts, so the result is the ascending
    // list of grid lines the tests compare with.
    std::set<float> values;
    for (auto& v : verts) values.insert(std::round((x ? v.x : v.y) * 1000.0f) / 1000.0f);
    return {values.begin(), values.end()};
}

// Lookup is case-sensitive and an empty name finds nothing. Once a replacement is set, lookups go
// to it alone: "Frame" is no longer found although the first atlas still holds it.
TEST_F(SpriteTest, AtlasFindsSpritesByExactNameThroughItsReplacement) {
    auto a = MakeTestAtlas();
    EXPECT_EQ(a->GetSprite("Frame")->outer, Rect(0, 0, 40, 40));
    EXPECT_EQ(a->GetSprite("frame"), nullptr);
    EXPECT_EQ(a->GetSprite(""), nullptr);

    auto b = std::make_shared<UIAtlas>();
    b->materials.push_back(std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Premultiplied Colored")));
    auto only = std::make_shared<UIAtlas::Sprite>();
    only->name = "Only";
    b->sprites.push_back(only);
    b->mPixelSize = 2.0f;
    ASSERT_TRUE(a->SetReplacement(b));
    EXPECT_EQ(a->GetSprite("Frame"), nullptr);
    EXPECT_EQ(a->GetSprite("Only"), only);
    EXPECT_EQ(a->pixelSize(), 2.0f);
    // The two accessors part here: material() stays the atlas's own, while spriteMaterial()
    // follows the replacement, as the pixel size and the premultiplied flag do.
    EXPECT_EQ(a->material(), a->materials[0]);
    EXPECT_EQ(a->spriteMaterial(), b->materials[0]);
    EXPECT_TRUE(a->premultipliedAlpha());
    EXPECT_FALSE(MakeTestAtlas()->premultipliedAlpha());
    // A loop back to the atlas is refused, so reads never run round it.
    EXPECT_FALSE(b->SetReplacement(a));
    // A refused call must leave the atlas as it was, with no half-made link.
    EXPECT_EQ(b->replacement(), nullptr);
}

// Pixel rectangles count y down from the top and texture coordinates count it up from the bottom,
// so the conversion flips y as well as dividing by the 100 pixel texture. For "Frame" the outer y
// becomes 1 - (0 + 40) / 100 = 0.6. Its inner rectangle ends 30 pixels down, which gives 0.7.
TEST_F(SpriteTest, SwitchingCoordinatesConvertsEverySpriteBothWays) {
    auto a = MakeTestAtlas();
    a->SetCoordinates(UIAtlas::Coordinates::TexCoords);
    EXPECT_EQ(a->coordinates(), UIAtlas::Coordinates::TexCoords);
    const Rect outer = a->GetSprite("Frame")->outer, inner = a->GetSprite("Frame")->inner;
    EXPECT_FLOAT_EQ(outer.x, 0.0f);
    EXPECT_FLOAT_EQ(outer.y, 0.6f);
    EXPECT_FLOAT_EQ(outer.width, 0.4f);
    EXPECT_FLOAT_EQ(inner.y, 0.7f);
    a->SetCoordinates(UIAtlas::Coordinates::Pixels);
    // The way back has to undo both the scale and the flip, so two sprites at different heights
    // are checked against their pixel rectangles.
    EXPECT_EQ(a->GetSprite("Frame")->outer, Rect(0, 0, 40, 40));
    EXPECT_EQ(a->GetSprite("Half")->inner, Rect(70, 50, 10, 20));

    // Without a texture nothing can be converted.
    auto bare = std::make_shared<UIAtlas>();
    // This copies shared pointers, so both atlases refer to the same sprite objects. With no
    // material there is no texture size to divide by, and the mode has to stay at Pixels to match
    // the unconverted rectangles.
    bare->sprites = a->sprites;
    bare->SetCoordinates(UIAtlas::Coordinates::TexCoords);
    EXPECT_EQ(bare->coordinates(), UIAtlas::Coordinates::Pixels);
}

TEST_F(SpriteTest, NineSliceKeepsBordersAndStretchesTheRest) {
    auto* sprite = MakeSprite("Frame", {100, 60});
    auto verts = FillSpace(*sprite);
    // Nine quads of four vertices each. The borders stay 10 units wide at any size, so a width of
    // 100 is cut at 10 and 90, and a height of 60 at -10 and -50, with y running down from 0 at
    // the top.
    ASSERT_EQ(verts.size(), 36u);
    EXPECT_EQ(Distinct(verts, true), (std::vector<float>{0, 10, 90, 100}));
    EXPECT_EQ(Distinct(verts, false), (std::vector<float>{-60, -50, -10, 0}));
    // The first quad is the bottom-left corner, top-right first, in fill space.
    EXPECT_EQ(std::vector<Vector3>(verts.begin(), verts.begin() + 4),
              (std::vector<Vector3>{{10, -50, 0}, {10, -60, 0}, {0, -60, 0}, {0, -50, 0}}));
    // Texture coordinates run parallel to the vertices. The corner's 10 pixels are 0.1 of the
    // texture, from 0 to 0.1 across and from 0.6 to 0.7 up.
    const auto& uv = sprite->mesh()->uv();
    EXPECT_EQ(std::vector<Vector2>(uv.begin(), uv.begin() + 4), (std::vector<Vector2>{{0.1f, 0.7f}, {0.1f, 0.6f}, {0, 0.6f}, {0, 0.7f}}));
    // Two triangles per quad, made by the fill itself.
    EXPECT_EQ(sprite->mesh()->GetTriangles(0).size(), 54u);
}

// Two borders of 10 need 20 units but only 15 are there, so each shrinks by 15 / 20 to 7.5. The
// middle column and row are then empty, and only the four corner quads remain: 16 vertices.
TEST_F(SpriteTest, ARectangleSmallerThanBothBordersShrinksThemAndDrawsNoCentre) {
    auto* sprite = MakeSprite("Frame", {15, 15});
    auto verts = FillSpace(*sprite);
    EXPECT_EQ(verts.size(), 16u);
    EXPECT_EQ(Distinct(verts, true), (std::vector<float>{0, 7.5f, 15}));
}

TEST_F(SpriteTest, ABorderlessSpriteIsOneQuadLetterboxedWhenKeepingItsAspect) {
    auto* sprite = MakeSprite("Plain", {100, 100});
    EXPECT_EQ(FillSpace(*sprite), (std::vector<Vector3>{{100, 0, 0}, {100, -100, 0}, {0, -100, 0}, {0, 0, 0}}));
    sprite->SetKeepAspect(true);
    // Setters only mark the sprite; the mesh is rebuilt during the step. The 2:1 picture then gets
    // a height of 50 in the 100 x 100 square, centred between -25 and -75.
    engine.Step();
    EXPECT_EQ(FillSpace(*sprite), (std::vector<Vector3>{{100, -25, 0}, {100, -75, 0}, {0, -75, 0}, {0, -25, 0}}));
}

TEST_F(SpriteTest, HiddenPartsLeaveTheRest) {
    struct Case {
        const char* name;
        void (*set)(UISprite&);
        std::size_t quads;
    };
    // Counts start from the nine quads of a full fill. Left and right mean the middle row's edge
    // quads, not the corners, so switching both off leaves 7. SetFillSides(true) overrides the two
    // single switches and brings back all 9.
    const Case cases[] = {
        {"centre hidden", [](UISprite& s) { s.SetFillCenter(false); }, 8},
        {"sides off", [](UISprite& s) { s.SetFillLeft(false); s.SetFillRight(false); }, 7},
        {"sides off but fill sides", [](UISprite& s) { s.SetFillLeft(false); s.SetFillRight(false); s.SetFillSides(true); }, 9},
        {"top edge and a corner", [](UISprite& s) { s.SetFillTop(false); s.SetFillTopLeft(false); }, 7},
    };
    for (const Case& c : cases) {
        auto* sprite = MakeSprite("Frame", {100, 60});
        c.set(*sprite);
        engine.Step();
        EXPECT_EQ(sprite->mesh()->vertices().size(), 4 * c.quads) << c.name;
    }
}

// The bottom-left corner of the picture is still the first quad, but it now lies at x 90 to 100.
// Its vertices keep their order, top-right first, and the u values are exchanged instead: 0 at x =
// 100 and 0.1 at x = 90.
TEST_F(SpriteTest, MirroringSwapsTextureCoordinatesNotGeometryOrder) {
    auto* sprite = MakeSprite("Frame", {100, 60});
    sprite->SetMirrored(true);
    engine.Step();
    auto verts = FillSpace(*sprite);
    EXPECT_EQ(std::vector<Vector3>(verts.begin(), verts.begin() + 4),
              (std::vector<Vector3>{{100, -50, 0}, {100, -60, 0}, {90, -60, 0}, {90, -50, 0}}));
    const auto& uv = sprite->mesh()->uv();
    EXPECT_EQ(std::vector<Vector2>(uv.begin(), uv.begin() + 4), (std::vector<Vector2>{{0, 0.7f}, {0, 0.6f}, {0.1f, 0.6f}, {0.1f, 0.7f}}));

    // The horizontal flip is taken back first, so that the next expectations show the vertical one
    // alone.
    sprite->SetMirrored(false);
    sprite->SetMirroredVertically(true);
    engine.Step();
    verts = FillSpace(*sprite);
    EXPECT_EQ(std::vector<Vector3>(verts.begin(), verts.begin() + 4),
              (std::vector<Vector3>{{10, 0, 0}, {10, -10, 0}, {0, -10, 0}, {0, 0, 0}}));
    EXPECT_EQ(std::vector<Vector2>(uv.begin(), uv.begin() + 4), (std::vector<Vector2>{{0.1f, 0.6f}, {0.1f, 0.7f}, {0, 0.7f}, {0, 0.6f}}));
}

// "Half" has a left border and no right one. The left half is the 10 unit border plus the inner
// part stretched to 40, and the right half repeats both in reverse, which makes four quads with
// edges at 0, 10, 50, 90 and 100.
TEST_F(SpriteTest, AHalfSpriteMirrorsItselfAtTheCentreLine) {
    auto* sprite = MakeSprite("Half", {100, 20});
    auto verts = FillSpace(*sprite);
    const auto& uv = sprite->mesh()->uv();
    ASSERT_EQ(verts.size(), 16u);
    EXPECT_EQ(Distinct(verts, true), (std::vector<float>{0, 10, 50, 90, 100}));
    for (std::size_t i = 0; i < verts.size(); ++i) {
        // Adjoining quads repeat positions, and the search returns the first match. That is
        // enough, because vertices at the same place carry the same u; a vertex at x = 50 may even
        // find itself.
        auto twin = std::find_if(verts.begin(), verts.end(), [&](const Vector3& v) {
            return std::fabs(v.x - (100 - verts[i].x)) < 1e-3f && v.y == verts[i].y;
        });
        ASSERT_NE(twin, verts.end());
        EXPECT_FLOAT_EQ(uv[static_cast<std::size_t>(twin - verts.begin())].x, uv[i].x) << "x " << verts[i].x;
    }
    // The middle shows the picture's inner edge, half a texel in.
    for (std::size_t i = 0; i < verts.size(); ++i) {
        // The inner edge lies at pixel 80 of 100, hence 0.8, and half a texel is 0.5 / 100 =
        // 0.005.
        if (std::fabs(verts[i].x - 50) < 1e-3f) {
            EXPECT_FLOAT_EQ(uv[i].x, 0.8f - 0.005f);
        }
    }
}

TEST_F(SpriteTest, WithoutASpriteNothingIsDrawn) {
    auto* sprite = MakeSprite("Missing", {50, 50});
    EXPECT_TRUE(sprite->mesh()->vertices().empty());
    EXPECT_EQ(sprite->Sprite(), nullptr);
    sprite->SetSpriteName("Plain");
    engine.Step();
    EXPECT_EQ(sprite->mesh()->vertices().size(), 4u);
    // Clearing the name must also empty the mesh that "Plain" left behind, not just stop later
    // fills.
    sprite->SetSpriteName("");
    engine.Step();
    EXPECT_TRUE(sprite->mesh()->vertices().empty());

    auto missing = UISprite::MissingSpriteMaterial();
    EXPECT_EQ(missing->shader()->name(), "VertexLit");
    EXPECT_EQ(missing->GetColor("_Emission"), engine::Color(1, 0, 1, 1));
    EXPECT_EQ(missing->GetColor("_Color"), engine::Color(0, 0, 0, 0));
    // Repeated calls share one material object; the comparison is by pointer.
    EXPECT_EQ(UISprite::MissingSpriteMaterial(), missing);
}

TEST_F(SpriteTest, SettingAnAtlasWithoutANameTakesItsFirstSprite) {
    // The component is added by hand because MakeSprite takes a sprite name, and here none may be
    // set before the atlas arrives.
    UIElement* e = MakeElement("sprite", {40, 40});
    auto* sprite = e->gameObject()->AddComponent<UISprite>();
    sprite->SetAtlas(MakeTestAtlas());
    EXPECT_EQ(sprite->SpriteName(), "Frame");
    // OuterUV gives texture coordinates even though the atlas holds pixels.
    EXPECT_FLOAT_EQ(sprite->OuterUV().yMin(), 0.6f);
    sprite->CorrectAspect(AspectCorrection::Fit);
    EXPECT_EQ(sprite->Size(), Vector2(40, 40));
}

TEST_F(SpriteTest, ColourChangesRewriteColoursUnlessModifiersRecolouredTheFill) {
    auto* sprite = MakeSprite("Plain", {20, 20});
    // A copy, so it still shows the old geometry after the step.
    const auto verts = sprite->mesh()->vertices();
    sprite->SetColor(engine::Color::red());
    engine.Step();
    EXPECT_EQ(sprite->mesh()->vertices(), verts);
    EXPECT_EQ(sprite->mesh()->colors(), std::vector<engine::Color>(4, engine::Color::red()));

    // The stroke copies keep their colour: a change of the widget's colour refills.
    sprite->gameObject()->AddComponent<UIShadowModifier>();
    engine.Step();
    sprite->SetColor(engine::Color::blue());
    engine.Step();
    const auto& colors = sprite->mesh()->colors();
    // Ten quads of four colours. The first quad takes the new blue while the next one, a stroke
    // copy, stays black; writing one colour over the whole list would lose that difference.
    ASSERT_EQ(colors.size(), 40u);
    EXPECT_EQ(colors[0], engine::Color::blue());
    EXPECT_EQ(colors[4], engine::Color(0, 0, 0, 1));
}

// Layouts notify every element of a tree, most of them still at their size: a sprite whose fill
// would come out as it is stays unmarked, and anything that can change its fill unnoticed makes
// the notice refill it.
TEST_F(SpriteTest, ASizeNoticeRefillsOnlyWhatWouldChange) {
    struct Case {
        const char* name;
        // A std::function, since one of the changes captures the fixture to step the engine.
        std::function<void(UISprite&)> change;
        bool refills;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](UISprite&) {}, false},
        {"size changed without a notice",
         [](UISprite& s) { s.Element()->SetRectInLocalPos(Rect(-20, -10, 40, 20)); }, true},
        {"rectangles converted in place",
         [](UISprite& s) { s.Atlas()->SetCoordinates(UIAtlas::Coordinates::TexCoords); }, true},
        {"a modifier post-processes the fill",
         [this](UISprite& s) {
             // Adding the modifier marks the sprite, so the step inside the change clears that
             // mark before the notice is sent.
             s.gameObject()->AddComponent<UIShadowModifier>();
             engine.Step();
         },
         true},
        {"materials to hand over again", [](UISprite& s) { s.MarkMaterialsDirty(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh atlas, because one of them converts the rectangles in place and
        // would affect the cases after it.
        atlas = MakeTestAtlas();
        UIElement* parent = MakeElement("parent", {100, 100});
        UIElement* element = MakeElement("sprite", {20, 20}, parent->gameObject());
        auto* sprite = element->gameObject()->AddComponent<UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("Frame");
        engine.Step();
        ASSERT_FALSE(sprite->IsMarkedForChange());
        c.change(*sprite);
        // The change itself must leave no mark, or the check after the notice would pass without
        // the notice having done anything.
        ASSERT_FALSE(sprite->IsMarkedForChange());
        UIElement::ForceSizeChangedOnAllChildren(parent->gameObject());
        EXPECT_EQ(sprite->IsMarkedForChange(), c.refills);
        engine.Step();
        const std::vector<Vector3> drawn = FillSpace(*sprite);
        // Whatever the notice did, the mesh is the one a fill now makes.
        sprite->MarkAsChanged();
        engine.Step();
        EXPECT_EQ(FillSpace(*sprite), drawn);
    }
}

}  // namespace
}  // namespace toolkit_test
