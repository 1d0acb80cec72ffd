// FinalPowerHitEffect: the final power's shark, which follows a baited path and bites the board.
#pragma once

#include "game/powers/cats/PowerEffectPorts.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/math/AnimationCurve.h"
#include "engine/rendering/ParticleSystem.h"
#include "ui/toolkit/elements/UIElement.h"

#include <string_view>
#include <vector>

namespace leveleffects {

// The bait scales in over 0.4 s; then the shark swims four legs (start → end → frenzy start →
// frenzy end → out, each as long as its curve) while its one animation plays the matching ranges
// between its events. The bite time of a board point is a lookup in a table of 22 × 21 cells over
// collisionArea, baked from the skeleton's "Bite" events by CalculateCollisionDelays.
class FinalPowerHitEffect : public effects::SpawnedEffect, public powers::IFinalPowerHitEffect {
public:
    static constexpr std::string_view ClassName = "FinalPowerHitEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    static constexpr int collisionGridWidth = 22;
    static constexpr int collisionGridHeight = 21;
    static constexpr int kCells = collisionGridWidth * collisionGridHeight;
    static constexpr std::string_view sharkAnimation = "animation";
    // The answer of every point without a baked table.
    static constexpr float kUnbakedDelay = 0.4f;

    PathRef<engine::GameObject> baitPivot;
    engine::AnimationCurve baitScaleCurve;
    PathRef<engine::Transform> sharkBaitLabel;
    PathRef<engine::GameObject> sharkPivot;
    PathRef<engine::Transform> movementStart, movementEnd, frenzyStart, frenzyEnd, moveOut;
    engine::AnimationCurve movementCurve, moveToFrenzyCurve, frenzyCurve, moveOutCurve;
    PathRef<effects::SkeletonAnimation> sharkSpine;
    float baitRemoveTime = 2.0f;
    PathRef<engine::Transform> collisionHeadBone;
    PathRef<engine::Transform> collisionTransform;
    PathRef<OmbrelUI::UIElement> collisionArea;
    // Per cell, the fraction of the frenzy at which the shark bites it; empty until baked.
    std::vector<float> normalizedCollisionDelays;
    PathRef<engine::ParticleSystem> biteParticleSystem;  // not read
    float rotationMaxAngle = 0.0f;                        // not read

    FinalPowerHitEffect();

    void SetCenter(engine::Vector3 worldPositionCenter) override;
    float GetDelayFromWorldPos(engine::Vector3 worldPosition) const override;
    // The grid cell of a world point, clamped into the grid. An area of no width or height (which
    // would divide by zero) or no area at all puts every point in cell 0.
    int GetCellFromWorldPos(engine::Vector3 worldPosition) const;
    // Bakes normalizedCollisionDelays from the shark's animation, sampled sampleResolution + 1
    // times over the frenzy; false (the table as it was) without the skeleton, its "animation",
    // its "Head" bone, the bite point or the area.
    bool CalculateCollisionDelays(int sampleResolution);

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

private:
    engine::Rect AreaRect() const;
    SpawnScale labelScale_;
};

}  // namespace leveleffects
