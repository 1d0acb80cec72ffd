// One 1080 x 1920 frame drawn by the software rasteriser: the dialog screen (a backdrop, the
// backfill at 0.75, a nine-slice panel, a radial fill and an icon) and a board of 200 pieces, all
// sampled from the shipped default atlas. Goal: under 40 ms a frame each, release, one core.
#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/ImageConversion.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#ifndef BUBBLES_DATA_DIR
// Builds a still scene from atlas rectangles and times the software rasteriser drawing it again
// and again into one frame buffer. Scene sets up the engine, camera and material, and its shape
// methods only append to shared vertex, colour, texture coordinate and index lists. Finish hands
// those lists to a single mesh, so it has to be called once, after the last shape and before the
// first DrawFrame. All shapes lie at z 0, so depth cannot tell them apart, and what belongs behind
// is added first.
#define BUBBLES_DATA_DIR "data"
#endif

namespace {

constexpr double kGoalMilliseconds = 40.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

std::shared_ptr<engine::Texture2D> DefaultAtlas() {
    // Binary mode keeps the PNG's bytes from being changed by line-ending translation on platforms
    // that do it.
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/Atlases/DefaultAtlas.png", std::ios::binary);
    // The extra brackets round the first iterator stop this line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    engine::ImageConversion::LoadImage(*texture, bytes);
    return texture;
}

// Quads in pixel space, each a rectangle of the atlas (x, y, width, height in texels from the top).
class Scene {
public:
    Scene() {
        engine.screen().SetResolution(kWidth, kHeight);
        engine::GameObject* eye = engine.CreateGameObject("camera");
        eye->transform()->SetPosition({kWidth / 2.0f, kHeight / 2.0f, -10});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        // Half the visible height. Centred on (540, 960), the camera sees y from 0 to 1920 and, at
        // this aspect, x from 0 to 1080, so one world unit is one pixel with the origin at the
        // bottom left.
        camera->orthographicSize = kHeight / 2.0f;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        atlas = DefaultAtlas();
        material = std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent Colored"));
        material->SetMainTexture(atlas);
    }

    void Quad(float x0, float y0, float x1, float y1, engine::Rect texels, engine::Color colour) {
        const float w = static_cast<float>(atlas->width()), h = static_cast<float>(atlas->height());
        const float u0 = texels.x / w, u1 = (texels.x + texels.width) / w;
        // Texel rows count down from the top while v counts up from the bottom, hence the flip. In
        // an atlas 256 texels high, a rectangle at y 0 with height 64 gets v1 = 1 and v0 = 0.75.
        const float v1 = 1.0f - texels.y / h, v0 = 1.0f - (texels.y + texels.height) / h;
        // Indices count from the start of the shared list, so this must be read before the four
        // corners are added.
        const int base = static_cast<int>(vertices.size());
        // Corners go bottom left, top left, top right, bottom right. The texture coordinates below
        // must keep the same order, and each list must grow by four, or later shapes take the
        // wrong colours and texels.
        vertices.insert(vertices.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
        colours.insert(colours.end(), 4, colour);
        uvs.insert(uvs.end(), {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
        // Two triangles share the diagonal from the first corner to the third and wind the same
        // way, clockwise with y up.
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }

    // Nine parts with borders of `border` texels drawn `scale` times larger.
    void NineSlice(float x0, float y0, float x1, float y1, engine::Rect outer, float border, float scale, engine::Color colour) {
        // The target must be at least two scaled borders wide and high, or the middle parts turn
        // inside out. The dialog's panel, from 90 to 990 with border 16 and scale 3, is cut at 138
        // and 942.
        const float xs[] = {x0, x0 + border * scale, x1 - border * scale, x1};
        const float ys[] = {y0, y0 + border * scale, y1 - border * scale, y1};
        const float us[] = {outer.x, outer.x + border, outer.x + outer.width - border, outer.x + outer.width};
        // Runs from the bottom edge to the top, because ys climbs while texel rows count down. For
        // kPanel it is 48, 32, 16, 0, so vs[j + 1] is a part's top and vs[j] - vs[j + 1] its
        // height.
        const float vs[] = {outer.y + outer.height, outer.y + outer.height - border, outer.y + border, outer.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], engine::Rect(us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]), colour);
    }

    // A radial fill: a fan of `segments` triangles over `amount` of the turn.
    void Radial(float cx, float cy, float radius, engine::Rect texels, float amount, engine::Color colour) {
        const float w = static_cast<float>(atlas->width()), h = static_cast<float>(atlas->height());
        const float cu = (texels.x + texels.width / 2) / w, cv = 1.0f - (texels.y + texels.height / 2) / h;
        const int centre = static_cast<int>(vertices.size());
        vertices.push_back({cx, cy, 0});
        colours.push_back(colour);
        uvs.push_back({cu, cv});
        const int segments = 48;
        // Inclusive, since 48 triangles need 49 rim points; with the centre, a fan adds 50
        // vertices.
        for (int s = 0; s <= segments; ++s) {
            // Starts at the top and turns clockwise. An amount of 0.6 covers 216 degrees in steps
            // of 4.5.
            const float a = 1.5707963f - 6.2831853f * amount * static_cast<float>(s) / segments;
            vertices.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a), 0});
            colours.push_back(colour);
            // Follows the ellipse that fits inside the texel rectangle, so the image's corners are
            // left out. No flip is needed here, as cv already counts upwards.
            uvs.push_back({cu + texels.width / (2 * w) * std::cos(a), cv + texels.height / (2 * h) * std::sin(a)});
            // The first rim point has no neighbour yet. After that, centre + s is the previous rim
            // point and centre + s + 1 the one just added.
            if (s > 0) triangles.insert(triangles.end(), {centre, centre + s, centre + s + 1});
        }
    }

    void Finish() {
        engine::GameObject* go = engine.CreateGameObject("screen");
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(vertices);
        mesh->SetColors(colours);
        mesh->SetUVs(0, uvs);
        mesh->SetTriangles(triangles, 0);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }

    // Being declared first, the engine is built before the other members and destroyed after them.
    engine::Engine engine;
    std::shared_ptr<engine::Texture2D> atlas;
    std::shared_ptr<engine::Material> material;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colours;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
};

