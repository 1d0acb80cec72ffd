/*
 * Shows a list of reward items as short-lived pooled widgets. The factory checks the record's type
 * and creates a flow that shares its services. The flow spawns and initialises a widget per item,
 * pausing between them, while the widget plays its own animation in AnimationLogic. The two are
 * not synchronised: the flow does not wait for a widget, so several can be on screen at once.
 */
#include "game/rewards/quick/QuickRewardFlow.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/device/Time.h"
#include "game/presentation/effects/EffectPool.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/setup/AssetEncoders.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

namespace VantrelModules::Rewards {

// The strings are the names the fields are registered under; renaming a member leaves them
// unchanged, while editing a string changes the registered name.
void QuickRewardWidget::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    widgets::RegisterCurveField(registry, className, "scaleCurve", &QuickRewardWidget::scaleCurve);
    widgets::RegisterCurveField(registry, className, "translateCurve", &QuickRewardWidget::translateCurve);
    widgets::RegisterCurveField(registry, className, "fadeOutCurve", &QuickRewardWidget::fadeOutCurve);
    registry.RegisterField<QuickRewardWidget>(className, "translateDuration", &QuickRewardWidget::translateDuration);
    registry.RegisterField<QuickRewardWidget>(className, "scaleDuration", &QuickRewardWidget::scaleDuration);
    registry.RegisterField<QuickRewardWidget>(className, "particlesDelay", &QuickRewardWidget::particlesDelay);
    registry.RegisterField<QuickRewardWidget>(className, "moveUpMultiplier", &QuickRewardWidget::moveUpMultiplier);
}

// Ids containing "Unlimited" hold seconds and others a plain count. Division drops the remainder:
// 1859 s gives "+30m". Hours are the largest unit, so 90000 s gives "+25h".
std::string QuickRewardWidget::GetRewardAmountText(const economy::ItemAmount& item) {
    const int value = item.Amount;
    if (item.ItemId.find("Unlimited") == std::string::npos) return "+" + std::to_string(value);
    if (value < 3600) return "+" + std::to_string(value / 60) + "m";
    std::string text = "+" + std::to_string(value / 3600) + "h";
    if (value % 3600 != 0) text += std::to_string(value % 3600 / 60) + "m";
    return text;
}

// Can be called repeatedly, since a part that is already set is left alone.
void QuickRewardWidget::FindParts() {
    if (!pivot)
        if (engine::Transform* found = transform()->Find("Pivot")) pivot = engine::Ref<engine::Transform>(found);
    // Without a pivot, the icon and amount are looked up directly below the widget.
    engine::Transform* parts = pivot ? pivot.Get() : transform();
    if (!icon)
        if (engine::Transform* found = parts->Find("Icon")) icon = engine::Ref<OmbrelUI::UISprite>(found->gameObject()->GetComponent<OmbrelUI::UISprite>());
    if (!amount)
        if (engine::Transform* found = parts->Find("Amount")) amount = engine::Ref<OmbrelUI::UILabel>(found->gameObject()->GetComponent<OmbrelUI::UILabel>());
}

// Offset is added to the current position, so a second call without repositioning would shift the
// widget twice. The parts must be found before the icon and text are set.
void QuickRewardWidget::Initialize(widgets::IInventoryDisplayHelper& inventoryDisplayHelper, const economy::ItemAmount& item) {
    displayHelper = &inventoryDisplayHelper;
    engine::Vector3 position = transform()->position();
    position.x += Offset.x;
    position.y += Offset.y;
    transform()->SetPosition(position);
    FindParts();
    if (icon) inventoryDisplayHelper.SetSpriteForItem(*icon, item.ItemId);
    if (amount) amount->SetText(GetRewardAmountText(item));
}

