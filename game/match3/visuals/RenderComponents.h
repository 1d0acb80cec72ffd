// The components of a visual entity: its 2D transform, its renderable (the scene object shown for
// it) and the reference between a logic piece and its visual entity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ecs/world/Component.h"
#include "core/ecs/world/ComponentRegistry.h"
#include "core/ecs/world/Entity.h"
#include "core/ecs/world/Event.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Match3::Visuals {

// A logic piece and its visual entity each carry one naming the other. Held weakly: each world
// owns its entities, and a reference never keeps the other side alive.
class EntityReference : public ECS::Component<EntityReference> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Visuals.EntityReference";
    std::shared_ptr<ECS::Entity> Reference() const { return reference_.lock(); }
    void SetReference(const std::shared_ptr<ECS::Entity>& entity) { reference_ = entity; }
    void Clone(const EntityReference&) override {}

private:
    std::weak_ptr<ECS::Entity> reference_;
};

class Renderable : public ECS::Component<Renderable> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Visuals.Renderable";

    std::string TemplateId;
    bool InFront = false;
    bool InBack = false;
    std::int32_t Layer = 0;
    bool Visible = false;
    std::int32_t HorizontalOrder = 0;
    std::int32_t SortingOrder = 0;
    bool OnlyUseSortingOrder = false;

    engine::GameObject* SceneObject() const { return sceneObject_; }
    // A different object is stored with its transform and announced.
    void SetSceneObject(engine::GameObject* sceneObject);
    engine::Transform* Transform() const { return transform_; }

    void Clone(const Renderable&) override {}

    ECS::Event<Renderable&> SceneObjectChanged;

private:
    engine::GameObject* sceneObject_ = nullptr;
    engine::Transform* transform_ = nullptr;
};

class Transform2d : public ECS::Component<Transform2d> {
public:
    static constexpr std::string_view QualifiedName = "Match3.Visuals.Transform2d";
    engine::Vector2 Position{0.0f, 0.0f};
    engine::Vector2 Offset{0.0f, 0.0f};
    engine::Vector2 Scale{1.0f, 1.0f};
    float Depth = 0.0f;
};

// After the logic's classes, before any entity or system is made.
void RegisterMatch3VisualComponents(ECS::ComponentRegistry& registry);

} // namespace Match3::Visuals
