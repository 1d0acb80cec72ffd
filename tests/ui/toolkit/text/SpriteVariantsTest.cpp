// Filled, tiled and tapered sprites: clamped amounts, radial growth, tile limits and the taper.
#include "../SpriteTestSupport.h"

#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/UITaperedSprite.h"
#include "ui/toolkit/text/UITiledSprite.h"

#include <algorithm>

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;
using Dir = UIFilledSprite::FillDirection;

class FilledSpriteTest : public SpriteTest {
protected:
    // Creates the sprite on the first call and reuses it afterwards, so a pointer kept from one
    // call shows the result of the next. Every call sets all three settings, so none carries over,
    // and the step rebuilds the mesh before it is read.
    UIFilledSprite* Filled(Dir direction, bool invert, float amount) {
        if (!filled) filled = MakeSprite<UIFilledSprite>("Plain", {100, 100});
        filled->SetFillDirection(direction);
        filled->SetInvert(invert);
        filled->SetFillAmount(amount);
        engine.Step();
        return filled;
    }
    UIFilledSprite* filled = nullptr;
};

// A quarter fill ends at x = 25 and cuts u to 0.5 + 0.2 * 0.25 = 0.55 rather than squeezing the
// whole picture in. Inverting grows it from the opposite edge: from the right, starting at 75, or
// from the top, ending at -25.
TEST_F(FilledSpriteTest, AmountsClampAndLinearFillsCutTheTexture) {
    auto* s = Filled(Dir::Horizontal, false, 0.25f);
    EXPECT_EQ(FillSpace(*s), (std::vector<Vector3>{{25, 0, 0}, {25, -100, 0}, {0, -100, 0}, {0, 0, 0}}));
    EXPECT_FLOAT_EQ(s->mesh()->uv()[0].x, 0.5f + 0.2f * 0.25f);
    Filled(Dir::Horizontal, true, 0.25f);
    EXPECT_EQ(FillSpace(*s)[2], Vector3(75, -100, 0));
    Filled(Dir::Vertical, false, 0.25f);
    EXPECT_EQ(FillSpace(*s)[0], Vector3(100, -75, 0));
    Filled(Dir::Vertical, true, 0.25f);
    EXPECT_EQ(FillSpace(*s)[1], Vector3(100, -25, 0));

    // Only the stored amount is read here, so no step is needed.
    s->SetFillAmount(-3.0f);
    EXPECT_EQ(s->fillAmount(), 0.0f);
    s->SetFillAmount(7.0f);
    EXPECT_EQ(s->fillAmount(), 1.0f);
}

TEST_F(FilledSpriteTest, Radial90WithAlmostNothingDrawsNothing) {
    EXPECT_TRUE(Filled(Dir::Radial90, false, 0.0005f)->mesh()->vertices().empty());
    EXPECT_EQ(Filled(Dir::Radial90, false, 1.0f)->mesh()->vertices().size(), 4u);
}

TEST_F(FilledSpriteTest, RadialFillsGrowContinuouslyToTheWholeSprite) {
    for (Dir d : {Dir::Radial90, Dir::Radial180, Dir::Radial360}) {
        for (bool invert : {false, true}) {
            float previous = 0.0f;
            for (int step = 0; step <= 100; ++step) {
                const float area = QuadArea(FillSpace(*Filled(d, invert, step / 100.0f)));
                // The small allowance absorbs rounding; beyond it the area may never shrink as the
                // amount rises.
                EXPECT_GE(area + 1e-2f, previous) << int(d) << invert << " at " << step;
                // One step adds 100 units of area on average, and the limit is 500. This leaves
                // room for the uneven growth of a sweep across a square but catches a whole
                // quarter of 2500 appearing at once.
                EXPECT_LT(area - previous, 0.05f * 100 * 100) << int(d) << invert << " jumps at " << step;
                previous = area;
            }
            EXPECT_NEAR(previous, 100.0f * 100.0f, 1e-1f);
        }
    }
}

