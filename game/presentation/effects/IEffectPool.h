// IEffectPool: what modules use of the process-wide effect pool.
#pragma once

#include "game/presentation/effects/SpawnedEffect.h"

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace effects {

class IEffectPool {
public:
    virtual ~IEffectPool() = default;
    // The "[EffectPool]" root under which idle effects wait.
    virtual engine::GameObject* PoolObject() const = 0;
    virtual bool AnyEffectsPlaying() const = 0;
    // The named effect at worldPos (x and y; the pool picks the depth) on render layer `layer`,
    // its routine started with `parameters`; null when no effect has that name.
    virtual SpawnedEffect* SpawnEffect(std::string_view templateName, engine::Vector3 worldPos, int layer,
                                       EffectParameters parameters = {}) = 0;
    // Called by an effect being destroyed.
    virtual void ValidateEffectForDestruction(SpawnedEffect& effect) = 0;
    // Returns an effect instance to its template pool; null does nothing.
    virtual void DespawnEffect(engine::Transform* effect) = 0;
    // Ends when no effect of that template name is running.
    virtual Fibers::Coroutine WaitForNoEffectWithNamePlaying(std::string name) = 0;
    // Stops every running effect at once (their end steps and onFinished do not run).
    virtual void TerminateAllRunningEffects() = 0;
};

}  // namespace effects
