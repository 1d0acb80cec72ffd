// The counter that reward pieces fly to: flies one piece along a curve bent toward one of its
// pivots, scales and turns it to the counter and fades it out, then plays the landing effect and
// wobbles the counter.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
}
namespace rewards {
class InventoryLabel;
class IVisualInventory;
class RewardItem;
}  // namespace rewards

namespace VantrelModules::Rewards {

class SagaRewardReceiverAnimator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SagaRewardReceiverAnimator";

    float duration = 0.0f;
    int maxVisualAnimatedItems = 0;  // the template must set 1 or more
    float delayBetweenSprites = 0.1f;
    float receiverScaleMultiplier = 1.3f;
    bool scaleRewardToReceiver = true;
    std::vector<int> preferredAmountsOnAnimatedItem{1};
    engine::Ref<OmbrelUI::UIElement> receiverElement;
    std::vector<engine::Ref<engine::Transform>> bezierPivots;  // at least one
    engine::AnimationCurve rewardMovementAnimationCurve;
    engine::AnimationCurve rewardSpriteFadeAnimationCurve;
    engine::AnimationCurve rewardLabelFadeAnimationCurve;
    std::string rewardEndEffect;  // template name; empty: pieces land without effect and wobble
    engine::Ref<rewards::InventoryLabel> inventoryLabel;
    engine::Ref<engine::Transform> receiverVisuals;
    engine::AnimationCurve receivedVisualHitWobbleCurve;
    // Picks a pivot index below the count; uniform and seeded by default.
    std::function<int(int count)> pickPivot;

    int MaxVisualAnimatedItems() const { return maxVisualAnimatedItems; }
    std::vector<int>& PreferredAmountsOnAnimatedItem() { return preferredAmountsOnAnimatedItem; }
    float DelayBetweenSprites() const { return delayBetweenSprites; }

    // Records the wobble's rest scale; call again after setting receiverVisuals by code.
    void Awake() override { RecordVisualsScale(); }
    void RecordVisualsScale();
    // The visual inventory must outlive the label's listening.
    void InitializeInventoryLabel(rewards::IVisualInventory& visualInventory);
    [[nodiscard]] Fibers::Coroutine AnimateRewardsToReceiver(engine::Ref<rewards::RewardItem> rewardItem);
    // The effects made on landings, oldest first.
    const std::vector<engine::Ref<engine::GameObject>>& EndEffects() const { return endEffects; }

private:
    static Fibers::Coroutine Fly(SagaRewardReceiverAnimator* self, engine::Ref<rewards::RewardItem> rewardItem);
    Fibers::Coroutine PlayEndEffect(int layer);
    int PickPivot();

    engine::Vector3 receiverVisualsDefaultScale = engine::Vector3::one();
    std::vector<engine::Ref<engine::GameObject>> endEffects;
    unsigned randomState = 0x2545F491u;
};

}  // namespace VantrelModules::Rewards
