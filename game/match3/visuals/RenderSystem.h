// The render system of the visual world: gives each renderable a scene object made from its
// piece's template, creates the piece's visual components on it and keeps its transform and
// visibility in line with the visual entity every frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ecs/templates/EntityTemplateDatabase.h"
#include "core/ecs/world/Event.h"
#include "core/ecs/world/System.h"
#include "game/match3/visuals/EventRunner.h"
#include "game/match3/visuals/RenderObjectPool.h"

namespace engine {
class GameObject;
}

namespace Match3::Visuals {

// A template id that no pool serves, outside editor mode.
class MissingRenderPool : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The template scene object of a piece's template id, or none when the piece has no picture.
using SceneTemplateSource = std::function<engine::GameObject*(std::string_view templateId)>;
// The engine's templates "<folder>/<id>" (data/Templates/<folder>/<id>.json), loaded once.
SceneTemplateSource EngineSceneTemplates(std::string folder);

class RenderSystem : public ECS::System {
public:
    static constexpr std::int32_t kPoolBatchSize = 2;
    using PoolTable = std::map<std::string, std::unique_ptr<RenderObjectPool>, std::less<>>;

    explicit RenderSystem(SceneTemplateSource sceneTemplates) : sceneTemplates_(std::move(sceneTemplates)) {}

    // The pools are shared by every render system of the process; a run starts without any.
    static void ResetPools();
    static const PoolTable* Pools();

    void Initialize(std::shared_ptr<ECS::IEntityTemplateDatabase> database, EventRunner* eventRunner, bool editorMode);
    void CreatePools();
    void CreateInstance(const std::shared_ptr<ECS::Entity>& visualEntity);
    void AlignEntity(ECS::Entity& visualEntity);
    void Update(float dt) override;

    bool EditorMode() const { return editorMode_; }

    ECS::Event<engine::GameObject*> ObjectInstantiated;
    ECS::Event<engine::GameObject*> ObjectDestroyed;

protected:
    void SetComponentTypes(ECS::ComponentList& list) override;
    void EntityAdded(ECS::Entity& entity) override;
    void EntityRemoved(ECS::Entity& entity) override;

private:
    engine::GameObject* MakeCopy(const std::string& templateId);

    SceneTemplateSource sceneTemplates_;
    std::shared_ptr<ECS::IEntityTemplateDatabase> database_;
    EventRunner* eventRunner_ = nullptr;
    bool editorMode_ = false;
};

} // namespace Match3::Visuals
