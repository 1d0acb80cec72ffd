// Spawn pools: registration, hand-out and return of instances across their template pools.
#include "game/presentation/effects/SpawnPool.h"

#include "game/presentation/effects/SpawnPoolsDict.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace effects {

namespace {

using engine::Transform;

// Hands out instances of templates and takes them back. Each template has a TemplatePool that
// makes and holds its instances, while SpawnPool keeps its own list, _spawned, of those handed out
// across them, so both records must change together on every spawn and return. Spawn creates a
// missing template pool on demand through CreateTemplatePool, which refuses duplicates and starts
// the preloading. Delayed returns run as fibers that the pool owns, and they end with it.
void RemoveAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
}

}  // namespace

void SpawnPool::Awake() {
    if (dontDestroyOnLoad) engine::Object::DontDestroyOnLoad(gameObject());
    group_ = TransformRef(transform());
    // A name already set is kept. Otherwise an object called "SmokePool(Clone)" becomes
    // "Smoke(Clone)" after the first removal and "Smoke" after the second.
    if (poolName.empty()) {
        poolName = gameObject()->name();
        RemoveAll(poolName, "Pool");
        RemoveAll(poolName, "(Clone)");
    }
    for (auto& options : _perTemplatePoolOptions) {
        if (!options || !options->templateTransform()) continue;
        // Both lists are emptied before the pool is created, so preloading starts from no
        // instances.
        options->_spawned.clear();
        options->_despawned.clear();
        CreateTemplatePool(options);
    }
    // The result is remembered so that OnDestroy takes this pool out only if it was accepted here.
    registered_ = Quayward::Pools.Add(*this);
}

void SpawnPool::OnDestroy() {
    if (registered_) Quayward::Pools.Remove(*this);
    registered_ = false;
    // Pending delayed returns hold a plain pointer to this pool, so their fibers go before the
    // template pools are torn down.
    routines_.clear();
    _spawned.clear();
    for (auto& templatePool : _templatePools) templatePool->SelfDestruct();
    _templatePools.clear();
    templates_.clear();
}

