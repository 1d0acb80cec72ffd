// ModuleEffects: the turn modules' effect port over the effect pool (the bonus pickup, the
// one-turn booster stamp).
#pragma once

#include "game/board/modules/TurnModuleContext.h"
#include "game/presentation/effects/IEffectPool.h"

#include <functional>
#include <memory>

namespace leveleffects {

// Spawns the named effect at the world origin on the effect's layer, with the colour flag and the
// world position as its parameters 0 and 1 when given. `finished` runs once when the effect's
// routine ends, and at once when there is no pool, no effect of that name, or the effect played
// out in its first step. An effect cut short (terminated, destroyed with a parent) does not call
// it, as the pool's own onFinished. Holds the pool for as long as the level keeps the port
// (board::TurnModuleContext::effects).
class ModuleEffects final : public board::IModuleEffects {
public:
    explicit ModuleEffects(std::shared_ptr<effects::IEffectPool> pool) : pool_(std::move(pool)) {}
    void Spawn(const board::ModuleEffect& effect, std::function<void()> finished) override;

private:
    std::shared_ptr<effects::IEffectPool> pool_;
};

}  // namespace leveleffects
