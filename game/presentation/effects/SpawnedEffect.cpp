// Spawned effects: the routine on a pooled fiber, its despawn on exit, termination and waiting.
#include "game/presentation/effects/SpawnedEffect.h"

#include "game/presentation/effects/EffectPool.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace effects {

namespace {

// Runs while the effect lives: destruction and despawn both take the fiber away, so `self`
// is only read between yields while it exists.
Fibers::Coroutine EffectRoutine(SpawnedEffect* self, bool despawnOnExit, EffectParameters parameters) {
    if (despawnOnExit) {
        Fibers::OnExitHandler despawn = [ref = engine::Ref<SpawnedEffect>(self)] {
            SpawnedEffect* effect = ref.Get();
            if (effect && !effect->isDestroyed && EffectPool::Instance) EffectPool::Instance->DespawnEffect(effect->transform());
        };
        co_yield Fibers::OnExit(std::move(despawn));
    }
    self->Started(parameters);
    co_yield self->AnimationLogic(parameters);
    self->Ended();
    // Copied: the callback may spawn or despawn effects, this one included.
    if (auto finished = self->onFinished) finished();
}

}  // namespace

SpawnedEffect::SpawnedEffect() { OnMessage("OnDespawned", [this] { OnDespawned(); }); }

SpawnedEffect::~SpawnedEffect() { DropLogic(); }

void SpawnedEffect::StartEffect(bool despawnOnExit, EffectParameters parameters) {
    std::shared_ptr<Fibers::Fiber> fiber = Fibers::FiberCtrl::Pool().AllocateFiber(Fibers::FiberBucket::Update);
    logic = fiber;
    fiber->Start(EffectRoutine(this, despawnOnExit, std::move(parameters)));
}

void SpawnedEffect::Terminate() {
    onFinished = nullptr;
    if (logic && !isDestroyed) {
        std::shared_ptr<Fibers::Fiber> fiber = logic;
        fiber->Terminate();
    }
}

namespace {

// Held by handle: the wait may outlive the effect.
Fibers::Coroutine WaitForLogic(engine::Ref<SpawnedEffect> self) {
    for (;;) {
        SpawnedEffect* effect = self.Get();
        if (!effect || !effect->logic || effect->logic->IsTerminated()) co_return;
        co_yield nullptr;
    }
}

}  // namespace

Fibers::Coroutine SpawnedEffect::WaitUntilFinished() { return WaitForLogic(engine::Ref<SpawnedEffect>(this)); }

void SpawnedEffect::OnDespawned() {
    onFinished = nullptr;
    ReleaseLogic();
}

std::shared_ptr<Fibers::Fiber> SpawnedEffect::TakeLogic() {
    std::shared_ptr<Fibers::Fiber> fiber = std::move(logic);
    logic.reset();
    return fiber;
}

void SpawnedEffect::ReleaseLogic() {
    if (std::shared_ptr<Fibers::Fiber> fiber = TakeLogic()) Fibers::FiberCtrl::Pool().ReleaseFiber(fiber);
}

void SpawnedEffect::OnDestroy() {
    if (EffectPool::Instance) EffectPool::Instance->ValidateEffectForDestruction(*this);
    isDestroyed = true;
    // A routine must not run on after its effect is gone. Not handed back to the fiber pool: the
    // engine may be tearing down, and the pool with it.
    onFinished = nullptr;
    DropLogic();
}

void SpawnedEffect::DropLogic() {
    if (std::shared_ptr<Fibers::Fiber> fiber = TakeLogic(); fiber && !fiber->IsTerminated()) fiber->Terminate();
}

void SpawnedEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "PrewarmAmount", [](engine::Component& target, const engine::AssetValue& value) {
        auto* effect = dynamic_cast<SpawnedEffect*>(&target);
        auto amount = engine::FieldValueAs<int>(value);
        if (!effect || !amount || *amount < 0) return false;
        effect->PrewarmAmount = *amount;
        return true;
    });
}

}  // namespace effects
