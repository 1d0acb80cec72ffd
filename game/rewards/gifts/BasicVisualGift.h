// The template-only gift family: a gift that forwards to a basic extension, which keeps its own
// settings and picks skin and particles by tier itself.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/screens/widgets/views/ExtensibleView.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
// Forward declarations are enough here, because the fields below hold these types just inside
// engine::Ref.
class ParticleSystem;
class SkeletonRenderer;
class Transform;
}  // namespace engine

namespace VantrelModules::Rewards {

// The three animation calls are nodiscard: a caller that drops the coroutine gets a compiler
// warning instead of an animation that silently never runs.
class SagaBasicVisualGiftExtensionInterface {
public:
    virtual ~SagaBasicVisualGiftExtensionInterface() = default;
    virtual void Initialize(const rewards::SagaRewardData& rewardData) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateOpen() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Appear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Disappear() = 0;
};

// Adds just a class name; the behaviour comes from the ExtensibleGift base, bound here to the
// interface above. A new look is therefore a new extension and leaves this class alone.
class SagaBasicVisualGift : public rewards::ExtensibleGift<SagaBasicVisualGiftExtensionInterface> {
public:
    static constexpr std::string_view ClassName = "SagaBasicVisualGift";
};

// Component and extension in one object: the Behaviour base places it in the scene, while the
// interface lets the gift call it without knowing this class.
class BasicVisualGiftExtension : public engine::Behaviour, public SagaBasicVisualGiftExtensionInterface {
public:
    static constexpr std::string_view ClassName = "BasicVisualGiftExtension";

    std::string appearAnimationName = "locked";
    std::string idleAnimationName = "Claim";
    std::string openingAnimationName = "opening";
    float openGiftMoveDuration = 0.0f;
    float giftAppearParticlesDelay = 0.0f;
    float giftOpenParticlesDelay = 0.0f;
    engine::AnimationCurve openGiftMoveCurve;
    engine::Ref<engine::Transform> openGiftPivot;
    engine::Ref<engine::SkeletonRenderer> rewardPresent;
    // Initialize appends to the particle lists, so a second call would leave the same override
    // effect listed twice.
    std::vector<engine::Ref<engine::ParticleSystem>> giftOpenParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> giftAppearParticles;
    // A tier with no skins here takes the one from DefaultSkinForTier.
    std::vector<std::string> overrideSkinNamesByTier;
    std::vector<engine::Ref<engine::ParticleSystem>> overrideOpenParticlesByTier;
    std::vector<engine::Ref<engine::ParticleSystem>> overrideAppearParticlesByTier;

    // The skin of a tier without override skins.
    static std::string_view DefaultSkinForTier(int tier);

    // Appends the tier's override particles each time: a gift is initialised once.
    void Initialize(const rewards::SagaRewardData& rewardData) override;
    [[nodiscard]] Fibers::Coroutine AnimateOpen() override;
    [[nodiscard]] Fibers::Coroutine Appear() override;
    [[nodiscard]] Fibers::Coroutine Disappear() override;

private:
    // The routines get the extension as a raw pointer, which keeps nothing alive: the extension
    // has to outlast a routine that is still running.
    static Fibers::Coroutine AppearRoutine(BasicVisualGiftExtension* self);
    static Fibers::Coroutine OpenRoutine(BasicVisualGiftExtension* self);
};

}  // namespace VantrelModules::Rewards
