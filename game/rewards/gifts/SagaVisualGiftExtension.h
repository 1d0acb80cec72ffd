// The look of the presenter's gift: the tier's skin and particles from its settings applier, the
// appear, idle, open and open-idle animations, and the opened present moving to its pivot while
// the open particles start, each after its own delay.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/screens/rewards/presenter/SagaVisualGiftSettings.h"

#include <memory>
#include <string_view>

namespace engine {
class TrackEntry;
}

namespace VantrelModules::Rewards {

class SagaVisualGiftExtension : public engine::Behaviour, public rewards::SagaVisualGift::IExtension {
public:
    static constexpr std::string_view ClassName = "SagaVisualGiftExtension";

    rewards::SagaVisualGiftSettingsApplier sagaVisualGiftSettingsApplier;

    void Initialize(const rewards::SagaRewardData& rewardData) override;
    void ApplyTierSettings(const rewards::SagaRewardData& rewardData) override;
    [[nodiscard]] Fibers::Coroutine AnimateOpen() override;
    [[nodiscard]] Fibers::Coroutine Appear() override;
    [[nodiscard]] Fibers::Coroutine Disappear() override;

    engine::SkeletonRenderer* RewardPresent() const { return sagaVisualGiftSettingsApplier.GetRewardPresent(); }
    const std::shared_ptr<engine::TrackEntry>& OpenAnimationTrack() const { return openAnimationTrack; }

private:
    static Fibers::Coroutine AppearRoutine(SagaVisualGiftExtension* self);
    static Fibers::Coroutine OpenRoutine(SagaVisualGiftExtension* self);
    static Fibers::Coroutine DelayedMove(SagaVisualGiftExtension* self);
    static Fibers::Coroutine DelayedOpenParticles(SagaVisualGiftExtension* self);

    std::shared_ptr<engine::TrackEntry> openAnimationTrack;
    engine::Subscription openCompleted;
};

}  // namespace VantrelModules::Rewards
