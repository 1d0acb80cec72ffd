// SeagullEffect: the seagull crossing the sky, in the background or as the seagull module's target.
#pragma once

#include "game/board/modules/Seagull.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "engine/rendering/Mesh.h"
#include "ui/toolkit/elements/UIElement.h"

#include <functional>
#include <memory>
#include <string_view>

namespace leveleffects {

// Parameter 0 (optional): a SetupParameters. Without one, a ready seagull of the feature ends the
// effect after one frame (the module flies that one), else the feature's background flight, else
// cosmetic draws. The bird flies across flyArea at its height, smaller and tinted the farther
// away; a hit sends it on from where it is to its destination in a quarter of the flight time.
// It never counts as a playing effect, so later effects keep their depth. The reward grid is a
// stand-in: its rewards are kept and ShowRewards ends at once.
class SeagullEffect : public effects::SpawnedEffect, public board::ISeagullFlight {
public:
    static constexpr std::string_view ClassName = "SeagullEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    using SetupParameters = board::SeagullSetupParameters;

    PathRef<engine::Transform> seagullTransform;
    PathRef<effects::SkeletonAnimation> spine;
    PathRef<engine::Renderer> spineRenderer;
    engine::Color farAwayColor = engine::Color(1, 1, 1, 1);  // not read
    float farAwayScale = 0.2f;
    PathRef<OmbrelUI::UIElement> flyArea;
    bool wasHit = false;
    engine::Vector3 hitPosition;

    bool SpawnCountingEnabled() const override { return false; }
    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

    // The fly area's point at fractions (nx, ny) of its size, in world space.
    engine::Vector3 FlyAreaPoint(float nx, float ny) const;

    engine::Vector3 WorldPosition() const override;
    void SetFinishedCallback(std::function<void()> finished) override { finished_ = std::move(finished); }
    void SetupRewards(const std::vector<board::SeagullReward>& rewards) override { rewards_ = rewards; }
    void Hit() override;
    Fibers::Coroutine ShowRewards() override;
    void Terminate() override { SpawnedEffect::Terminate(); }

    const std::vector<board::SeagullReward>& rewards() const { return rewards_; }

private:
    engine::GameObject* Bird() const;
    Fibers::Coroutine Fly(engine::Vector3 from, engine::Vector3 to, float duration, bool stopOnHit);
    std::function<void()> finished_;
    std::vector<board::SeagullReward> rewards_;
};

// The seagull module's spawn: "SeagullEffect" at the world origin on the layer with these
// parameters, behind a handle that reads as a finished, empty flight once the effect is gone.
// None when the pool has no seagull.
std::shared_ptr<board::ISeagullFlight> SpawnSeagullFlight(effects::IEffectPool& pool, const board::SeagullSetupParameters& parameters,
                                                          int layer);

}  // namespace leveleffects
