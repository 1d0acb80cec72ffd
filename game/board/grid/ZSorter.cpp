// Depth sorting of board objects by layer.
#include "game/board/grid/ZSorter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <bit>
#include <cstdint>

namespace board {

namespace {

bool SameBits(engine::Vector3 a, engine::Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

bool ZSorter::SettledAround(const engine::Transform& t) const {
    const engine::Transform* parent = t.parent();
    return settled_.valid && settled_.parent == parent && (!parent || settled_.parentVersion == parent->worldVersion()) &&
           settled_.layer == layerValue();
}

bool ZSorter::MovedWithinTheBand(const engine::Transform& t) const {
    return settled_.inBand && settled_.flatParent && std::bit_cast<std::uint32_t>(t.localPosition().z) == settled_.localZBits;
}

void ZSorter::Settle(const engine::Transform& t, bool inBand) {
    const engine::Transform* parent = t.parent();
    settled_ = Settled{true, t.moveCount(), parent, parent ? parent->worldVersion() : 0, layerValue()};
    if (!inBand) return;
    settled_.inBand = true;
    settled_.localZBits = std::bit_cast<std::uint32_t>(t.localPosition().z);
    // World z is m20 x + m21 y + m22 z + m23 of the local point: with both zero, x and y add nothing.
    if (!parent) {
        settled_.flatParent = true;
    } else {
        const engine::Matrix4x4 world = parent->localToWorldMatrix();
        settled_.flatParent = world.m20 == 0.0f && world.m21 == 0.0f;
    }
}

bool ZSorter::Sort() {
    // A component's object, and the object's transform, stay the same for the component's life.
    if (!transform_) transform_ = transform();
    engine::Transform* t = transform_;
    if (!t) return false;
    const bool around = SettledAround(*t);
    // The same placement and layer give the same result: nothing to do.
    if (around && settled_.moveCount == t->moveCount()) return true;
    // Moved, but only where its world z cannot follow: still in the band, as the full test would find.
    if (around && MovedWithinTheBand(*t)) {
        settled_.moveCount = t->moveCount();
        return false;
    }
    engine::Vector3 p = t->position();
    if (!NeedsDepthSort(p.z, layerValue())) {
        Settle(*t, true);
        return false;
    }
    p.z = SortedDepth(p.y, layerValue());
    const engine::Vector3 before = t->localPosition();
    t->SetPosition(p);
    // Set back where it was, the next sort would do just the same.
    if (SameBits(before, t->localPosition())) Settle(*t, false);
    else settled_.valid = false;
    return false;
}

ZSorter* FindZSorter(const engine::Component& component) {
    return component.gameObject() ? component.GetComponent<ZSorter>() : nullptr;
}

ZSorter* FindZSorter(const engine::GameObject& sceneObject) { return sceneObject.GetComponent<ZSorter>(); }

void AdjustTransform(ZLayer layer, engine::Transform& transform) {
    engine::Vector3 p = transform.position();
    p.z = LayerDepth(static_cast<int>(layer));
    transform.SetPosition(p);
}

void ZSorter::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<ZSorter>(className, "layer", &ZSorter::layer_);
}

}  // namespace board
