// MaskOverlay: dims the screen except for soft holes (cutouts) around what a tutorial points at, in two passes through a small buffer.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Graphics.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIViewManager;
}

namespace Vantrel {

class MaskOverlay;

// One hole. Viewport values are what is drawn; world values, with a camera, are converted to
// them, so the hole stays on its element whatever camera draws it. Held by shared_ptr: the
// overlay lists it and the code that placed it keeps it to move or remove it.
class MaskOverlayCutout {
public:
    engine::Vector2 ViewportPosition() const { return viewportPosition; }
    void SetViewportPosition(engine::Vector2 value);
    engine::Vector2 ViewportSize() const { return viewportSize; }
    void SetViewportSize(engine::Vector2 value);
    bool Oval() const { return oval; }
    void SetOval(bool value);

    engine::Camera* Camera() const { return camera.Get(); }
    void SetCamera(engine::Camera* value) { camera = engine::Ref<engine::Camera>(value); }
    engine::Vector3 WorldPosition() const { return worldPosition; }
    // With a camera: converts and notifies the overlay (even when nothing moved); without one the
    // world values are taken as viewport values and nothing is notified.
    void SetWorldPosition(engine::Vector3 value);
    engine::Vector2 WorldSize() const { return worldSize; }
    void SetWorldSize(engine::Vector2 value);
    void SetFromWorldSpace(engine::Camera* cam, engine::Vector3 position, engine::Vector2 size);

    const std::string& Layer() const { return layer; }
    void SetLayer(std::string value) { layer = std::move(value); }
    // Recomputes the viewport values from the stored world values (only with a camera).
    void Refresh();

private:
    friend class MaskOverlay;
    void Notify() const {
        if (changed) changed();
    }

    engine::Vector2 viewportPosition{0.5f, 0.5f};
    engine::Vector2 viewportSize{0.0f, 0.0f};
    bool oval = true;
    engine::Vector3 worldPosition{0.0f, 0.0f, 0.0f};
    engine::Vector2 worldSize{0.0f, 0.0f};
    std::function<void()> changed;
    engine::Ref<engine::Camera> camera;
    std::string layer;
};

// Hooks a callback onto its object's camera's post-render step; the hook goes with the component.
class MaskOverlayRenderer final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "MaskOverlayRenderer";
    std::function<void()> onRender;
    // Attaches to the camera on the same object.
    void Attach();

protected:
    void OnDestroy() override;
};

struct MaskOverlayResources {
    static std::shared_ptr<engine::Material> LoadOverlayMaterial();
    static std::shared_ptr<engine::Material> LoadBlobMaterial();
    static std::shared_ptr<engine::Material> LoadBlobMaterial_works_NovertexColor();
    // White discs, 64 x 64: alpha falls to 0 over the outer third of the radius in the very
    // smooth one, over the outer few pixels in the other. None if the embedded image fails to decode.
    static std::shared_ptr<engine::Texture2D> LoadBlobTexture_verySmooth();
    static std::shared_ptr<engine::Texture2D> LoadBlobTexture();
    static std::shared_ptr<engine::Texture2D> LoadDebugTexture();
};

class MaskOverlay {
public:
    static constexpr float kFadeDuration = 0.5f;
    static constexpr float kDefaultAlpha = 0.5f;
    static constexpr float kVisibleThreshold = 0.001f;
    static constexpr int kBufferSize = 256;

    MaskOverlay() = default;
    ~MaskOverlay();
    MaskOverlay(const MaskOverlay&) = delete;
    MaskOverlay& operator=(const MaskOverlay&) = delete;

    // The shared overlay of this run, made and initialised on first use; one per engine, gone
    // with it or at ResetInstance.
    static MaskOverlay& Instance();
    static void ResetInstance();

    // Builds the cameras, buffer, meshes and materials; invisible until enabled. The view manager,
    // when given, sets the overlay camera's rectangle and refreshes cutouts on orientation changes.
    void Initialize(OmbrelUI::UIViewManager* viewManager = nullptr);
    void Destroy();
    void Refresh();
    void Clear();

    std::shared_ptr<MaskOverlayCutout> AddCutout(std::string layer = {});
    void RemoveCutout(const std::shared_ptr<MaskOverlayCutout>& cutout);
    void RemoveAllCutoutsFromLayer(std::string_view layer);
    bool HasAnyCutouts() const { return !cutouts.empty(); }
    const std::vector<std::shared_ptr<MaskOverlayCutout>>& Cutouts() const { return cutouts; }

    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    float Depth() const;
    void SetDepth(float value);
    bool Enabled() const { return defaultIdEnabled || !enabledIds.empty(); }
    float EnabledProgress() const { return enabledProgress; }

    void Enable(std::optional<std::string_view> id = std::nullopt);
    void Disable(std::optional<std::string_view> id = std::nullopt);

    // Readers for tests and tools.
    engine::Camera* RenderBufferCamera() const { return renderBufferCamera.Get(); }
    engine::Camera* OverlayCamera() const { return overlayCamera.Get(); }
    engine::GameObject* RenderBufferCameraObject() const { return renderBufferCameraObject.Get(); }
    engine::GameObject* OverlayCameraObject() const { return overlayCameraObject.Get(); }
    const std::shared_ptr<engine::RenderTexture>& RenderBuffer() const { return renderBuffer; }
    const std::shared_ptr<engine::Mesh>& BlobMesh() const { return blobMesh; }
    const std::shared_ptr<engine::Mesh>& BlobRectangleMesh() const { return blobRectangleMesh; }
    const std::shared_ptr<engine::Material>& BlobMaterial() const { return blobMaterial; }
    const std::shared_ptr<engine::Material>& OverlayMaterial() const { return overlayMaterial; }
    int WantsRefresh() const { return wantsRefresh; }

    void UpdateAlpha();
    void MarkDirty();

private:
    void DrawCutouts();
    void DrawOverlay();
    void StartFade(float destination);
    // `this` must outlive the returned coroutine: it runs on enabledFiber, a member.
    Fibers::Coroutine FadeEnabled(float destination);
    void DestroyObject(engine::Ref<engine::GameObject>& object);

    std::shared_ptr<engine::Material> blobMaterial;
    std::shared_ptr<engine::Material> overlayMaterial;
    engine::Ref<engine::GameObject> renderBufferCameraObject;
    engine::Ref<engine::GameObject> overlayCameraObject;
    std::shared_ptr<engine::RenderTexture> renderBuffer;
    engine::Ref<engine::Camera> renderBufferCamera;
    engine::Ref<engine::Camera> overlayCamera;
    std::shared_ptr<engine::Mesh> blobMesh;
    std::shared_ptr<engine::Mesh> blobRectangleMesh;
    engine::Ref<MaskOverlayRenderer> overlayRenderer;
    engine::Ref<MaskOverlayRenderer> blobsRenderer;
    std::vector<std::shared_ptr<MaskOverlayCutout>> cutouts;
    float alpha = 0.0f;
    float enabledProgress = 0.0f;
    Fibers::Fiber enabledFiber{Fibers::FiberBucket::Update};
    std::set<std::string, std::less<>> enabledIds;
    bool defaultIdEnabled = false;
    int wantsRefresh = 0;
    engine::Subscription orientationChanged;
};

}  // namespace Vantrel
