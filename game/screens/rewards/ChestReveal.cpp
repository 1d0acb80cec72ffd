#include "game/screens/rewards/ChestReveal.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/screens/rewards/SagaRewardGrid.h"

namespace rewards {

Fibers::Coroutine OpenChestAndRevealGrid(engine::Ref<effects::SkeletonAnimation> chest, engine::Ref<SagaRewardGrid> grid, float openSeconds) {
    if (effects::SkeletonAnimation* skeleton = chest.Get()) effects::SpineExtensions::PlayAnimation(*skeleton, 0, "open", false, false);
    co_yield Fibers::FiberHelper::Wait(openSeconds);
    if (effects::SkeletonAnimation* skeleton = chest.Get()) effects::SpineExtensions::AddAnimationInQueue(*skeleton, 0, "open cycle", true, 0.0f, false);
    SagaRewardGrid* shown = grid.Get();
    if (!shown) co_return;
    shown->gameObject()->SetActive(true);
    co_yield shown->Animate(false, true);
}

}  // namespace rewards
