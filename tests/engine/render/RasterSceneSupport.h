// Small synthetic scenes for rasteriser tests: a screen, cameras whose world units are pixels, and quads.
#pragma once

#include "engine/render/SoftwareRasterizer.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Builds the scenes the rasteriser tests draw and compares the resulting colours. A test derives
// from RasterScene, adds a camera and meshes to its engine, and calls Draw for a frame of the
// scene as it stands at that moment. The engine, screen size and camera agree so that world x and
// y are pixel positions. Materials and textures are shared pointers, so a test can keep one,
// change it and draw again.
inline std::shared_ptr<Material> MaterialOf(const std::string& shader, std::shared_ptr<Texture> texture = nullptr) {
    auto m = std::make_shared<Material>(Shader::Find(shader));
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

// A w x h texture of one colour per texel, given bottom row first.
inline std::shared_ptr<Texture2D> TextureOf(int w, int h, const std::vector<Color32>& texels, FilterMode filter = FilterMode::Point,
                                            TextureWrapMode wrap = TextureWrapMode::Clamp) {
    auto t = std::make_shared<Texture2D>(0, 0);
    t->Reinitialize(w, h, texels);
    t->filterMode = filter;
    t->wrapMode = wrap;
    return t;
}

class RasterScene : public ::testing::Test {
protected:
    explicit RasterScene(int width = 16, int height = 8) : width_(width), height_(height) { e.screen().SetResolution(width, height); }

    // Orthographic, one world unit per pixel of the full screen, world (0, 0) at the bottom-left.
    Camera* AddCamera(float depth = 0.0f, std::uint32_t mask = LayerMask::Everything, CameraClearFlags clear = CameraClearFlags::SolidColor,
                      Color background = Color::black()) {
        GameObject* go = e.CreateGameObject("camera");
        // Centred on the screen, at (8, 4) for 16 x 8, and looking along +z, so meshes at the
        // default z = 0 lie 10 units in front.
        go->transform()->SetPosition({width_ / 2.0f, height_ / 2.0f, -10.0f});
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        // This is half the visible height: 4 shows y from 0 to 8, and the aspect of 2 makes x run
        // from 0 to 16.
        cam->orthographicSize = height_ / 2.0f;
        cam->depth = depth;
        cam->cullingMask = mask;
        cam->clearFlags = clear;
        cam->backgroundColor = background;
        return cam;
    }

    // Two triangles over [x0, x1] x [y0, y1] at depth z, uv (0, 0) at the bottom-left.
    MeshRenderer* AddQuad(float x0, float y0, float x1, float y1, std::shared_ptr<Material> material, Color color = Color::white(),
                          float z = 0.0f, int layer = 0) {
        // Corners go bottom-left, top-left, top-right, bottom-right, so the two triangles share
        // the diagonal from bottom-left to top-right.
        return AddMesh({{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}}, {color, color, color, color}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                       {0, 1, 2, 0, 2, 3}, std::move(material), layer);
    }

    MeshRenderer* AddMesh(const std::vector<Vector3>& vertices, const std::vector<Color>& colors, const std::vector<Vector2>& uvs,
                          const std::vector<int>& triangles, std::shared_ptr<Material> material, int layer = 0) {
        GameObject* go = e.CreateGameObject("mesh");
        go->SetLayer(layer);
        auto mesh = std::make_shared<Mesh>();
        // Vertices go first: a mesh checks colours and triangle indices against the vertices it
        // holds and refuses those that don't fit.
        mesh->SetVertices(vertices);
        mesh->SetColors(colors);
        mesh->SetUVs(0, uvs);
        mesh->SetTriangles(triangles, 0);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        return r;
    }

    // Fills a new frame on each call without stepping the engine, so a test may change the scene
    // and draw again.
    FrameBuffer Draw() {
        FrameBuffer frame;
        SoftwareRasterizer::DrawFrame(e, frame);
        return frame;
    }

    Engine e;
    int width_;
    int height_;
};

// The largest difference over the four channels, alpha included, decides; one equal to the
// tolerance passes. With the default of 1, 177 matches 178, which absorbs rounding of halves.
inline ::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 1) {
    const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b), std::abs(got.a - want.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    // The casts print channels as numbers; 8-bit values would be streamed as characters.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ", " << int(got.a) << "), want ("
                                         << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ", " << int(want.a) << ")";
}

}  // namespace engine::testing
