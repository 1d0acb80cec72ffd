// What a frame draws and in what order: cameras, clears, viewports, culling, sorting, projections; frames as PNG.
#include "engine/rendering/ImageConversion.h"
#include "tests/engine/render/RasterSceneSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace engine {
namespace {

using testing::MaterialOf;
using testing::Near;

constexpr Color32 kBlack(0, 0, 0, 255), kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

class FrameDrawing : public testing::RasterScene {
protected:
    std::shared_ptr<Material> plain = MaterialOf("Unlit/Transparent Colored");
};

TEST_F(FrameDrawing, CamerasDrawByDepthThenCreationEachAfterItsClear) {
    // Created first but deepest: drawn last, so its clear wins.
    Camera* last = AddCamera(5, LayerMask::Nothing, CameraClearFlags::SolidColor, Color::green());
    last->SetRect(Rect(0.75f, 0, 0.25f, 1));
    Camera* first = AddCamera(-1, LayerMask::Nothing, CameraClearFlags::SolidColor, Color::red());
    // Equal depths: the one created first draws first.
    Camera* second = AddCamera(2, LayerMask::Nothing, CameraClearFlags::SolidColor, Color::blue());
    second->SetRect(Rect(0, 0, 0.5f, 1));
    Camera* third = AddCamera(2, LayerMask::Nothing, CameraClearFlags::SolidColor, Color::white());
    third->SetRect(Rect(0.25f, 0, 0.5f, 1));
    // Depth only and nothing keep what is there.
    AddCamera(3, LayerMask::Nothing, CameraClearFlags::Depth, Color::black());
    AddCamera(4, LayerMask::Nothing, CameraClearFlags::Nothing, Color::black());

    const auto order = SoftwareRasterizer::CamerasInOrder(e);
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], first);
    EXPECT_EQ(order[1], second);
    EXPECT_EQ(order[2], third);
    EXPECT_EQ(order[5], last);

    const FrameBuffer frame = Draw();
    EXPECT_EQ(frame.At(1, 3), kBlue);
    EXPECT_EQ(frame.At(5, 3), Color32(255, 255, 255, 255));
    EXPECT_EQ(frame.At(13, 3), kGreen);
    first->gameObject()->SetActive(false);
    second->SetEnabled(false);
    EXPECT_EQ(SoftwareRasterizer::CamerasInOrder(e).size(), 4u);
}

TEST_F(FrameDrawing, AViewportClipsItsCameraAndKeepsItsOwnProjection) {
    AddCamera(0, LayerMask::Nothing);
    Camera* inset = AddCamera(1, LayerMask::Everything, CameraClearFlags::Depth);
    // The left half of the screen; the camera still sees 8 world units high, now 8 wide.
    inset->SetRect(Rect(0, 0, 0.5f, 1));
    AddQuad(0, 0, 16, 8, plain, Color::red());
    const FrameBuffer frame = Draw();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(frame.At(x, 4), x < 8 ? kRed : kBlack) << x;
    const PixelRect r = SoftwareRasterizer::ViewportPixels(*inset, frame);
    EXPECT_EQ(std::tie(r.x0, r.y0, r.x1, r.y1), std::make_tuple(0, 0, 8, 8));
}

TEST_F(FrameDrawing, OnlyVisibleRenderersInTheCullingMaskDraw) {
    AddCamera(0, LayerMask::Of(0) | LayerMask::Of(20));
    struct Case {
        const char* name;
        float x;
        std::function<void(MeshRenderer*)> change;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"plain", 0, [](MeshRenderer*) {}, true},
        {"layer in the mask", 2, [](MeshRenderer* r) { r->gameObject()->SetLayer(20); }, true},
        {"layer outside the mask", 4, [](MeshRenderer* r) { r->gameObject()->SetLayer(21); }, false},
        {"renderer disabled", 6, [](MeshRenderer* r) { r->enabled = false; }, false},
        {"object inactive", 8, [](MeshRenderer* r) { r->gameObject()->SetActive(false); }, false},
        {"no mesh", 10, [](MeshRenderer* r) { r->GetComponent<MeshFilter>()->SetSharedMesh(nullptr); }, false},
        {"no material", 12, [](MeshRenderer* r) { r->SetSharedMaterial(nullptr); }, false},
    };
    for (const auto& c : cases) c.change(AddQuad(c.x, 0, c.x + 2, 8, plain, Color::red()));
    const FrameBuffer frame = Draw();
    for (const auto& c : cases) EXPECT_EQ(frame.At(static_cast<int>(c.x) + 1, 4), c.drawn ? kRed : kBlack) << c.name;
}

TEST_F(FrameDrawing, MaterialIDrawsSubMeshI) {
    AddCamera();
    MeshRenderer* r = AddMesh({{0, 0, 0}, {0, 8, 0}, {4, 8, 0}, {4, 0, 0}, {8, 0, 0}, {8, 8, 0}}, {}, {}, {0, 1, 2, 0, 2, 3}, plain);
    auto mesh = r->GetComponent<MeshFilter>()->sharedMesh();
    mesh->SetSubMeshCount(3);
    mesh->SetTriangles({3, 2, 5, 3, 5, 4}, 1);
    mesh->SetTriangles({0, 1, 5}, 2);  // no third material: not drawn
    auto red = MaterialOf("Unlit/Transparent Colored"), green = MaterialOf("Unlit/Transparent Colored");
    red->SetColor(Color::red());
    green->SetColor(Color::green());
    r->SetSharedMaterials({red, green});
    const FrameBuffer frame = Draw();
    EXPECT_EQ(frame.At(1, 1), kRed);
    EXPECT_EQ(frame.At(6, 1), kGreen);
    EXPECT_EQ(frame.At(12, 1), kBlack);
}

