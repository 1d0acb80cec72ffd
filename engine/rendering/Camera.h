// Cameras: orthographic or perspective projection, depth, culling mask, viewport, and the screen, viewport and world mappings.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class ComponentRegistry;
class RenderTexture;
struct ScreenState;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Looks along its object's forward (+z) with y up. Screen points are pixels from the bottom-left
// of the screen; viewport points are fractions of the camera's own rectangle; in both, z is the
// distance in front of the camera.
class Camera final : public Behaviour {
public:
    static constexpr std::string_view ClassName = "Camera";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    Camera() = default;

    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    std::uint32_t cullingMask = LayerMask::Everything;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    // Draws into this texture instead of the screen when set.
    std::shared_ptr<RenderTexture> targetTexture;
    // Called by the render step after this camera has rendered (Graphics::RenderCameras).
    std::function<void()> onPostRender;

    // Normalised viewport rectangle on the screen.
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    // The viewport in screen pixels (clipped to the screen).
    Rect pixelRect() const;
    // Width over height of the pixel rectangle unless set; ResetAspect returns to that.
    float aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0.0f; }

    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    // From the near plane through the screen point, into the scene.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    // The ray through a screen point whose viewport point lies within [0, 1] on x and y, as
    // ViewportPointToRay(ScreenToViewportPoint(screen)) gives it; false, `ray` untouched, for a
    // point outside. The input tests and casts the pointer this way through every UI camera each
    // frame, so the kept basis is checked once for both.
    bool ScreenPointToRayInViewport(Vector3 screen, Ray& ray) const;

    // World to camera space (camera space looks down -z, as graphics APIs expect).
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    // Takes every setting of `other` (projection, clip planes, depth, mask, clearing, target,
    // viewport and aspect); the object, its place and the post-render hook stay this camera's own.
    void CopyFrom(const Camera& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What a ray through a viewport point takes from the camera's placement, projection and
    // screen, kept with the inputs it was made from: the input casts the pointer through every UI
    // camera each frame, and those seldom move. Any input that differs makes it anew, so a kept
    // basis gives the rays a new one would, to the bit.
    struct RayBasis {
        bool made = false;
        std::uint64_t worldVersion = 0;
        int screenWidth = 0, screenHeight = 0;
        Rect rect;
        float aspectOverride = 0.0f;
        bool orthographic = false;
        float orthographicSize = 0.0f, fieldOfView = 0.0f, nearClipPlane = 0.0f;

        Rect pixelRect;
        Vector2 nearHalfExtents;
        Vector3 position;
        Quaternion rotation;
        Vector3 forwardDirection;
        // Counts the bases made, so that what was derived from one can tell it is still current.
        std::uint64_t generation = 0;
    };
    // The last answer of ScreenPointToRayInViewport: the pointer rests on the same screen point
    // for many frames, and the same point through the same basis gives the same ray.
    struct LastViewportRay {
        std::uint64_t basisGeneration = 0;  // 0: none yet
        Vector3 screen;
        bool inside = false;
        Ray ray;
    };
    const RayBasis& Basis() const;
    const RayBasis& MakeBasis(std::uint64_t worldVersion, const ScreenState& screen) const;
    static Ray RayFrom(const RayBasis& basis, Vector3 viewport);
    // Half extents of the view at `distance` in front of the camera.
    Vector2 HalfExtentsAt(float distance) const;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float aspectOverride_ = 0.0f;
    mutable RayBasis basis_;
    mutable LastViewportRay lastViewportRay_;
};

}  // namespace engine
