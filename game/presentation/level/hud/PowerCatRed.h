// PowerCatRed: the red cat, which breathes fire into the power piece's bubble.
#pragma once

#include "game/presentation/level/hud/PowerCat.h"

#include "engine/rendering/ParticleSystem.h"

namespace powercats {

// Fires from the "ReadyIdleStop" event of "EatingPOP" (at t0): the fire spray runs from
// 6.8333335 − t0 to 8.066667 − t0 s and the fireball shows at 7.5 − t0 s. Back to idle after 2.3 s.
class PowerCatRed : public PowerCat {
public:
    static constexpr std::string_view ClassName = "PowerCatRed";
    static constexpr float kIdleDelay = 2.3f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    leveleffects::PathRef<engine::GameObject> bubblePivot;
    leveleffects::PathRef<engine::ParticleSystem> fireSpray;

    Fibers::Coroutine AnimatePowerPiece(board::PieceId pieceId, engine::Transform* targetPivot,
                                        std::function<void()> bubbleSpawned) override;

protected:
    void OnInitialize() override;
    Fibers::Coroutine ChargedState() override;
};

}  // namespace powercats