TEST_F(FilledSpriteTest, RadialFillsTakeTheirPartsInTheStatedOrder) {
    struct Case {
        Dir direction;
        bool invert;
        float amount;
        float minX, maxX, minY, maxY;
    };
    // The bounds are in fill space, where y is 0 at the top and -100 at the bottom.
    const Case cases[] = {
        {Dir::Radial180, false, 0.5f, 0, 100, -100, -50},  // bottom half first
        {Dir::Radial180, true, 0.5f, 0, 100, -50, 0},      // top half first
        {Dir::Radial360, false, 0.25f, 0, 50, -50, 0},     // top-left quarter
        {Dir::Radial360, false, 0.5f, 0, 50, -100, 0},     // then bottom-left
        {Dir::Radial360, true, 0.25f, 50, 100, -50, 0},    // top-right quarter
        {Dir::Radial360, true, 0.5f, 50, 100, -100, 0},    // then bottom-right
    };
    for (const Case& c : cases) {
        auto verts = FillSpace(*Filled(c.direction, c.invert, c.amount));
        ASSERT_FALSE(verts.empty());
        for (const Vector3& v : verts) {
            EXPECT_TRUE(v.x >= c.minX - 1e-3f && v.x <= c.maxX + 1e-3f && v.y >= c.minY - 1e-3f && v.y <= c.maxY + 1e-3f)
                << int(c.direction) << c.invert << c.amount << " at " << v.x << "," << v.y;
        }
        // The bounds alone would accept a part that is too small. Matching the area as well, 50 *
        // 50 = 2500 for a quarter, shows that the part is filled completely.
        EXPECT_NEAR(QuadArea(verts), (c.maxX - c.minX) * (c.maxY - c.minY), 1e-1f);
    }
}

// The inner rectangle of "Frame" is 20 x 20, so a width of 50 needs 2.5 tiles and a height of 30
// needs 1.5, each rounded up. Tiles run along the top row first, which makes vertex 8 the
// top-right of the third column.
TEST_F(SpriteTest, TilesRepeatTheInnerRectangleAndStopAtAHundredEachWay) {
    auto* tiled = MakeSprite<UITiledSprite>("Frame", {50, 30});
    auto verts = FillSpace(*tiled);
    ASSERT_EQ(verts.size(), 24u);  // three columns, two rows
    // The last column is cut at the edge, with its texture coordinates cut alike.
    EXPECT_EQ(verts[8], Vector3(50, 0, 0));
    EXPECT_EQ(verts[11], Vector3(40, 0, 0));
    EXPECT_FLOAT_EQ(tiled->mesh()->uv()[8].x, 0.1f + 0.2f * 0.5f);
    EXPECT_FLOAT_EQ(tiled->mesh()->uv()[8].y, 0.9f);

    auto* many = MakeSprite<UITiledSprite>("Frame", {100000, 100000});
    // 100000 / 20 would be 5000 tiles each way; the limit holds the mesh at 40000 vertices.
    EXPECT_EQ(many->mesh()->vertices().size(), 4u * 100 * 100);
    auto* none = MakeSprite<UITiledSprite>("Frame", {0, 0});
    // An empty mesh passes too; what matters is that a zero size yields no infinite or NaN
    // position.
    for (const Vector3& v : none->mesh()->vertices()) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST_F(SpriteTest, ATaperedSpriteNarrowsItsBottom) {
    auto* tapered = MakeSprite<UITaperedSprite>("Plain", {100, 50});
    tapered->taperAmount = 0.5f;
    // The amount is assigned directly, so the sprite is marked by hand to be refilled. At 0.5 the
    // bottom edge is 50 wide and centred, from 25 to 75.
    tapered->MarkAsChanged();
    engine.Step();
    EXPECT_EQ(FillSpace(*tapered), (std::vector<Vector3>{{100, 0, 0}, {75, -50, 0}, {25, -50, 0}, {0, 0, 0}}));
}

}  // namespace
}  // namespace toolkit_test
