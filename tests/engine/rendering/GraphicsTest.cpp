// The render step: cameras by depth, render-texture clears, post-render callbacks and the record of draw-mesh calls.
#include "engine/rendering/Camera.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(GraphicsTest, RendersCamerasByDepthAndRecordsTheirDraws) {
    Engine e;
    auto mesh = std::make_shared<Mesh>();
    auto material = std::make_shared<Material>(Shader::Find("Unlit"));
    auto target = std::make_shared<RenderTexture>(256, 256, 16);
    std::vector<std::string> order;
    auto make = [&](const char* name, float depth) {
        auto* camera = e.CreateGameObject(name)->AddComponent<Camera>();
        camera->depth = depth;
        camera->onPostRender = [&order, name, mesh, material] {
            order.push_back(name);
            Graphics::DrawMesh(mesh, {1, 2, 3}, {4, 5, 6}, material);
        };
        return camera;
    };
    Camera* top = make("top", 100);
    Camera* buffer = make("buffer", -1);
    buffer->targetTexture = target;
    buffer->clearFlags = CameraClearFlags::SolidColor;
    buffer->backgroundColor = Color{0.34f, 0.34f, 0.34f, 1};
    make("middle", 100);  // same depth as "top": enabling order decides

    e.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"buffer", "top", "middle"}));
    EXPECT_EQ(Graphics::camerasRendered(), 3);
    ASSERT_EQ(Graphics::recordedCalls().size(), 3u);
    EXPECT_EQ(Graphics::recordedCalls()[0].camera, buffer);
    EXPECT_EQ(Graphics::recordedCalls()[1].camera, top);
    EXPECT_EQ(Graphics::recordedCalls()[1].position, Vector3(1, 2, 3));
    EXPECT_EQ(Graphics::recordedCalls()[1].scale, Vector3(4, 5, 6));
    EXPECT_EQ(Graphics::recordedCalls()[1].material, material);
    EXPECT_EQ(target->clearCount, 1);
    EXPECT_FLOAT_EQ(target->lastClearColor.r, 0.34f);
    EXPECT_EQ(Graphics::currentCamera(), nullptr);

    // Each pass starts a new record; a disabled camera and an inactive object render nothing.
    order.clear();
    buffer->SetEnabled(false);
    top->gameObject()->SetActive(false);
    e.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"middle"}));
    EXPECT_EQ(Graphics::recordedCalls().size(), 1u);
    EXPECT_EQ(target->clearCount, 1);
}

TEST(GraphicsTest, ACallbackMaySwitchOffACameraLaterInTheOrder) {
    Engine e;
    std::vector<std::string> order;
    auto* late = e.CreateGameObject("late")->AddComponent<Camera>();
    late->depth = 5;
    late->onPostRender = [&order] { order.push_back("late"); };
    auto* early = e.CreateGameObject("early")->AddComponent<Camera>();
    early->onPostRender = [&order, late] {
        order.push_back("early");
        late->gameObject()->SetActive(false);
    };
    e.Step(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"early"}));
}

}  // namespace
}  // namespace engine
