#include "engine/rendering/Graphics.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace engine {
namespace {

// Kept per run; the vectors keep their capacity from frame to frame, so a frame without draws
// allocates nothing.
struct GraphicsState {
    std::vector<DrawMeshCall> calls;
    std::vector<Camera*> order;
    const Camera* current = nullptr;
    int camerasRendered = 0;
};

GraphicsState& State() { return Engine::Current().RunState<GraphicsState>(); }

}  // namespace

void Graphics::DrawMesh(std::shared_ptr<Mesh> mesh, Vector3 position, Vector3 scale, std::shared_ptr<Material> material) {
    GraphicsState& state = State();
    state.calls.push_back(DrawMeshCall{std::move(mesh), std::move(material), position, scale, state.current});
}

const std::vector<DrawMeshCall>& Graphics::recordedCalls() { return State().calls; }

int Graphics::camerasRendered() { return State().camerasRendered; }

const Camera* Graphics::currentCamera() { return State().current; }

void Graphics::RenderCameras() {
    GraphicsState& state = State();
    state.calls.clear();
    state.camerasRendered = 0;
    const auto& cameras = Camera::allCameras();
    if (cameras.empty()) return;
    state.order.assign(cameras.begin(), cameras.end());
    std::stable_sort(state.order.begin(), state.order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (std::size_t i = 0; i < state.order.size(); ++i) {
        Camera* camera = state.order[i];
        // A callback may switch a camera later in the order off.
        if (std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) continue;
        if (camera->targetTexture && camera->clearFlags == CameraClearFlags::SolidColor) {
            camera->targetTexture->lastClearColor = camera->backgroundColor;
            ++camera->targetTexture->clearCount;
        }
        ++state.camerasRendered;
        state.current = camera;
        if (camera->onPostRender) camera->onPostRender();
        state.current = nullptr;
    }
}

}  // namespace engine
