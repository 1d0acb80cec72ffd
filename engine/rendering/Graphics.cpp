#include "engine/rendering/Graphics.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <utility>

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
    // Copied one by one: for the few cameras there are, a call to memmove costs more.
    state.order.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) state.order[i] = cameras[i];
    // By depth, equal depths in list order. The cameras are few and come in the same order every
    // frame: an insertion sort gives what a stable sort gives without the buffer that
    // std::stable_sort takes on every call.
    for (std::size_t i = 1; i < state.order.size(); ++i)
        for (std::size_t j = i; j > 0 && state.order[j]->depth < state.order[j - 1]->depth; --j)
            std::swap(state.order[j], state.order[j - 1]);
    // A callback may switch a camera later in the order off; until one has run, the list is the
    // one just copied.
    bool calledBack = false;
    for (std::size_t i = 0; i < state.order.size(); ++i) {
        Camera* camera = state.order[i];
        if (calledBack && std::find(cameras.begin(), cameras.end(), camera) == cameras.end()) continue;
        if (camera->targetTexture && camera->clearFlags == CameraClearFlags::SolidColor) {
            camera->targetTexture->lastClearColor = camera->backgroundColor;
            ++camera->targetTexture->clearCount;
        }
        ++state.camerasRendered;
        state.current = camera;
        if (camera->onPostRender) {
            calledBack = true;
            camera->onPostRender();
        }
        state.current = nullptr;
    }
}

}  // namespace engine
