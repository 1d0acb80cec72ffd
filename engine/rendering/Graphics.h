// Graphics: render textures, the headless render pass over the cameras and the record of draw-mesh calls.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Mesh;

// An off-screen target. Headless it keeps no pixels, only what its last clear filled it with,
// which is what a test reads back.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits) : Texture(width, height), depthBits_(depthBits) {}
    int depth() const { return depthBits_; }
    Color lastClearColor{0.0f, 0.0f, 0.0f, 0.0f};
    int clearCount = 0;

private:
    int depthBits_;
};

// One Graphics::DrawMesh call, with the camera that was rendering when it was made (none outside
// a camera's post-render callback).
struct DrawMeshCall {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Vector3 position;
    Vector3 scale;
    const Camera* camera = nullptr;
};

class Graphics {
public:
    static void DrawMesh(std::shared_ptr<Mesh> mesh, Vector3 position, Vector3 scale, std::shared_ptr<Material> material);
    // The calls of the last render pass, in order.
    static const std::vector<DrawMeshCall>& recordedCalls();
    // How many cameras the last render pass went through.
    static int camerasRendered();
    // The engine's render step: every enabled camera by rising depth (ties in enabling order)
    // clears a render-texture target with its solid colour, then its post-render callback runs.
    static void RenderCameras();
    static const Camera* currentCamera();
};

}  // namespace engine
