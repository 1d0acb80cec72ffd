// BoardEffectPool: the board's effect port over the effect pool, so that pieces and power patterns
// spawn the pooled effects (and find the note and shark effects' port components on them).
#pragma once

#include "game/board/pieces/PiecePresentation.h"
#include "game/presentation/effects/IEffectPool.h"

#include <memory>

namespace leveleffects {

// Holds the pool by shared_ptr for as long as the level keeps the port (board::PieceContext::effects).
class BoardEffectPool final : public board::IEffectPool {
public:
    explicit BoardEffectPool(std::shared_ptr<effects::IEffectPool> pool) : pool_(std::move(pool)) {}
    engine::Transform* SpawnEffect(std::string_view name, engine::Vector3 worldPosition, int layer) override;

private:
    std::shared_ptr<effects::IEffectPool> pool_;
};

}  // namespace leveleffects
