// Engine behaviour that keeps its object's world depth in line with its depth layer.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/ZLayer.h"

#include <cstdint>
#include <string_view>

namespace engine {
class Component;
class ComponentRegistry;
class GameObject;
}  // namespace engine

namespace board {

// Once per frame, after the updates: when the object's world z strays more than 0.01 from its
// layer's depth, z becomes y / 10000 - layer / 100 (x and y unchanged). Disabled, it leaves z alone.
class ZSorter : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ZSorter";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ZLayer layer() const { return layer_; }
    void SetLayer(ZLayer layer) {
        layer_ = layer;
        Wake();
    }
    // Same rule with any integer layer (pieces use 100 + 50 per tile layer).
    int layerValue() const { return static_cast<int>(layer_); }
    void SetLayerValue(int value) { SetLayer(static_cast<ZLayer>(value)); }

protected:
    // A frame that finds it settled rests it until its object or one above it moves, or its
    // layer changes; one that moves every frame stays on the pass. Inline, and with no call
    // before the full sort: a springing piece's sorter runs every frame and nearly always ends in
    // the tests before it.
    void LateUpdate() override {
        if (const engine::Transform* t = transform_; t && SettledAround(*t)) {
            // The same placement and layer give the same result: nothing to do.
            if (settled_.moveCount == t->moveCount()) {
                RestUntilMoved(kLateUpdate);
                return;
            }
            // Moved under the same parent placement (a piece's spring): still in the band, as the
            // full test would find from the same world z, it is left where it is.
            if (!NeedsDepthSortAt(SettledWorldZ(*t), settled_.depth)) {
                settled_.moveCount = t->moveCount();
                return;
            }
        }
        SortFromWorldZ();
    }

private:
    // A sort that left the object where it found it repeats itself every frame until the object,
    // its parent's placement or the layer changes: what that sort saw, to pass over the repeats.
    struct Settled {
        bool valid = false;
        std::uint64_t moveCount = 0;
        const engine::Transform* parent = nullptr;
        std::uint64_t parentVersion = 0;
        int layer = 0;
        // LayerDepth(layer), worked out once.
        float depth = 0.0f;
        // The parent's world z row then: under the same placement a moved object's world z is
        // m20 x + m21 y + m22 z + m23 of its local point, as position() works it out.
        float m20 = 0.0f, m21 = 0.0f, m22 = 1.0f, m23 = 0.0f;
    };
    // The object's parent, the parent's placement and the layer as the last sort left them. A
    // placement not kept now is not the one the sort saw: its next version is a new one.
    bool SettledAround(const engine::Transform& t) const {
        const engine::Transform* parent = t.parent();
        return settled_.valid && settled_.parent == parent && (!parent || parent->WorldKeptAt(settled_.parentVersion)) &&
               settled_.layer == layerValue();
    }
    // The object's world z, under the placement the last sort saw.
    float SettledWorldZ(const engine::Transform& t) const {
        const engine::Vector3 p = t.localPosition();
        if (!settled_.parent) return p.z;
        return settled_.m20 * p.x + settled_.m21 * p.y + settled_.m22 * p.z + settled_.m23;
    }
    void Settle(const engine::Transform& t);
    // The full test, from the object's world z (the first sort also finds the transform).
    void SortFromWorldZ();

    ZLayer layer_ = ZLayer::BoardPiece;
    engine::Transform* transform_ = nullptr;
    Settled settled_;
};

// The ZSorter on the component's object, or none.
ZSorter* FindZSorter(const engine::Component& component);
// The ZSorter on the object, or none.
ZSorter* FindZSorter(const engine::GameObject& sceneObject);
// Sets the transform's world z to -layer / 100, keeping x and y.
void AdjustTransform(ZLayer layer, engine::Transform& transform);

// The depth-layer operations that pieces and effects use, under one name.
struct ZLayerExtension {
    // The world z of a layer, -layer / 100: BoardPiece -1, EffectOverlay -6.
    static constexpr float Z(ZLayer layer) { return LayerDepth(static_cast<int>(layer)); }
    // Sets the transform's world z to Z(layer), keeping x and y.
    static void AdjustTransform(ZLayer layer, engine::Transform& transform) { board::AdjustTransform(layer, transform); }
    // The ZSorter on that object; none for none.
    static board::ZSorter* ZSorter(const engine::Component* component) { return component ? FindZSorter(*component) : nullptr; }
    static board::ZSorter* ZSorter(const engine::GameObject* sceneObject) { return sceneObject ? FindZSorter(*sceneObject) : nullptr; }
};

}  // namespace board
