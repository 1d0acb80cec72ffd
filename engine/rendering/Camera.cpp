// Camera projections and the screen, viewport and world mappings; the list of enabled cameras.
#include "engine/rendering/Camera.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Built on the first call, so it exists whenever a camera first asks for it. The pointers don't
// own their cameras; OnEnable and OnDisable alone change the list.
std::vector<Camera*>& CameraList() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// The one formula for a viewport point's place in the world, whether the camera's placement is
// read anew or kept.
Vector3 WorldPointFrom(Vector3 position, Quaternion rotation, Vector2 half, Vector3 viewport) {
    // Maps 0..1 onto -1..1 and scales by the half extents: viewport x 0.75 with half.x 8 gives 4
    // units to the right. In perspective, `half` has to be taken at the distance viewport.z, or
    // the point lands off its line of sight.
    Vector3 local{(viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z};
    return position + rotation * local;
}

Vector3 ViewportPointIn(const Rect& px, Vector3 screen) {
    float vx = px.width != 0.0f ? (screen.x - px.x) / px.width : 0.0f;
    float vy = px.height != 0.0f ? (screen.y - px.y) / px.height : 0.0f;
    return {vx, vy, screen.z};
}
}  // namespace

// This is the live list, not a copy, so enabling or disabling a camera during a walk over it can
// invalidate the walk's iterators.
const std::vector<Camera*>& Camera::allCameras() { return CameraList(); }

