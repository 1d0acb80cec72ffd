// Ray against box tests (slabs in the box's local space) and the scene-wide ray casts.
#include "engine/rendering/Collider.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Read in place: transform() is out of line, a call on every cast.
    const Transform& placement = *gameObject()->transform();
    // The version moves on with any move of the box's object or of one above it, and so does
    // everything the answer takes from the placement. A world matrix still kept at the kept
    // version tells so without bringing anything up to date: a resting cast makes no call.
    const LastCast& last = last_;
    if (!last.made || !placement.WorldKeptAt(last.worldVersion) || !SameBits(last.ray, ray) || !SameBits(last.maxDistance, maxDistance) ||
        !SameBits(last.center, center) || !SameBits(last.size, size))
        Recast(placement, ray, maxDistance);
    if (!last.hit) return false;
    hit.point = last.point;
    hit.normal = last.normal;
    hit.distance = last.distance;
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

// Kept out of the cast, so that the resting one saves no registers for it.
[[gnu::noinline]] void BoxCollider::Recast(const Transform& placement, const Ray& ray, float maxDistance) const {
    LastCast& last = last_;
    // Brings the world matrix up to date, as the cast below would.
    const std::uint64_t worldVersion = placement.worldVersion();
    RaycastHit fresh;
    last.hit = Cast(placement, ray, maxDistance, fresh);
    last.made = true;
    last.ray = ray;
    last.maxDistance = maxDistance;
    last.center = center;
    last.size = size;
    last.worldVersion = worldVersion;
    last.point = fresh.point;
    last.normal = fresh.normal;
    last.distance = fresh.distance;
}

bool BoxCollider::Cast(const Transform& placement, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Matrix4x4 toLocal = placement.worldToLocalMatrix();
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
    hit.normal = placement.TransformDirection(localNormal).normalized();
    return true;
}

namespace {

// The live colliders of one engine, in the order a walk of its objects meets them: the objects'
// creation order, then each object's component order, which both follow the instance ids. Casts
// break ties of distance by it.
struct LiveColliders {
    std::vector<Collider*> list;
};

bool MetBefore(const Collider* a, const Collider* b) {
    const int objectA = a->gameObject()->GetInstanceID(), objectB = b->gameObject()->GetInstanceID();
    return objectA != objectB ? objectA < objectB : a->GetInstanceID() < b->GetInstanceID();
}

// A listed collider that a cast hits. The list drops a collider in its OnDisable; until that call
// (another component's OnDisable casting as their object goes inactive, say) its flags tell.
bool Hits(const Collider& collider, const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    return !collider.IsDestroyed() && collider.isActiveAndEnabled() && LayerMask::Contains(layerMask, collider.gameObject()->layer()) &&
           collider.Raycast(ray, maxDistance, hit);
}

}  // namespace

void Collider::OnEnable() {
    std::vector<Collider*>& list = engine().RunState<LiveColliders>().list;
    list.insert(std::upper_bound(list.begin(), list.end(), this, MetBefore), this);
}

void Collider::OnDisable() {
    std::vector<Collider*>& list = engine().RunState<LiveColliders>().list;
    const auto at = std::lower_bound(list.begin(), list.end(), this, MetBefore);
    if (at != list.end() && *at == this) list.erase(at);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (ray.direction == Vector3::zero()) return hits;
    for (Collider* collider : Engine::Current().RunState<LiveColliders>().list) {
        RaycastHit hit;
        if (Hits(*collider, ray, maxDistance, layerMask, hit)) hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The first of RaycastAll's hits, without the list: the input's cameras cast every frame.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    if (ray.direction == Vector3::zero()) return false;
    bool found = false;
    // A hit writes every field, and a miss none that is read: one for the whole walk.
    RaycastHit candidate;
    for (Collider* collider : Engine::Current().RunState<LiveColliders>().list) {
        if (!Hits(*collider, ray, maxDistance, layerMask, candidate) || (found && !(candidate.distance < hit.distance))) continue;
        hit = candidate;
        found = true;
    }
    return found;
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