// Looks up the parts itself, so the animation does not depend on Initialize having run.
Fibers::Coroutine QuickRewardWidget::AnimationLogic(effects::EffectParameters) {
    FindParts();
    // The longer duration sets the length and the shorter track holds its last value. With the
    // defaults the length is 1.0: at t = 0.15 the scale is 0.5, the rise 0.15 and the alpha 0.85;
    // from 0.3 on the scale stays at 1.
    const float length = std::max(scaleDuration, translateDuration);
    for (float t = 0.0f;; t += engine::Time::deltaTime()) {
        const float clamped = std::min(t, length);
        if (engine::Transform* p = pivot.Get()) {
            // The lower bound on the divisor prevents division by zero; a duration of 0 evaluates
            // the curve at 0.
            const float scale = scaleCurve.Evaluate(std::min(clamped, scaleDuration) / std::max(scaleDuration, 1e-6f));
            p->SetLocalScale({scale, scale, scale});
            const float up = translateCurve.Evaluate(std::min(clamped, translateDuration) / std::max(translateDuration, 1e-6f)) * moveUpMultiplier;
            p->SetLocalPosition({0.0f, up, 0.0f});
        }
        // Fading follows translateDuration, so the widget rises and fades in step. It also runs
        // without a pivot, where scaling and moving are skipped.
        const float alpha = fadeOutCurve.Evaluate(std::min(clamped, translateDuration) / std::max(translateDuration, 1e-6f));
        if (icon) icon->SetAlpha(alpha);
        if (amount) amount->SetAlpha(alpha);
        // Tested after the values are applied, so a frame that overshoots, say t = 1.02 with
        // length 1.0, still sets the exact end state.
        if (t >= length) break;
        co_yield nullptr;
    }
    // Holds the effect for half a second after the fade; with the default durations that makes
    // about 1.5 s in total.
    co_yield Fibers::FiberHelper::WaitForRealtime(0.5f);
}

// The position is read through this->record because the parameter of the same name has already
// been moved from. The record must not be null.
QuickRewardFlow::QuickRewardFlow(std::shared_ptr<effects::IEffectPool> effectPool, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                 std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper, std::shared_ptr<QuickRewardData> record)
    : effectPool(std::move(effectPool)),
      viewManager(std::move(viewManager)),
      displayHelper(std::move(displayHelper)),
      record(std::move(record)),
      sourceCenterPosition(this->record->WorldPos) {}

Fibers::Coroutine QuickRewardFlow::Run() {
    const auto* transaction = dynamic_cast<const rewards::IInventoryItemTransaction*>(record->Transaction().get());
    if (!transaction) throw std::logic_error("A quick reward shows an inventory item transaction");
    // A local list keeps the items in place across the pauses.
    const std::vector<economy::ItemAmount> items = transaction->GetItems();
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) {
        engine::Vector3 position = sourceCenterPosition;
        // Several items alternate around the centre, even indexes 25 to the left and odd ones 25
        // to the right: three items get -25, +25, -25. A single item stays centred.
        if (n > 1) position.x += (i % 2 == 1 ? 0.5f : -0.5f) * kRewardSpacing;
        // Looked up anew per item, since the top view can change during the pause. Without a
        // manager, view or game object the layer is 0.
        const OmbrelUI::IUIView* top = viewManager ? viewManager->GetTopLayerView() : nullptr;
        const int layer = top && top->gameObject() ? top->gameObject()->layer() : 0;
        auto* widget = dynamic_cast<QuickRewardWidget*>(effectPool->SpawnEffect(effects::EffectPool::QuickRewardWidget, position, layer));
        // The cast gives null both for no effect and for an effect of another class.
        if (!widget) throw std::logic_error("The effect pool has no QuickRewardWidget");
        widget->Initialize(*displayHelper, items[static_cast<std::size_t>(i)]);
        co_yield Fibers::FiberHelper::Wait(kDelayBetweenRewards);
    }
}

QuickRewardFlowFactory::QuickRewardFlowFactory(std::shared_ptr<effects::IEffectPool> effectPool, std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                               std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper)
    : effectPool(std::move(effectPool)), viewManager(std::move(viewManager)), displayHelper(std::move(displayHelper)) {
    // this-> is essential: the parameters share the members' names and are empty after the moves,
    // so testing them would reject valid arguments.
    if (!this->effectPool || !this->displayHelper) throw std::invalid_argument("QuickRewardFlowFactory needs the effect pool and the display helper");
}

std::shared_ptr<IRewardFlow> QuickRewardFlowFactory::CreateRewardFlow(std::shared_ptr<IRewardData> rewardData) {
    // A null record also gives null here and ends in std::bad_cast.
    auto record = std::dynamic_pointer_cast<QuickRewardData>(rewardData);
    if (!record) throw std::bad_cast();
    return std::make_shared<QuickRewardFlow>(effectPool, viewManager, displayHelper, std::move(record));
}


}  // namespace VantrelModules::Rewards
