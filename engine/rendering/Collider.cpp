// Ray against box tests (slabs in the box's local space) and the scene-wide ray casts.
#include "engine/rendering/Collider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    // A collapsed transform has no inverse and no volume to hit.
    if (toLocal == Matrix4x4::zero()) return false;
    // The ray's parameter is the same in both spaces, since the map is affine.
    Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    Vector3 half = Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
    Vector3 mn = center - half, mx = center + half;

    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < mn[axis] || o[axis] > mx[axis]) return false;
            continue;
        }
        float t1 = (mn[axis] - o[axis]) / d[axis];
        float t2 = (mx[axis] - o[axis]) / d[axis];
        float sign = -1.0f;  // entering through the min face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A ray that starts inside (or on no face at all) does not hit, as with one-sided faces.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    Vector3 localNormal;
    localNormal[enterAxis] = enterSign;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = transform()->TransformDirection(localNormal).normalized();
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

namespace {

// Every collider of the current engine's objects, active or not, in the objects' creation order
// and each object's component order; looked up again when the engine or a collider changes.
const std::vector<Collider*>& SceneColliders() {
    struct Cached {
        const Engine* engine = nullptr;
        std::uint64_t generation = 0;
        std::vector<Collider*> colliders;
    };
    static Cached cached;
    const Engine& engine = Engine::Current();
    const std::uint64_t generation = Collider::Generation();
    if (cached.engine != &engine || cached.generation != generation) {
        cached.colliders = engine.FindObjectsOfType<Collider>(true);
        cached.engine = &engine;
        cached.generation = generation;
    }
    return cached.colliders;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.direction == Vector3::zero()) return hits;
    for (Collider* collider : SceneColliders()) {
        // Inactive objects are in the list; destroyed ones until the next look-up.
        if (collider->IsDestroyed() || !collider->isActiveAndEnabled() ||
            !LayerMask::Contains(layerMask, collider->gameObject()->layer()))
            continue;
        RaycastHit hit;
        if (collider->Raycast(ray, maxDistance, hit)) hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

void BoxCollider::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "center", &BoxCollider::center);
    registry.RegisterField(className, "size", &BoxCollider::size);
}

void Rigidbody::DescribeFields(ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "isKinematic", &Rigidbody::isKinematic);
    registry.RegisterField(className, "useGravity", &Rigidbody::useGravity);
    registry.RegisterField(className, "mass", &Rigidbody::mass);
}

}  // namespace engine
