// SpawnPool: a named set of template pools on one scene object, whose instances live under it.
#pragma once

#include "game/presentation/effects/TemplatePool.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace effects {

// Lifetime: a behaviour of its scene object; it registers itself with Quayward::Pools when it
// awakes (under poolName, unless that name is taken) and unregisters, stops its routines and
// destroys every instance it made when its object is destroyed. It owns its template pools.
// The list view (operator[], Count, begin/end) holds the instances handed out and not yet
// returned, in hand-out order; it cannot be changed except through Spawn and Despawn.
// Main thread only.
class SpawnPool : public engine::Behaviour {
public:
    using TransformRef = engine::Ref<engine::Transform>;

    // Scene settings, read when the pool awakes.
    std::string poolName;
    bool matchPoolScale = false;
    bool matchPoolLayer = false;
    bool dontDestroyOnLoad = false;
    bool logMessages = false;
    std::vector<std::shared_ptr<TemplatePool>> _perTemplatePoolOptions;
    float maxParticleDespawnTime = 60.0f;

    engine::Transform* group() const { return group_.Get(); }

    // Registers a template pool (unless its template already has one, which is an error logged and
    // otherwise ignored) and preloads it.
    void CreateTemplatePool(std::shared_ptr<TemplatePool> templatePool);
    void CreatePrefabPool(std::shared_ptr<TemplatePool> templatePool) { CreateTemplatePool(std::move(templatePool)); }
    TemplatePool* GetTemplatePool(std::string_view templateName) const;
    TemplatePool* GetTemplatePool(const engine::Transform* templateTransform) const;
    engine::Transform* GetTemplate(const engine::Transform* templateTransform) const;
    engine::GameObject* GetTemplate(const engine::GameObject* templateObject) const;
    const std::vector<std::shared_ptr<TemplatePool>>& templatePools() const { return _templatePools; }
    // Template name to template, in name order.
    const std::map<std::string, TransformRef, std::less<>>& templates() const { return templates_; }

    // An instance of `templateTransform` placed there, under the group, sent "OnSpawned"; a
    // template without a pool gets one with default settings. Null at an instance limit.
    engine::Transform* Spawn(engine::Transform* templateTransform, engine::Vector3 position, engine::Quaternion rotation);
    engine::Transform* Spawn(engine::Transform* templateTransform) {
        return Spawn(templateTransform, engine::Vector3::zero(), engine::Quaternion::identity());
    }
    engine::Transform* SpawnForceActiveRecursively(engine::Transform* templateTransform, engine::Vector3 position,
                                                   engine::Quaternion rotation);
    engine::Transform* SpawnForceActiveRecursively(engine::Transform* templateTransform) {
        return SpawnForceActiveRecursively(templateTransform, engine::Vector3::zero(), engine::Quaternion::identity());
    }
    // Adopts an instance placed in a scene into the pool of the template named templateName.
    void Add(engine::Transform* instance, std::string_view templateName, bool despawn, bool parent);

    // Returns a handed-out instance to its template pool; unknown or inactive instances are ignored.
    void Despawn(engine::Transform* instance);
    void Despawn(engine::Transform* instance, float seconds);
    void DespawnAll();
    bool IsSpawned(const engine::Transform* instance) const;

    engine::Transform* operator[](int index) const { return _spawned.at(static_cast<std::size_t>(index)).Get(); }
    int Count() const { return static_cast<int>(_spawned.size()); }
    std::deque<TransformRef>::const_iterator begin() const { return _spawned.begin(); }
    std::deque<TransformRef>::const_iterator end() const { return _spawned.end(); }
    std::vector<engine::Transform*> CopyTo() const;

    // Runs `routine` as one of this pool's routines: first step at once, then once per frame; all
    // stop when the pool is destroyed.
    void StartRoutine(Fibers::Coroutine routine);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class TemplatePool;
    void RemoveSpawned(const engine::Transform* instance);

    TransformRef group_;
    std::map<std::string, TransformRef, std::less<>> templates_;
    std::vector<std::shared_ptr<TemplatePool>> _templatePools;
    // Returned mostly oldest first, like the template pools' lists: a deque takes from the front
    // without moving the rest.
    std::deque<TransformRef> _spawned;
    std::vector<std::unique_ptr<Fibers::Fiber>> routines_;
    bool registered_ = false;
};

}  // namespace effects
