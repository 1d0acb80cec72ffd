// Spawning through the board's effect port.
#include "game/presentation/level/effects/BoardEffectPool.h"

#include "engine/scene/Transform.h"

namespace leveleffects {

// Null comes back both without a pool and when the pool gives no effect, so callers must check the
// result before using it.
engine::Transform* BoardEffectPool::SpawnEffect(std::string_view name, engine::Vector3 worldPosition, int layer) {
    if (!pool_) return nullptr;
    effects::SpawnedEffect* effect = pool_->SpawnEffect(name, worldPosition, layer);
    return effect ? effect->transform() : nullptr;
}

}  // namespace leveleffects
