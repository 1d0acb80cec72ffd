// Template pools: making, recycling, preloading and culling the instances of one template.
#include "game/presentation/effects/TemplatePool.h"

#include "game/presentation/effects/SpawnPool.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "engine/scene/TemplateAssets.h"

#include <algorithm>
#include <cstdio>

namespace effects {

namespace {

using engine::Transform;
using TransformRef = TemplatePool::TransformRef;

}  // namespace

// Keeps the instances of one template in two queues, those handed out and those waiting, and moves
// handles between them so objects are reused instead of copied anew. A spawn takes the front of
// the waiting queue or falls back to SpawnNew; a despawn appends to the back of it. The limit, the
// naming and the culling all work from totalCount(), the sum of both queues. Timed preloading and
// culling run as routines on the owning SpawnPool and come back into these same methods, so the
// queues can change between any two of their steps.
bool TemplatePool::HoldsInstance(const std::deque<TransformRef>& list, const Transform* instance) {
    if (!instance) return false;
    for (const TransformRef& r : list)
        if (r.Get() == instance) return true;
    return false;
}

// Handles are compared by the object they resolve to. A null instance therefore matches a handle
// whose object is gone, and the first such handle is dropped.
void TemplatePool::EraseInstance(std::deque<TransformRef>& list, const Transform* instance) {
    // Instances mostly come back oldest first: the front is taken without a search.
    if (!list.empty() && list.front().Get() == instance) {
        list.pop_front();
        return;
    }
    auto it = std::find_if(list.begin(), list.end(), [&](const TransformRef& r) { return r.Get() == instance; });
    if (it != list.end()) list.erase(it);
}

// A null template is accepted: SpawnNew then returns null and PreloadInstances does nothing.
TemplatePool::TemplatePool(Transform* templateTransform)
    : template_(templateTransform), templateObject_(templateTransform ? templateTransform->gameObject() : nullptr) {}

bool TemplatePool::HoldsSpawned(const Transform* instance) const { return HoldsInstance(_spawned, instance); }
bool TemplatePool::HoldsDespawned(const Transform* instance) const { return HoldsInstance(_despawned, instance); }

std::string TemplatePool::InstanceName(int number) const {
    // Three digits are a minimum, not a cap: 7 gives "007" and 1234 gives "1234". Sixteen bytes
    // hold any 32-bit int with its sign and terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return (templateObject_ ? templateObject_->name() : std::string()) + digits;
}

Transform* TemplatePool::SpawnInstance(engine::Vector3 position, engine::Quaternion rotation) {
    // This counts only the instances handed out. With limitAmount 3 and three out, a fourth
    // request first sends the oldest back to the waiting queue, and the code below can hand it out
    // again at the new placement.
    if (limitInstances && limitFIFO && static_cast<int>(_spawned.size()) >= limitAmount && !_spawned.empty()) {
        Transform* oldest = _spawned.front().Get();
        if (oldest) {
            DespawnInstance(oldest);
            if (spawnPool) spawnPool->RemoveSpawned(oldest);
        } else {
            // The object behind the oldest handle is gone, so there is nothing to despawn;
            // dropping the handle frees its place under the limit.
            _spawned.pop_front();
        }
    }
    Transform* instance = nullptr;
    while (!instance) {
        if (_despawned.empty()) {
            instance = SpawnNew(position, rotation);
            break;
        }
        TransformRef oldest = std::move(_despawned.front());
        _despawned.pop_front();
        // Destroyed elsewhere while pooled: dropped, and a new one takes its turn.
        if (!oldest) {
            // The dead handle has already left the queue, so it no longer counts in totalCount()
            // when SpawnNew checks the limit.
            instance = SpawnNew(position, rotation);
            break;
        }
        instance = oldest.Get();
        _spawned.push_back(std::move(oldest));
        instance->SetPositionAndRotation(position, rotation);
        instance->gameObject()->SetActive(true);
    }
    // Sent after placement and activation, for new and recycled instances alike, so receivers see
    // the final position.
    if (instance) engine::BroadcastMessage(instance->gameObject(), "OnSpawned");
    return instance;
}

Transform* TemplatePool::SpawnNew(engine::Vector3 position, engine::Quaternion rotation) {
    // Waiting instances count towards this limit as well as those handed out.
    if (limitInstances && totalCount() >= limitAmount) return nullptr;
    engine::GameObject* source = templateObject_.Get();
    if (!source) return nullptr;
    Transform* group = spawnPool ? spawnPool->group() : nullptr;
    if (group) {
        // A zero position or identity rotation stands for "use the group's". This applies to new
        // instances only; a recycled one takes the placement exactly as passed.
        if (position == engine::Vector3::zero()) position = group->position();
        if (rotation == engine::Quaternion::identity()) rotation = group->rotation();
    }
    engine::GameObject* copy = engine::Clone(*source);
    if (!copy) return nullptr;
    Transform* instance = copy->transform();
    instance->SetPositionAndRotation(position, rotation);
    // The new instance is not in a queue yet, hence the + 1: with three held, the next is number
    // 4. The number follows the current total, so it can come up again after culling.
    copy->SetName(InstanceName(totalCount() + 1));
    if (group) instance->SetParent(group, true);
    // Done after parenting, because a local scale is relative to the parent.
    if (spawnPool && spawnPool->matchPoolScale) instance->SetLocalScale(engine::Vector3::one());
    if (spawnPool && spawnPool->matchPoolLayer) copy->SetLayerRecursively(spawnPool->gameObject()->layer());
    _spawned.emplace_back(instance);
    return instance;
}

bool TemplatePool::DespawnInstance(Transform* instance) {
    EraseInstance(_spawned, instance);
    if (instance) {
        _despawned.emplace_back(instance);
        // The message goes out before deactivation, so receivers handle it while their object is
        // still active.
        engine::BroadcastMessage(instance->gameObject(), "OnDespawned");
        instance->gameObject()->SetActive(false);
    }
    // cullingActive keeps a second routine from starting while one runs; CullingRoutine clears it
    // when it finishes. Moving an instance between queues leaves the total unchanged, so the check
    // depends on how many exist, not on how many wait.
    if (!cullingActive && cullDespawned && totalCount() > cullAbove) StartCulling();
    return true;
}

void TemplatePool::AddUnpooled(Transform* instance, bool despawn) {
    if (!instance) return;
    instance->gameObject()->SetName(InstanceName(totalCount() + 1));
    if (despawn) {
        instance->gameObject()->SetActive(false);
        _despawned.emplace_back(instance);
    } else {
        _spawned.emplace_back(instance);
    }
}

void TemplatePool::PreloadInstances() {
    if (!templateObject_) return;
    // The limit would stop SpawnNew short of the target, so the setting itself is lowered to what
    // can be reached.
    if (limitInstances && limitAmount < preloadAmount) preloadAmount = limitAmount;
    if (preloadTime) {
        PreloadOverTimeRoutineStart();
        return;
    }
    forceLoggingSilent = true;
    while (totalCount() < preloadAmount) {
        Transform* instance = SpawnNew();
        // A template that cannot be copied would loop for ever.
        if (!instance) break;
        // SpawnNew files the instance as handed out; despawning it at once moves it to the waiting
        // queue, and it receives "OnDespawned" without an earlier "OnSpawned".
        DespawnInstance(instance);
    }
    forceLoggingSilent = false;
}

namespace {

// Unity-style waits: at least one frame, so a routine with a zero delay cannot spin in one step.
Fibers::Coroutine WaitAtLeastAFrame(float seconds) {
    if (seconds > 0.0f) co_yield Fibers::FiberHelper::Wait(seconds);
    else co_yield nullptr;
}

// Routines run on the owning SpawnPool, which stops them before its template pools go.
Fibers::Coroutine PreloadOverTimeRoutine(TemplatePool* self) {
    self->forceLoggingSilent = true;
    co_yield WaitAtLeastAFrame(self->preloadDelay);
    // Counted after the delay, so instances made in the meantime reduce the work.
    const int amount = self->preloadAmount - self->totalCount();
    if (amount >= 1) {
        const int groups = std::max(1, self->preloadFrames);
        const int perGroup = amount / groups;
        const int remainder = amount % groups;
        for (int g = 0; g < groups; ++g) {
            // The last group takes the remainder: 7 instances in 2 groups are made as 3 and then
            // 4.
            const int count = perGroup + (g == groups - 1 ? remainder : 0);
            for (int i = 0; i < count; ++i) {
                if (Transform* instance = self->SpawnNew()) self->DespawnInstance(instance);
                // Yields after each attempt, so at most one instance is made per step whatever the
                // group size.
                co_yield nullptr;
            }
            if (self->totalCount() >= self->preloadAmount) break;
        }
    }
    self->forceLoggingSilent = false;
}

Fibers::Coroutine CullingRoutine(TemplatePool* self) {
    // The first wait comes before any check, so a short burst can fall back under the threshold
    // without losing instances.
    co_yield WaitAtLeastAFrame(static_cast<float>(self->cullDelay));
    for (;;) {
        // With cullAbove 50, cullMaxPerPass 5 and 58 instances of which at least 8 wait, the
        // passes leave 53 and then 50, and the next check ends the routine. While too few are
        // waiting, it keeps checking at each delay.
        if (self->totalCount() <= self->cullAbove) {
            self->cullingActive = false;
            co_return;
        }
        self->CullPass();
        co_yield WaitAtLeastAFrame(static_cast<float>(self->cullDelay));
    }
}

}  // namespace

void TemplatePool::PreloadOverTimeRoutineStart() {
    // Keeps groups from being empty: an amount of 1 with 2 frames would otherwise give a first
    // group of 0.
    if (preloadAmount < preloadFrames) preloadFrames = preloadAmount;
    if (spawnPool) spawnPool->StartRoutine(PreloadOverTimeRoutine(this));
}

void TemplatePool::StartCulling() {
    // Leaves before the flag is set, since without a pool no routine would run to clear it.
    if (!spawnPool) return;
    cullingActive = true;
    spawnPool->StartRoutine(CullingRoutine(this));
}

void TemplatePool::CullPass() {
    for (int destroyed = 0; destroyed < cullMaxPerPass && totalCount() > cullAbove && !_despawned.empty(); ++destroyed) {
        TransformRef oldest = std::move(_despawned.front());
        // The handle leaves the queue before its object is destroyed, so it can't be handed out
        // again. A handle whose object is already gone uses up one of the pass's removals too.
        _despawned.pop_front();
        if (Transform* t = oldest.Get()) engine::Object::Destroy(t->gameObject());
    }
}

void TemplatePool::SelfDestruct() {
    for (auto* list : {&_despawned, &_spawned}) {
        for (TransformRef& instance : *list)
            if (Transform* t = instance.Get(); t && !t->gameObject()->IsDestroyPending()) engine::Object::Destroy(t->gameObject());
        // With both queues empty, a repeated call does nothing.
        list->clear();
    }
}

}  // namespace effects
