// Quick rewards: for each item a small widget with its icon and "+amount" pops up at a point,
// grows, drifts up and fades, while the flow moves on to the next item.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"

#include <memory>
#include <string>
#include <string_view>

namespace OmbrelUI {
class IUIViewManager;
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace VantrelModules::Rewards {

// A pooled effect; its parts are the template's children "Pivot", "Pivot/Icon" and
// "Pivot/Amount" unless the template names them.
class QuickRewardWidget : public effects::SpawnedEffect {
public:
    static constexpr std::string_view ClassName = "QuickRewardWidget";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve translateCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve fadeOutCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
    engine::Ref<engine::Transform> pivot;
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<OmbrelUI::UILabel> amount;
    float translateDuration = 1.0f;
    float scaleDuration = 0.3f;
    float particlesDelay = 0.0f;
    engine::Vector2 Offset{};
    float moveUpMultiplier = 1.0f;

    // Shifts the widget by Offset, shows the item's icon and amount text. The helper must
    // outlive the widget's animation.
    void Initialize(widgets::IInventoryDisplayHelper& inventoryDisplayHelper, const economy::ItemAmount& item);
    // "+5"; unlimited items count seconds: "+30m", "+2h", "+1h30m".
    static std::string GetRewardAmountText(const economy::ItemAmount& item);
    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

private:
    void FindParts();

    widgets::IInventoryDisplayHelper* displayHelper = nullptr;
};

class QuickRewardFlow final : public IRewardFlow {
public:
    static constexpr float kRewardSpacing = 50.0f;
    static constexpr float kDelayBetweenRewards = 0.3f;

    QuickRewardFlow(std::shared_ptr<effects::IEffectPool> effectPool, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper, std::shared_ptr<QuickRewardData> record);
    // Spawns one widget per item, 0.3 s apart, and ends 0.3 s after the last without waiting for
    // its animation. Raises std::logic_error when the pool gives no widget.
    Fibers::Coroutine Run() override;

private:
    std::shared_ptr<effects::IEffectPool> effectPool;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
    std::shared_ptr<QuickRewardData> record;
    engine::Vector3 sourceCenterPosition;
};

class QuickRewardFlowFactory final : public IRewardFlowFactory {
public:
    // std::invalid_argument without the effect pool or the display helper; the view manager may
    // be none (the widgets go on layer 0).
    QuickRewardFlowFactory(std::shared_ptr<effects::IEffectPool> effectPool, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                           std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper);
    // std::bad_cast for a record that is not a QuickRewardData.
    std::shared_ptr<IRewardFlow> CreateRewardFlow(std::shared_ptr<IRewardData> rewardData) override;

private:
    std::shared_ptr<effects::IEffectPool> effectPool;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
};


}  // namespace VantrelModules::Rewards