void SpawnPool::StartRoutine(Fibers::Coroutine routine) {
    // Finished fibers are cleared only when a new routine starts, so the last ones stay in the
    // list until then. Each fiber is held by pointer, which keeps its address fixed as the list
    // grows.
    std::erase_if(routines_, [](const std::unique_ptr<Fibers::Fiber>& f) { return f->IsTerminated(); });
    routines_.push_back(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    routines_.back()->Start(std::move(routine));
}

void SpawnPool::CreateTemplatePool(std::shared_ptr<TemplatePool> templatePool) {
    if (!templatePool) return;
    // A template counts as present if either its transform or its object matches a registered
    // pool.
    if (GetTemplatePool(templatePool->templateTransform()) ||
        std::any_of(_templatePools.begin(), _templatePools.end(), [&](const std::shared_ptr<TemplatePool>& p) {
            return p->templateObject() == templatePool->templateObject();
        })) {
        engine::Debug::LogError("SpawnPool " + poolName + ": a template pool for '" +
                                (templatePool->templateObject() ? templatePool->templateObject()->name() : std::string("?")) +
                                "' already exists");
        return;
    }
    // Set only once the pool is accepted; Spawn relies on this to recognise a refusal.
    templatePool->spawnPool = this;
    _templatePools.push_back(templatePool);
    // When two templates share a name, the first keeps it, and the second can be found only by its
    // transform.
    if (auto* object = templatePool->templateObject()) templates_.try_emplace(object->name(), templatePool->templateTransform());
    templatePool->PreloadInstances();
}

TemplatePool* SpawnPool::GetTemplatePool(std::string_view templateName) const {
    auto it = templates_.find(templateName);
    // The name leads to a transform handle and that to the pool, so a template destroyed since
    // registration gives null.
    return it == templates_.end() ? nullptr : GetTemplatePool(it->second.Get());
}

TemplatePool* SpawnPool::GetTemplatePool(const Transform* templateTransform) const {
    if (!templateTransform) return nullptr;
    for (auto& p : _templatePools)
        if (p->templateTransform() == templateTransform) return p.get();
    return nullptr;
}

engine::GameObject* SpawnPool::GetTemplate(const engine::GameObject* instanceOrTemplateObject) const {
    if (!instanceOrTemplateObject) return nullptr;
    for (auto& p : _templatePools)
        if (p->templateObject() == instanceOrTemplateObject) return p->templateObject();
    return nullptr;
}

Transform* SpawnPool::GetTemplate(const Transform* instanceOrTemplate) const {
    if (!instanceOrTemplate) return nullptr;
    for (auto& p : _templatePools)
        if (p->templateObject() == instanceOrTemplate->gameObject()) return p->templateTransform();
    return nullptr;
}

Transform* SpawnPool::Spawn(Transform* templateTransform, engine::Vector3 position, engine::Quaternion rotation) {
    if (!templateTransform) return nullptr;
    Transform* instance = nullptr;
    TemplatePool* owner = nullptr;
    for (auto& p : _templatePools)
        if (p->templateObject() == templateTransform->gameObject()) {
            owner = p.get();
            break;
        }
    // The first spawn of an unregistered template makes its pool here, with whatever preloading
    // that pool asks for.
    if (!owner) {
        auto fresh = std::make_shared<TemplatePool>(templateTransform);
        CreateTemplatePool(fresh);
        // CreateTemplatePool returns nothing, so the back pointer shows whether it took the pool.
        if (fresh->spawnPool != this) return nullptr;
        owner = fresh.get();
    }
    instance = owner->SpawnInstance(position, rotation);
    // Nothing is listed as handed out when the template pool yields no instance.
    if (!instance) return nullptr;
    if (instance->parent() != group()) instance->SetParent(group(), true);
    _spawned.emplace_back(instance);
    return instance;
}

Transform* SpawnPool::SpawnForceActiveRecursively(Transform* templateTransform, engine::Vector3 position,
                                                  engine::Quaternion rotation) {
    Transform* instance = Spawn(templateTransform, position, rotation);
    if (instance) instance->gameObject()->SetActive(true);
    return instance;
}

void SpawnPool::Add(Transform* instance, std::string_view templateName, bool despawn, bool parent) {
    if (!instance) return;
    for (auto& p : _templatePools) {
        // Matching is by the template object's name, and the first match wins; with no match the
        // instance is left as it was.
        if (!p->templateObject() || p->templateObject()->name() != templateName) continue;
        p->AddUnpooled(instance, despawn);
        if (parent) instance->SetParent(group(), true);
        // An instance added as idle belongs to its template pool alone; only one added as in use
        // joins the handed-out list.
        if (!despawn) _spawned.emplace_back(instance);
        return;
    }
}

void SpawnPool::Despawn(Transform* instance) {
    if (!instance) return;
    for (auto& p : _templatePools) {
        // The template pool's own record decides, and the pool-wide list is then brought into step
        // with it.
        if (p->HoldsSpawned(instance)) {
            p->DespawnInstance(instance);
            RemoveSpawned(instance);
            return;
        }
        // Returning an instance that is already idle does nothing, so a repeated call cannot store
        // it twice. An instance that no template pool holds falls through the loop and is ignored
        // too.
        if (p->HoldsDespawned(instance)) return;
    }
}

namespace {

Fibers::Coroutine DespawnLater(SpawnPool* pool, engine::Ref<Transform> instance, float seconds) {
    co_yield Fibers::FiberHelper::Wait(seconds);
    // The instance may be destroyed during the wait, so it is held by handle and looked up again
    // here.
    if (Transform* t = instance.Get()) pool->Despawn(t);
}

}  // namespace

void SpawnPool::Despawn(Transform* instance, float seconds) {
    if (instance) StartRoutine(DespawnLater(this, TransformRef(instance), seconds));
}

void SpawnPool::DespawnAll() {
    // Despawn erases from _spawned, so the loop walks a copy, newest instance first.
    std::vector<TransformRef> all(_spawned.begin(), _spawned.end());
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (Transform* t = it->Get()) Despawn(t);
    // Instances destroyed while handed out leave gone handles behind.
    std::erase_if(_spawned, [](const TransformRef& r) { return !r; });
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    return TemplatePool::HoldsInstance(_spawned, instance);
}

std::vector<Transform*> SpawnPool::CopyTo() const {
    std::vector<Transform*> out;
    for (auto& r : _spawned)
        if (Transform* t = r.Get()) out.push_back(t);
    return out;
}

void SpawnPool::RemoveSpawned(const Transform* instance) { TemplatePool::EraseInstance(_spawned, instance); }

}  // namespace effects
