// Box colliders and ray casts against them: the nearest hit or all hits by distance, under a layer mask.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class ComponentRegistry;

struct LayerMask {
    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
    static constexpr std::uint32_t Nothing = 0u;
    static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Of(layer)) != 0u; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised by the constructor

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Equal to the bit (a negative zero or a NaN included): what kept cast inputs are compared with,
// so that a kept answer is the one the same inputs give.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
static_assert(sizeof(Ray) == 6 * sizeof(float) && sizeof(Rect) == 4 * sizeof(float), "compared without padding");

class Collider;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Transform* transform() const;
    GameObject* gameObject() const;
};

// A collider takes part in ray casts while it is enabled and its object is active in the hierarchy.
class Collider : public Behaviour {
public:
    // Distance along the ray to where it enters the collider; false when it misses, starts inside
    // or the hit lies beyond maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

protected:
    Collider() = default;
    // Its engine lists it for the ray casts while it is live, so that a cast walks the live
    // colliders alone and no search of the scene's objects follows a collider coming or going.
    void OnEnable() final;
    void OnDisable() final;
};

// A box of `size` around `center`, both in the object's local space (so its scale and rotation apply).
class BoxCollider final : public Collider {
public:
    static constexpr std::string_view ClassName = "BoxCollider";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);

    BoxCollider() = default;
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

private:
    // The last cast and its answer. The input casts the same pointer ray every frame while the
    // pointer and the boxes rest; a ray, range, box or placement that differs in any bit from the
    // kept one's makes the answer anew.
    struct LastCast {
        bool made = false;
        Ray ray;
        float maxDistance = 0.0f;
        Vector3 center, size;
        std::uint64_t worldVersion = 0;
        bool hit = false;
        Vector3 point, normal;
        float distance = 0.0f;
    };
    // Casts anew and keeps the answer with what it was made from.
    void Recast(const Transform& placement, const Ray& ray, float maxDistance) const;
    bool Cast(const Transform& placement, const Ray& ray, float maxDistance, RaycastHit& hit) const;
    mutable LastCast last_;
};

// A rigid body as data: the headless engine simulates no physics, so only its flags are kept (a
// kinematic body beside a collider marks an object that code moves and rays hit).
class Rigidbody final : public Behaviour {
public:
    static constexpr std::string_view ClassName = "Rigidbody";
    static void DescribeFields(ComponentRegistry& registry, std::string_view className);
    Rigidbody() = default;

    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
};

class Physics {
public:
    static constexpr float kInfinity = Mathf::Infinity;
    // The nearest hit of the current engine's colliders on `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::Everything);
    // Every hit, nearest first (equal distances in collider creation order).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = LayerMask::Everything);
};

}  // namespace engine
