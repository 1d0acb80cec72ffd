/*
 * Gives visual entities their scene objects and keeps the two aligned. An entity that joins gets a
 * copy of its template, from the shared pools in play or cloned directly in editor mode, and the
 * visual components on that copy are created for the logic piece. Each update then writes the
 * entity's transform and visibility to the copy, and removal hands it back to its pool or destroys
 * it. Initialize must come before entities are added, since it chooses the mode and builds the
 * pools.
 */
#include "game/match3/visuals/RenderSystem.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/match3/visuals/RenderComponents.h"
#include "game/match3/visuals/VisualComponent.h"

namespace Match3::Visuals {

namespace {

// Null means that no pools were created yet, which differs from an empty table. The reference lets
// callers fill or reset the one shared pointer.
std::unique_ptr<RenderSystem::PoolTable>& SharedPools() {
    static std::unique_ptr<RenderSystem::PoolTable> pools;
    return pools;
}

} // namespace

SceneTemplateSource EngineSceneTemplates(std::string folder) {
    return [folder = std::move(folder)](std::string_view templateId) -> engine::GameObject* {
        const std::string name = folder + "/" + std::string(templateId);
        // Cells and spawners have no picture: asked without the engine's error for a miss.
        if (!engine::Engine::Current().HasTemplate(name)) return nullptr;
        return engine::LoadTemplateAsset(name);
    };
}

// Destroys the idle copies only; copies handed out stay in the scene. The next CreatePools builds
// a new table.
void RenderSystem::ResetPools() {
    auto& pools = SharedPools();
    if (pools) {
        for (auto& [id, pool] : *pools) pool->Destroy();
    }
    pools.reset();
}

const RenderSystem::PoolTable* RenderSystem::Pools() { return SharedPools().get(); }

void RenderSystem::Initialize(std::shared_ptr<ECS::IEntityTemplateDatabase> database, EventRunner* eventRunner, bool editorMode) {
    database_ = std::move(database);
    eventRunner_ = eventRunner;
    editorMode_ = editorMode;
    if (!editorMode_) CreatePools();
}

void RenderSystem::CreatePools() {
    auto& pools = SharedPools();
    // The first system's database and template source decide the pools; later systems reuse them
    // until ResetPools.
    if (pools) return;
    pools = std::make_unique<PoolTable>();
    if (!database_) return;
    for (const auto& entry : database_->IterateEntities()) {
        if (pools->count(entry.id)) continue;  // ids are unique; the first row wins
        engine::GameObject* sceneTemplate = sceneTemplates_ ? sceneTemplates_(entry.id) : nullptr;
        if (!sceneTemplate) continue;
        pools->emplace(entry.id, std::make_unique<RenderObjectPool>(sceneTemplate, kPoolBatchSize));
    }
}

// An id without a row or picture gives null in editor mode, but throws in play when no pool
// carries it.
engine::GameObject* RenderSystem::MakeCopy(const std::string& templateId) {
    if (editorMode_) {
        if (!database_ || !database_->FindTemplate(templateId)) return nullptr;
        engine::GameObject* sceneTemplate = sceneTemplates_ ? sceneTemplates_(templateId) : nullptr;
        return sceneTemplate ? engine::Clone(*sceneTemplate) : nullptr;
    }
    if (const auto* pools = Pools()) {
        if (auto found = pools->find(templateId); found != pools->end()) return found->second->Instantiate();
    }
    throw MissingRenderPool("no scene-object pool for the template id \"" + templateId + "\"");
}

void RenderSystem::CreateInstance(const std::shared_ptr<ECS::Entity>& visualEntity) {
    auto renderable = visualEntity->GetComponent<Renderable>();
    // An entity that already has its scene object is left alone, so PieceCreated and EntityAdded
    // can both call this.
    if (!renderable || renderable->SceneObject()) return;
    engine::GameObject* copy = MakeCopy(renderable->TemplateId);
    if (!copy) return;
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    // Raised before the components are created and before the renderable names the copy.
    ObjectInstantiated.Raise(copy);

    // Components are created from the logic piece when the reference still resolves, otherwise
    // from the visual entity itself.
    std::shared_ptr<ECS::Entity> logicEntity = visualEntity;
    if (auto reference = visualEntity->GetComponent<EntityReference>()) {
        if (auto referenced = reference->Reference()) logicEntity = referenced;
    }
    for (VisualComponentBase* component : copy->GetComponentsInChildren<VisualComponentBase>(true)) {
        // Attach goes first because Create may already schedule on the runner.
        component->Attach(eventRunner_, visualEntity, editorMode_);
        component->Create(*logicEntity);
    }
    // Stored last, so handlers of SceneObjectChanged find the components created.
    renderable->SetSceneObject(copy);
}

void RenderSystem::AlignEntity(ECS::Entity& visualEntity) {
    auto renderable = visualEntity.GetComponent<Renderable>();
    if (!renderable || !renderable->Transform()) return;
    auto transform2d = visualEntity.GetComponent<Transform2d>();
    if (!transform2d) return;
    engine::Transform* transform = renderable->Transform();
    // Position (300, 200) with offset (0, 10) gives local (300, 210), with Depth as z.
    transform->SetLocalPosition(engine::Vector3(transform2d->Position.x + transform2d->Offset.x,
                                                transform2d->Position.y + transform2d->Offset.y, transform2d->Depth));
    transform->SetLocalScale(engine::Vector3(transform2d->Scale.x, transform2d->Scale.y, 1.0f));
    engine::GameObject* sceneObject = renderable->SceneObject();
    if (sceneObject->activeSelf() != renderable->Visible) sceneObject->SetActive(renderable->Visible);
}

void RenderSystem::SetComponentTypes(ECS::ComponentList& list) { list.Add<Transform2d>().Add<Renderable>(); }

void RenderSystem::EntityAdded(ECS::Entity& entity) {
    CreateInstance(entity.shared_from_this());
    AlignEntity(entity);
}

void RenderSystem::Update(float) {
    for (const auto& entity : Entities()) AlignEntity(*entity);
}

void RenderSystem::EntityRemoved(ECS::Entity& entity) {
    auto renderable = entity.GetComponent<Renderable>();
    if (!renderable) return;
    engine::GameObject* sceneObject = renderable->SceneObject();
    // Raised even when the entity had no scene object, so handlers must accept null.
    ObjectDestroyed.Raise(sceneObject);
    if (sceneObject) {
        if (editorMode_) {
            engine::Object::DestroyImmediate(sceneObject);
        } else if (const auto* pools = Pools()) {
            // The pool is looked up by TemplateId, which must therefore stay unchanged while the
            // copy is in use.
            if (auto found = pools->find(renderable->TemplateId); found != pools->end()) found->second->Destroy(sceneObject);
        }
    }
    renderable->SetSceneObject(nullptr);
}

} // namespace Match3::Visuals
