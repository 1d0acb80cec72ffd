// PowerCatYellow: the yellow cat, which throws stars into the power piece's bubble.
#pragma once

#include "game/presentation/level/hud/PowerCat.h"

#include "engine/math/AnimationCurve.h"

namespace powercats {

// Fires from the "Idle End" event of "Eating": every "FireOmbrelStar" event after it throws a
// star from the bone its integer names, and the bubble pops a little as each lands. Back to idle
// after 3.3333333 s.
class PowerCatYellow : public PowerCat {
public:
    static constexpr std::string_view ClassName = "PowerCatYellow";
    static constexpr float kIdleDelay = 3.3333333f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    leveleffects::PathRef<engine::GameObject> bubblePivot;
    engine::AnimationCurve ombrelStarMoveCurve;
    leveleffects::PathRef<engine::GameObject> ombrelStarTemplate;
    // The template a thrown star is made from; none: a copy of ombrelStarTemplate's kind.
    std::string ombrelStarAsset;
    std::vector<leveleffects::PathRef<engine::Transform>> ombrelStarBones;
    engine::AnimationCurve ombrelStarHitBubbleCurve;
    float ombrelStarEndScale = 1.0f;

    Fibers::Coroutine AnimatePowerPiece(board::PieceId pieceId, engine::Transform* targetPivot,
                                        std::function<void()> bubbleSpawned) override;
    // One star from source to dest after delay; `source`, `dest` and the bubble are held by handle.
    Fibers::Coroutine FireOmbrelStar(float delay, engine::Transform* source, engine::Transform* dest, float zPos,
                                     engine::Transform* bubbleTransform);

protected:
    void OnInitialize() override;
    Fibers::Coroutine ChargedState() override;
};

}  // namespace powercats
