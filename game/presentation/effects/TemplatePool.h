// TemplatePool: the instances of one object template, handed out and taken back oldest first.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

#include <deque>
#include <memory>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace effects {

class SpawnPool;

// A plain object owned by its SpawnPool once registered (through shared_ptr, so callers may keep
// one to read its counts). Instances are made by copying the template's template asset
// (engine::Clone): the template must be a template asset or an instance of one. Main thread only.
class TemplatePool {
public:
    using TransformRef = engine::Ref<engine::Transform>;

    explicit TemplatePool(engine::Transform* templateTransform);

    engine::Transform* templateTransform() const { return template_.Get(); }
    engine::GameObject* templateObject() const { return templateObject_.Get(); }

    // Settings, read when the pool preloads, spawns, despawns and culls.
    int preloadAmount = 1;
    bool preloadTime = false;
    int preloadFrames = 2;
    float preloadDelay = 0.0f;
    bool limitInstances = false;
    int limitAmount = 100;
    bool limitFIFO = false;
    bool cullDespawned = false;
    int cullAbove = 50;
    int cullDelay = 60;
    int cullMaxPerPass = 5;
    bool _logMessages = false;
    bool forceLoggingSilent = false;

    SpawnPool* spawnPool = nullptr;
    bool cullingActive = false;

    // Hands out an instance at the given placement (recycling the oldest inactive one, or making a
    // new one) and sends it "OnSpawned"; null when the instance limit refuses.
    engine::Transform* SpawnInstance(engine::Vector3 position, engine::Quaternion rotation);
    // Makes a new active instance, named after the template with its number ("Dot004"), parented
    // under the pool's group; null at the instance limit.
    engine::Transform* SpawnNew(engine::Vector3 position, engine::Quaternion rotation);
    engine::Transform* SpawnNew() { return SpawnNew(engine::Vector3::zero(), engine::Quaternion::identity()); }
    // Moves a spawned instance to the inactive list, sends it "OnDespawned" and deactivates it;
    // starts culling when it is due. Always true.
    bool DespawnInstance(engine::Transform* instance);
    // Adopts an instance made elsewhere, inactive (despawn) or handed out.
    void AddUnpooled(engine::Transform* instance, bool despawn);
    void PreloadInstances();
    // Destroys the objects of every instance, inactive first, and forgets them.
    void SelfDestruct();

    int totalCount() const { return static_cast<int>(_spawned.size() + _despawned.size()); }
    const std::deque<TransformRef>& spawned() const { return _spawned; }
    const std::deque<TransformRef>& despawned() const { return _despawned; }
    bool preloaded() const { return _preloaded; }

    // One culling pass: destroys up to cullMaxPerPass inactive instances, oldest first, while the
    // total is above cullAbove.
    void CullPass();

    bool HoldsSpawned(const engine::Transform* instance) const;
    bool HoldsDespawned(const engine::Transform* instance) const;

private:
    friend class SpawnPool;
    // Whether the list holds a handle to instance (never for null).
    static bool HoldsInstance(const std::deque<TransformRef>& list, const engine::Transform* instance);
    // Removes the first handle to instance, if any.
    static void EraseInstance(std::deque<TransformRef>& list, const engine::Transform* instance);
    // The name SpawnNew gives instance number n.
    std::string InstanceName(int number) const;
    void StartCulling();
    void PreloadOverTimeRoutineStart();

    TransformRef template_;
    engine::Ref<engine::GameObject> templateObject_;
    // Deques: instances come back and go out again oldest first, so both lists are mostly taken
    // from the front, which a vector pays for by moving every handle behind it.
    std::deque<TransformRef> _spawned;
    std::deque<TransformRef> _despawned;
    bool _preloaded = false;
};

// The name other code uses for a template pool.
using PrefabPool = TemplatePool;

}  // namespace effects
