/*
 * Flies up to five pooled sprites from a source to a destination, staggered but overlapping. The
 * constructor creates them hidden, AnimateFlyingItems runs one AnimateItem per visible sprite in
 * parallel, and each landing raises an event, destroys its sprite and moves the shared progress
 * on. The pool is not refilled, and the destructor removes whatever is left in it.
 */
#include "game/screens/rewards/FlyingItemsAnimator.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "ui/toolkit/text/UISprite.h"

#include <algorithm>

namespace rewards {

FlyingItemsAnimator::FlyingItemsAnimator(std::shared_ptr<const economy::InventoryItemMetaData> metaData, float size,
                                         int objectLayer)
    : curve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)), metaData(std::move(metaData)) {
    engine::Engine& engine = engine::Engine::Current();
    for (int i = 0; i < MAX_ITEMS; ++i) {
        engine::GameObject* sprite = engine.CreateGameObject("flyingSprite");
        auto* uiSprite = sprite->AddComponent<OmbrelUI::UISprite>();
        // Reads the member through this, because the parameter of the same name has already been
        // moved from.
        ConfigureSprite(this->metaData.get(), *uiSprite);
        uiSprite->SetKeepAspect(true);
        sprite->transform()->SetLocalScale({size, size, 1.0f});
        sprite->SetLayerRecursively(objectLayer);
        sprite->SetActive(false);
        itemPool.emplace_back(sprite);
    }
}

FlyingItemsAnimator::~FlyingItemsAnimator() {
    // Sprites never flown would otherwise stay in the scene, hidden, for good.
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        for (const auto& sprite : itemPool)
            if (sprite) engine->Destroy(sprite.Get());
}

Fibers::Coroutine FlyingItemsAnimator::AnimateFlyingItems(economy::InventoryItem, int, engine::Vector3 sourcePos,
                                                          engine::Vector3 destPos, int visibleItems) {
    // The clamp keeps n a valid divisor and pool index: 0 becomes 1, and 12 becomes 5.
    int n = std::clamp(visibleItems, 1, MAX_ITEMS);
    if (metaData && metaData->quantityFormat == economy::QuantityFormat::Seconds) n = 1;
    itemProgress.assign(static_cast<std::size_t>(n), 0.0f);
    const float duration = curve.Duration();
    std::vector<Fibers::Coroutine> items;
    for (int i = 0; i < n; ++i) {
        // Start delays spread over less than half a flight. With a duration of 1 and n = 5 they
        // are 0, 0.1, 0.2, 0.3 and 0.4, and the landings set progress to 0.2, 0.4, 0.6, 0.8 and 1.
        const float delay = duration / static_cast<float>(n) * 0.5f * static_cast<float>(i);
        const float targetProgress = static_cast<float>(i + 1) / static_cast<float>(n);
        items.push_back(AnimateItem(i, delay, targetProgress, sourcePos, destPos, duration));
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(items));
}

Fibers::Coroutine FlyingItemsAnimator::AnimateItem(int index, float delay, float targetProgress, engine::Vector3 sourcePos,
                                                   engine::Vector3 destPos, float duration) {
    // A flight ended during this wait has no exit handler yet, so its sprite stays hidden in the
    // pool until the destructor.
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    engine::Ref<engine::GameObject> sprite = itemPool[static_cast<std::size_t>(index)];
    // A sprite already flown (a second flight on this instance) shows nothing but still lands.
    Fibers::OnExitHandler land = [this, sprite, targetProgress] {
        if (sprite) {
            // Raised before Destroy, so listeners still receive a live transform.
            itemDestroyed.Invoke(sprite->transform());
            if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Destroy(sprite.Get());
        }
        progress = targetProgress;
    };
    // Comes before the check for a missing sprite, so that early return also updates progress.
    co_yield Fibers::OnExit(std::move(land));
    if (!sprite) co_return;
    sprite->SetActive(true);
    itemCreated.Invoke(sprite->transform());
    co_yield Fibers::FiberAnimation::MoveTransform(sprite->transform(), sourcePos, destPos, curve, duration);
}

}  // namespace rewards