TEST_F(FrameDrawing, DrawsSortByQueueThenSortingOrderThenDistanceThenCreation) {
    AddCamera();
    auto tinted = [](Color c, int queue) {
        auto m = MaterialOf("Unlit/Transparent Colored");
        m->SetColor(c);
        m->renderQueue = queue;
        return m;
    };
    // Each column: two overlapping quads; the one that should win is created first, so that
    // creation order alone would put it under.
    // Column 0: queue beats sorting order and distance.
    AddQuad(0, 0, 4, 8, tinted(Color::red(), 3100), Color::white(), 5)->sortingOrder = -10;
    AddQuad(0, 0, 4, 8, tinted(Color::blue(), 3000), Color::white(), -5)->sortingOrder = 10;
    // Column 1: sorting order beats distance.
    AddQuad(4, 0, 8, 8, tinted(Color::red(), -1), Color::white(), 5)->sortingOrder = 1;
    AddQuad(4, 0, 8, 8, tinted(Color::blue(), -1), Color::white(), -5);
    // Column 2: the nearer draws later.
    AddQuad(8, 0, 12, 8, tinted(Color::red(), -1), Color::white(), -5);
    AddQuad(8, 0, 12, 8, tinted(Color::blue(), -1), Color::white(), 5);
    // Column 3: all equal: creation order, so the later one wins.
    AddQuad(12, 0, 16, 8, tinted(Color::blue(), -1));
    AddQuad(12, 0, 16, 8, tinted(Color::red(), -1));
    // A geometry-queue shader draws before the transparent one whatever was made first.
    AddQuad(12, 0, 14, 2, tinted(Color::green(), -1));
    AddQuad(12, 0, 14, 2, MaterialOf("VertexLit"));
    const FrameBuffer frame = Draw();
    for (int column = 0; column < 4; ++column) EXPECT_EQ(frame.At(column * 4 + 2, 5), kRed) << column;
    EXPECT_EQ(frame.At(13, 1), kGreen);
    EXPECT_EQ(Shader::Find("Unlit/Transparent Colored")->renderQueue(), Shader::kTransparentQueue);
    EXPECT_EQ(Shader::Find("VertexLit")->renderQueue(), Shader::kGeometryQueue);
}

TEST_F(FrameDrawing, PerspectiveCamerasProjectAndClipAtTheNearPlane) {
    Camera* cam = AddCamera();
    cam->orthographic = false;
    cam->fieldOfView = 90;
    cam->transform()->SetPosition({0, 0, 0});
    // At distance 4 a 90-degree camera sees 8 units high and 16 wide (aspect 2): the quad fills
    // the middle half of the screen.
    AddQuad(-4, -2, 4, 2, plain, Color::red(), 4);
    const FrameBuffer frame = Draw();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(frame.At(x, 4), (x >= 4 && x < 12) ? kRed : kBlack) << x;
    EXPECT_EQ(frame.At(8, 1), kBlack);

    // A floor running from behind the camera to 6 ahead, green on its near half and blue on its
    // far half: only the part in front draws, and the texture stays perspective-correct (the halves
    // meet 2 ahead, on screen row 2; spread evenly over the screen the blue would start lower).
    auto halves = MaterialOf("Unlit/Transparent Colored", testing::TextureOf(1, 2, {kGreen, kBlue}));
    AddMesh({{-100, -1, -2}, {-100, -1, 6}, {100, -1, 6}, {100, -1, -2}}, {}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3}, halves);
    const FrameBuffer floor = Draw();
    EXPECT_EQ(floor.At(1, 0), kGreen);
    EXPECT_EQ(floor.At(1, 1), kGreen);
    EXPECT_EQ(floor.At(1, 2), kBlue);
    EXPECT_EQ(floor.At(1, 3), kBlack);
}

TEST_F(FrameDrawing, AFrameWrittenAsPngReadsBackToTheSamePixels) {
    AddCamera(0, LayerMask::Everything, CameraClearFlags::SolidColor, Color(0.2f, 0.4f, 0.6f, 0));
    AddMesh({{0, 0, 0}, {8, 8, 0}, {16, 0, 0}}, {Color::red(), Color::green(), Color(0, 0, 1, 0.5f)}, {}, {0, 1, 2}, plain);
    auto frame = SoftwareRasterizer::DrawFrame(e);
    ASSERT_EQ(frame->width(), 16);
    ASSERT_EQ(frame->height(), 8);
    EXPECT_EQ(frame->GetPixel(0, 7).a, 255);  // the screen is opaque where the clear colour is not
    Texture2D read(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(read, ImageConversion::EncodeToPNG(*frame)));
    EXPECT_EQ(read.pixels(), frame->pixels());
}

}  // namespace
}  // namespace engine
