// Spawning the turn modules' effects from the effect pool.
#include "game/presentation/level/effects/ModuleEffects.h"

#include "core/fibers/Fiber.h"

namespace leveleffects {

void ModuleEffects::Spawn(const board::ModuleEffect& effect, std::function<void()> finished) {
    // The position is the effect's second parameter (where it starts from), after the colour.
    effects::EffectParameters parameters;
    if (effect.color || effect.worldPosition) parameters.push_back(effect.color ? std::any(*effect.color) : std::any());
    if (effect.worldPosition) parameters.emplace_back(*effect.worldPosition);
    effects::SpawnedEffect* spawned =
        pool_ ? pool_->SpawnEffect(effect.name, engine::Vector3::zero(), effect.layer, std::move(parameters)) : nullptr;
    // An effect that ended inside the spawn has already gone back to the pool, its callback
    // dropped: one set now would fire at the instance's next use.
    const bool running = spawned && spawned->logic && !spawned->logic->IsTerminated();
    if (!running) {
        if (finished) finished();
        return;
    }
    spawned->onFinished = std::move(finished);
}

}  // namespace leveleffects
