/*
 * Registers the rewards components and views with the engine's component registry, then the fields
 * that templates may set on them. Plain components need only a description, while views also go
 * through the toolkit's view registration with two names.
 */
#include "game/rewards/RewardsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/rewards/animators/SagaRewardReceiverAnimator.h"
#include "game/rewards/animators/SagaRewardsInAnimator.h"
#include "game/rewards/gifts/BasicVisualGift.h"
#include "game/rewards/gifts/SagaVisualGiftExtension.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/quick/QuickRewardFlow.h"
#include "game/rewards/view/SagaRewardView.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::Rewards {

void RegisterRewardsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<QuickRewardWidget>();
    registry.Describe<SagaRewardsPresenter>();
    registry.Describe<SagaRewardsInAnimator>();
    registry.Describe<SagaRewardReceiverAnimator>();
    registry.Describe<SagaVisualGiftExtension>();
    registry.Describe<SagaBasicVisualGift>();
    registry.Describe<BasicVisualGiftExtension>();
    // The second name is a literal with a prefix that differs between the views, so it cannot be
    // worked out from ClassName.
    OmbrelUI::RegisterView<SagaRewardView>(registry, std::string(SagaRewardView::ClassName), "Vantrel.SagaRewardView");
    OmbrelUI::RegisterView<BasicRewardView>(registry, std::string(BasicRewardView::ClassName), "Glents.BasicRewardView");
    // The dialog table's give-items view, which the menus name but cannot hold (it sits above them).
    OmbrelUI::RegisterView<GiveItemsView>(registry, std::string(GiveItemsView::ClassName), "Glents.GiveItemsView");
    // Kept last so that the classes are already described when their fields are added.
    DescribeRewardsTemplateFields(registry);
}

}  // namespace VantrelModules::Rewards