void Camera::OnEnable() {
    auto& list = CameraList();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() { std::erase(CameraList(), this); }

// The kept ray basis needs no reset here, because Basis() compares its inputs with the new
// settings on the next ray.
void Camera::CopyFrom(const Camera& other) {
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    cullingMask = other.cullingMask;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    targetTexture = other.targetTexture;
    rect_ = other.rect_;
    aspectOverride_ = other.aspectOverride_;
}

Rect Camera::pixelRect() const {
    const ScreenState& screen = engine().screen();
    float w = float(screen.width), h = float(screen.height);
    // The edges are clamped, not the size, so a rectangle hanging off the screen is cut: x 0.5
    // with width 1 covers pixels 960 to 1920 of a 1920 wide screen.
    float x0 = Mathf::Clamp01(rect_.xMin()), y0 = Mathf::Clamp01(rect_.yMin());
    float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
    return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

float Camera::aspect() const {
    // Zero or a negative override counts as unset.
    if (aspectOverride_ > 0.0f) return aspectOverride_;
    Rect px = pixelRect();
    return px.height > 0.0f ? px.width / px.height : 1.0f;
}

const Camera::RayBasis& Camera::Basis() const {
    const ScreenState& screen = engine().screen();
    // Read first: bringing the world matrix up to date is what moves the version on.
    const std::uint64_t worldVersion = transform()->worldVersion();
    const RayBasis& b = basis_;
    // farClipPlane is not compared, since nothing in the basis comes from it. Any further input
    // that MakeBasis reads must be compared here too, or rays would keep using an outdated basis.
    if (b.made && b.worldVersion == worldVersion && b.screenWidth == screen.width && b.screenHeight == screen.height &&
        SameBits(b.rect, rect_) && SameBits(b.aspectOverride, aspectOverride_) && b.orthographic == orthographic &&
        SameBits(b.orthographicSize, orthographicSize) && SameBits(b.fieldOfView, fieldOfView) &&
        SameBits(b.nearClipPlane, nearClipPlane))
        return b;
    return MakeBasis(worldVersion, screen);
}

// Overwrites the one kept basis in place, so a reference returned earlier by Basis() then shows
// the new values.
const Camera::RayBasis& Camera::MakeBasis(std::uint64_t worldVersion, const ScreenState& screen) const {
    RayBasis& b = basis_;
    b.made = true;
    b.worldVersion = worldVersion;
    b.screenWidth = screen.width;
    b.screenHeight = screen.height;
    b.rect = rect_;
    b.aspectOverride = aspectOverride_;
    b.orthographic = orthographic;
    b.orthographicSize = orthographicSize;
    b.fieldOfView = fieldOfView;
    b.nearClipPlane = nearClipPlane;
    b.pixelRect = pixelRect();
    b.nearHalfExtents = HalfExtentsAt(nearClipPlane);
    b.position = transform()->position();
    b.rotation = transform()->rotation();
    // As a ray along it would normalise it.
    b.forwardDirection = transform()->forward().normalized();
    // The first basis gets generation 1, so the 0 of an unused LastViewportRay doesn't match it.
    ++b.generation;
    return b;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const { return ViewportPointIn(Basis().pixelRect, screen); }

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect px = pixelRect();
    return {px.x + viewport.x * px.width, px.y + viewport.y * px.height, viewport.z};
}

// Orthographic views ignore the distance. In perspective, 60 degrees at distance 10 gives a half
// height of 10 * tan(30°), about 5.77, and the half width is that times the aspect.
Vector2 Camera::HalfExtentsAt(float distance) const {
    float halfHeight = orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return WorldPointFrom(transform()->position(), transform()->rotation(), HalfExtentsAt(viewport.z), viewport);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    // Only position and rotation are undone, not the object's scale, so local.z stays a distance
    // in world units.
    Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
    Vector2 half = HalfExtentsAt(local.z);
    // A perspective point level with the camera (local.z 0) has zero extents and is put at the
    // centre, 0.5. Behind the camera the extents turn negative and mirror the point, so callers
    // need to check the sign of z.
    float vx = half.x != 0.0f ? (local.x / half.x + 1.0f) * 0.5f : 0.5f;
    float vy = half.y != 0.0f ? (local.y / half.y + 1.0f) * 0.5f : 0.5f;
    return {vx, vy, local.z};
}

Ray Camera::RayFrom(const RayBasis& b, Vector3 viewport) {
    // The viewport's own z is dropped: rays start on the near plane.
    Vector3 origin = WorldPointFrom(b.position, b.rotation, b.nearHalfExtents, {viewport.x, viewport.y, b.nearClipPlane});
    if (!b.orthographic) return Ray(origin, origin - b.position);
    Ray ray;
    ray.origin = origin;
    ray.direction = b.forwardDirection;
    return ray;
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const { return RayFrom(Basis(), viewport); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const RayBasis& b = Basis();
    return RayFrom(b, ViewportPointIn(b.pixelRect, screen));
}

bool Camera::ScreenPointToRayInViewport(Vector3 screen, Ray& ray) const {
    const RayBasis& b = Basis();
    LastViewportRay& last = lastViewportRay_;
    if (last.basisGeneration != b.generation || !SameBits(last.screen, screen)) {
        const Vector3 viewport = ViewportPointIn(b.pixelRect, screen);
        last.basisGeneration = b.generation;
        last.screen = screen;
        // The borders count as inside, so a point exactly on 0 or 1 still gets a ray.
        last.inside = !(viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f);
        // Outside, last.ray keeps an older ray, which is why `inside` is tested before it is read.
        if (last.inside) last.ray = RayFrom(b, viewport);
    }
    if (!last.inside) return false;
    ray = last.ray;
    return true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    // The flip comes after the inverse: a point 10 units ahead has z +10 in the camera's frame and
    // -10 in the result.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        Vector2 half = HalfExtentsAt(0.0f);
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    float f = 1.0f / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float n = nearClipPlane, fa = farClipPlane;
    Matrix4x4 m;
    m.m00 = f / aspect();
    m.m11 = f;
    // With the -1 in m32, w becomes the distance ahead. After the divide by w, the near plane
    // lands on -1 and the far plane on +1; the two distances must differ.
    m.m22 = -(fa + n) / (fa - n);
    m.m23 = -2.0f * fa * n / (fa - n);
    m.m32 = -1.0f;
    return m;
}

void Camera::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "orthographic", &Camera::orthographic);
    registry.RegisterField(className, "orthographicSize", &Camera::orthographicSize);
    registry.RegisterField(className, "fieldOfView", &Camera::fieldOfView);
    registry.RegisterField(className, "nearClipPlane", &Camera::nearClipPlane);
    registry.RegisterField(className, "farClipPlane", &Camera::farClipPlane);
    registry.RegisterField(className, "depth", &Camera::depth);
    registry.RegisterField(className, "cullingMask", &Camera::cullingMask);
    registry.RegisterField(className, "backgroundColor", &Camera::backgroundColor);
    // The rectangle is private, so it goes through SetRect, read from a Vector4 as x, y, width and
    // height. A value that doesn't convert returns false and leaves the camera unchanged.
    registry.RegisterField(className, "rect", [](Component& c, const AssetValue& v) {
        auto f = FieldValueAs<Vector4>(v);
        if (!f) return false;
        static_cast<Camera&>(c).SetRect(Rect(f->x, f->y, f->z, f->w));
        return true;
    });
}

}  // namespace engine
