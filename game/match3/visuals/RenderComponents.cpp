/*
 * Swaps the scene object behind a renderable, announcing real changes only, and makes the visual
 * component classes known to the registry.
 */
#include "game/match3/visuals/RenderComponents.h"

#include "engine/scene/GameObject.h"

namespace Match3::Visuals {

void Renderable::SetSceneObject(engine::GameObject* sceneObject) {
    if (sceneObject == sceneObject_) return;
    // Both pointers change before the event, so handlers read a matching pair.
    sceneObject_ = sceneObject;
    transform_ = sceneObject ? sceneObject->transform() : nullptr;
    SceneObjectChanged.Raise(*this);
}

void RegisterMatch3VisualComponents(ECS::ComponentRegistry& registry) {
    registry.Register<EntityReference>();
    registry.Register<Renderable>();
    registry.Register<Transform2d>();
}

} // namespace Match3::Visuals