// Texel positions within DefaultAtlas.png; they must be changed along with its layout.
const engine::Rect kWhite(4, 4, 8, 8), kPanel(16, 0, 48, 48), kBubble(64, 0, 64, 64), kStar(128, 0, 64, 64), kCoin(192, 0, 32, 32);

// On a busy machine the fastest of several runs (--benchmark_repetitions=10) is the figure to read.
double Fastest(const std::vector<double>& runs) { return runs.empty() ? 0.0 : *std::min_element(runs.begin(), runs.end()); }

void Report(benchmark::State& state) {
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["pixels"] = static_cast<double>(kWidth) * kHeight;
}

void BM_DialogScreenFrame(benchmark::State& state) {
    Scene scene;
    scene.Quad(0, 0, kWidth, kHeight, kWhite, engine::Color(0.2f, 0.55f, 0.6f, 1));
    // Four bubbles of 192 pixels, three times their 64 texels, with 8 pixels between them.
    for (int i = 0; i < 4; ++i) scene.Quad(180.0f + 200 * i, 1400, 372.0f + 200 * i, 1592, kBubble, engine::Color(0.9f, 0.3f + 0.2f * i, 0.2f, 1));
    scene.Quad(-54, -96, kWidth + 54, kHeight + 96, kWhite, engine::Color(0, 0, 0, 0.75f));  // the backfill, 1.1 times the screen
    scene.NineSlice(90, 630, 990, 1290, kPanel, 16, 3, engine::Color(0.95f, 0.9f, 0.8f, 1));
    scene.Radial(330, 1020, 144, kStar, 0.6f, engine::Color(1, 0.8f, 0.1f, 1));
    scene.Quad(678, 948, 822, 1092, kCoin, engine::Color::white());
    scene.Finish();
    // Kept outside the loop, so every iteration draws into the same buffer.
    engine::FrameBuffer frame;
    for (auto _ : state) {
        engine::SoftwareRasterizer::DrawFrame(scene.engine, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    Report(state);
}
BENCHMARK(BM_DialogScreenFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

void BM_BoardOf200PiecesFrame(benchmark::State& state) {
    Scene scene;
    scene.Quad(0, 0, kWidth, kHeight, kWhite, engine::Color(0.11f, 0.15f, 0.25f, 1));
    // 20 rows of 10, every other row shifted by half a piece, as the hexagonal board lies.
    const float size = 100.0f;
    for (int row = 0; row < 20; ++row)
        for (int column = 0; column < 10; ++column) {
            // Rows step down by 86.6 pixels, the height of an equilateral triangle of side 100, so
            // neighbouring rows overlap by 13.4. The board stays on screen: the rightmost edge is
            // 1070 and the lowest about 75.
            const float x = 20.0f + column * size + (row % 2 ? size / 2 : 0), y = kHeight - 100.0f - row * size * 0.866f;
            // Cycles through five tints from 0 to 0.8. Row 0 starts at 0 and row 1 at 0.6, so
            // touching pieces differ in colour.
            const float hue = static_cast<float>((row * 3 + column) % 5) / 5.0f;
            scene.Quad(x, y - size, x + size, y, kBubble, engine::Color(0.3f + 0.7f * hue, 0.9f - 0.6f * hue, 0.4f, 1));
        }
    scene.Finish();
    engine::FrameBuffer frame;
    for (auto _ : state) {
        engine::SoftwareRasterizer::DrawFrame(scene.engine, frame);
        benchmark::DoNotOptimize(frame.pixels.data());
    }
    Report(state);
}
BENCHMARK(BM_BoardOf200PiecesFrame)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Fastest);

}  // namespace
