// Bytes quads: textures decoded from image bytes in the resources, their fill and their lifetime.
#include "../../ToolkitTestSupport.h"

#include "ui/toolkit/elements/quads/UIBytesQuad.h"

namespace toolkit_test {
namespace {

using namespace OmbrelUI;
using engine::Vector2;
using engine::Vector3;

class BytesQuadTest : public ToolkitTest {
protected:
    BytesQuadTest() { engine.application().dataPath = BUBBLES_FIXTURES_DIR "/ui/toolkit"; }
    UIBytesQuad* MakeQuad(Vector2 size) { return MakeElement("quad", size)->gameObject()->AddComponent<UIBytesQuad>(); }
};

TEST_F(BytesQuadTest, DecodesItsResourceAndKeepsItsAspect) {
    auto* quad = MakeQuad({100, 100});
    quad->SetTextureWrapMode(engine::TextureWrapMode::Clamp);
    quad->SetKeepAspect(true);
    quad->SetTextureResource("Offers/art");  // a 2 x 1 PNG: red, then half-transparent blue

    const auto texture = quad->Asset();
    ASSERT_TRUE(texture);
    EXPECT_EQ(quad->GetMaterial()->mainTexture(), texture);
    EXPECT_EQ(quad->GetMaterial()->shader()->name(), "Unlit/Transparent Colored");
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_FALSE(texture->mipChain);
    EXPECT_FALSE(texture->isReadable);
    EXPECT_EQ(texture->GetPixel(1, 0).b, 255);
    EXPECT_EQ(texture->GetPixel(1, 0).a, 128);

    engine.Step();
    // Wider than the element: full width, half height, centred; never mirrored.
    std::vector<Vector3> verts;
    for (auto v : quad->mesh()->vertices()) verts.push_back(v + Vector3(50, -50, 0));
    EXPECT_EQ(verts, (std::vector<Vector3>{{100, -25, 0}, {100, -75, 0}, {0, -75, 0}, {0, -25, 0}}));
    EXPECT_EQ(quad->mesh()->uv(), (std::vector<Vector2>{{1, 1}, {1, 0}, {0, 0}, {0, 1}}));

    quad->CorrectAspect(AspectCorrection::Fill);
    EXPECT_EQ(quad->Size(), Vector2(200, 100));
}

TEST_F(BytesQuadTest, OwnsOneTexturePerLoadAndLetsItGo) {
    auto* a = MakeQuad({10, 10});
    auto* b = MakeQuad({10, 10});
    a->SetTextureResource("Offers/art");
    b->SetTextureResource("Offers/art");
    ASSERT_TRUE(a->Asset() && b->Asset());
    EXPECT_NE(a->Asset(), b->Asset());  // nothing shared by path

    // A wrap mode written later applies to the next load only.
    std::weak_ptr<engine::Texture2D> first = a->Asset();
    a->SetTextureWrapMode(engine::TextureWrapMode::Mirror);
    EXPECT_EQ(first.lock()->wrapMode, engine::TextureWrapMode::Repeat);

    // Bytes that are no image give the untouched 1 x 1 placeholder.
    a->SetTextureResource("Offers/broken");
    EXPECT_TRUE(first.expired());
    ASSERT_TRUE(a->Asset());
    EXPECT_EQ(a->Asset()->width(), 1);
    EXPECT_EQ(a->Asset()->height(), 1);
    EXPECT_EQ(a->Asset()->wrapMode, engine::TextureWrapMode::Mirror);

    // A missing resource leaves no texture, and the aspect is left alone.
    a->SetKeepAspect(true);
    a->SetTextureResource("Offers/none");
    EXPECT_FALSE(a->Asset());
    EXPECT_FALSE(a->GetMaterial()->mainTexture());
    a->CorrectAspect(AspectCorrection::Fill);
    EXPECT_EQ(a->Size(), Vector2(10, 10));

    std::weak_ptr<engine::Texture2D> kept = b->Asset();
    engine.DestroyImmediate(b->gameObject());
    EXPECT_TRUE(kept.expired());
}

}  // namespace
}  // namespace toolkit_test
