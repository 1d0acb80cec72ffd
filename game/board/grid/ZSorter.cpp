// Depth sorting of board objects by layer.
#include "game/board/grid/ZSorter.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace board {

void ZSorter::Sort() {
    engine::Transform* t = transform();
    if (!t) return;
    engine::Vector3 p = t->position();
    if (!NeedsDepthSort(p.z, layerValue())) return;
    p.z = SortedDepth(p.y, layerValue());
    t->SetPosition(p);
}

ZSorter* FindZSorter(const engine::Component& component) {
    return component.gameObject() ? component.GetComponent<ZSorter>() : nullptr;
}

void AdjustTransform(ZLayer layer, engine::Transform& transform) {
    engine::Vector3 p = transform.position();
    p.z = LayerDepth(static_cast<int>(layer));
    transform.SetPosition(p);
}

void ZSorter::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<ZSorter>(className, "layer", &ZSorter::layer);
}

}  // namespace board
