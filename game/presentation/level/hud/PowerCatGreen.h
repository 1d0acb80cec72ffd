// PowerCatGreen: the green cat, whose frog jumps into the power piece's bubble.
#pragma once

#include "game/presentation/level/hud/PowerCat.h"

#include "engine/rendering/ParticleSystem.h"

namespace powercats {

// Outside Charged it eats first ("EatingPop" 2.6666667 s to 3.3333333 s); then, from the
// "Active_Loop_End" event, the water splashes at 0.6666667 s, the frog jumps from 1.4616668 s for
// 0.5 s on an arc 60 high, the bubble shows at 1.5333333 s and the frog is in it at 2.3616667 s.
// Back to idle after 2.3333333 s.
class PowerCatGreen : public PowerCat {
public:
    static constexpr std::string_view ClassName = "PowerCatGreen";
    static constexpr std::string_view chargedAnim = "EatingPop";
    static constexpr float kIdleDelay = 2.3333333f;
    static constexpr float kJumpHeight = 60.0f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    leveleffects::PathRef<engine::Transform> muzzlePivot;  // not read
    leveleffects::PathRef<engine::Transform> frogSpawnPivot;
    leveleffects::PathRef<engine::GameObject> frog;
    leveleffects::PathRef<effects::SkeletonAnimation> frogSpine;
    leveleffects::PathRef<engine::ParticleSystem> waterSplash;
    leveleffects::PathRef<engine::GameObject> bubblePivot;

    // The jump's point at t: start to the target's world position by t clamped to 0..1, raised in
    // y by sin(t·π) × curveHeight (the sine takes t unclamped).
    static engine::Vector3 GetFrogPosition(engine::Vector3 start, const engine::Transform& target, float t, float curveHeight);

    Fibers::Coroutine AnimatePowerPiece(board::PieceId pieceId, engine::Transform* targetPivot,
                                        std::function<void()> bubbleSpawned) override;

protected:
    void OnInitialize() override;
    Fibers::Coroutine ChargedState() override;

private:
    Fibers::Coroutine Jump(engine::Ref<engine::Transform> target);
};

}  // namespace powercats
