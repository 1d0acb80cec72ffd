// Depth sorting of board objects by layer.
#include "game/board/grid/ZSorter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <bit>
#include <cstdint>

namespace board {

namespace {

// Unlike float ==, a bit comparison tells 0 from -0 and lets a NaN match itself, so only an exact
// repeat counts.
bool SameBits(engine::Vector3 a, engine::Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

// Records what LateUpdate compares on later frames to skip the full sort.
void ZSorter::Settle(const engine::Transform& t) {
    const engine::Transform* parent = t.parent();
    settled_ = Settled{true, t.moveCount(), parent, 0, layerValue(), LayerDepth(layerValue())};
    // Without a parent the local z is the world z, so no matrix row or version is needed.
    if (!parent) return;
    const engine::Matrix4x4& world = parent->localToWorldMatrix();
    // Read after the matrix was fetched, so that the version goes with the row copied below.
    settled_.parentVersion = parent->worldVersion();
    settled_.m20 = world.m20;
    settled_.m21 = world.m21;
    settled_.m22 = world.m22;
    settled_.m23 = world.m23;
}

void ZSorter::SortFromWorldZ() {
    // A component's object, and the object's transform, stay the same for the component's life.
    if (!transform_) transform_ = transform();
    engine::Transform* t = transform_;
    if (!t) return;
    engine::Vector3 p = t->position();
    if (!NeedsDepthSort(p.z, layerValue())) {
        Settle(*t);
        return;
    }
    // For layer 100, y = 5 gives -0.9995, inside the band. At y = 200 it gives -0.98, outside it,
    // so the band test alone would sort the object again every frame; the comparison after
    // SetPosition catches that repeat.
    p.z = SortedDepth(p.y, layerValue());
    const engine::Vector3 before = t->localPosition();
    t->SetPosition(p);
    // Set back where it was, the next sort would do just the same.
    if (SameBits(before, t->localPosition())) Settle(*t);
    else settled_.valid = false;
}

ZSorter* FindZSorter(const engine::Component& component) {
    return component.gameObject() ? component.GetComponent<ZSorter>() : nullptr;
}

ZSorter* FindZSorter(const engine::GameObject& sceneObject) { return sceneObject.GetComponent<ZSorter>(); }

// Leaves out the y tie-break of SortedDepth, so objects on one layer get the same z. An active
// ZSorter set to another layer can move the object back.
void AdjustTransform(ZLayer layer, engine::Transform& transform) {
    engine::Vector3 p = transform.position();
    p.z = LayerDepth(static_cast<int>(layer));
    transform.SetPosition(p);
}

void ZSorter::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The field is bound to the member itself, not to SetLayer, which also calls Wake.
    registry.RegisterField<ZSorter>(className, "layer", &ZSorter::layer_);
}

}  // namespace board
