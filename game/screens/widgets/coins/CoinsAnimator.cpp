// Coin flights between a point and the counter.
#include "game/screens/widgets/coins/CoinsAnimator.h"

#include "game/screens/widgets/setup/AssetEncoders.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>

namespace widgets {

// Flies a staggered group of coins to or from the counter on one manually stepped fiber. GiveCoins
// and UseCoins differ in direction, curve and callback, and both start AnimateCoins, which runs
// one CoinFlight per coin in parallel. Each flight adds its coin to the shared list and registers
// an exit handler that takes it out again. The two wait coroutines poll the fiber, and one of them
// also uses the list to change the coins' layer.
void CoinsAnimator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "coinPrefab", &CoinsAnimator::coinPrefab);
    RegisterCurveField(registry, className, "UseCoinsCurve", &CoinsAnimator::UseCoinsCurve);
    RegisterCurveField(registry, className, "GiveCoinsCurve", &CoinsAnimator::GiveCoinsCurve);
}

// Stopped explicitly, because members are destroyed in reverse order: the coin list would go
// before the fiber, and the flights' exit handlers still erase from that list.
CoinsAnimator::~CoinsAnimator() { animationFiber.Terminate(); }

engine::Vector3 CoinsAnimator::CounterPosition() const {
    const engine::Vector3 counter = destination->position();
    // Keeps the animator's own depth, so a counter at another z does not pull the coins out of the
    // animator's plane.
    return {counter.x, counter.y, transform()->position().z};
}

void CoinsAnimator::GiveCoins(engine::Vector3 position, int visibleCoins, float duration, const std::string& customSpriteName,
                              std::function<void()> callback) {
    if (!destination) return;
    // The coroutine takes its curve, sprite name and callback by value, so they stay valid in its
    // frame after this call returns.
    animationFiber.Start(AnimateCoins(position, CounterPosition(), visibleCoins, duration, GiveCoinsCurve, customSpriteName,
                                      std::move(callback)));
}

void CoinsAnimator::UseCoins(engine::Vector3 position, int visibleCoins, float duration) {
    if (!destination) return;
    animationFiber.Start(AnimateCoins(CounterPosition(), position, visibleCoins, duration, UseCoinsCurve, {}, nullptr));
}

// The fiber is in the manual bucket, so the flights advance only through this step.
void CoinsAnimator::Update() { animationFiber.Step(); }

void CoinsAnimator::OnDestroy() { animationFiber.Terminate(); }

Fibers::Coroutine CoinsAnimator::AnimateCoins(engine::Vector3 from, engine::Vector3 to, int visibleCoins, float duration,
                                              engine::AnimationCurve curve, std::string customSpriteName,
                                              std::function<void()> callback) {
    std::vector<Fibers::Coroutine> flights;
    for (int i = 0; i < visibleCoins; ++i) {
        // Spreads the starts over the first half of the duration. With 4 coins over 2 s the delays
        // are 0, 0.25, 0.5 and 0.75 s, and as each flight lasts the full 2 s, the last coin lands
        // at about 2.75 s. With a count of 0 the loop body, and so the division, is not reached.
        const float delay = static_cast<float>(i) * (duration / static_cast<float>(visibleCoins)) * 0.5f;
        flights.push_back(CoinFlight(delay, from, to, duration, curve, customSpriteName));
    }
    co_yield Fibers::FiberHelper::RunParallel(std::move(flights));
    // Reached once the parallel flights have finished, so the callback follows the last coin, not
    // the first.
    if (callback) callback();
}

Fibers::Coroutine CoinsAnimator::CoinFlight(float delay, engine::Vector3 from, engine::Vector3 to, float duration,
                                            engine::AnimationCurve curve, std::string customSpriteName) {
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    engine::Engine* current = engine::Engine::TryCurrent();
    engine::GameObject* made = current ? current->Instantiate(coinPrefab, transform()) : nullptr;
    // A missing coin template shows no coin; the rest of the flight goes on.
    if (!made) co_return;
    // On the animator's layer, whatever the template's: the camera that shows the animator shows the coins.
    made->SetLayerRecursively(gameObject()->layer());
    // A handle rather than the raw pointer, so the exit handler can tell whether the coin was
    // already destroyed elsewhere.
    engine::Ref<engine::GameObject> coin = made;
    coins.push_back(coin);
    if (!customSpriteName.empty())
        if (auto* coinSprite = made->GetComponentInChildren<OmbrelUI::UISprite>(true)) coinSprite->SetSpriteName(customSpriteName);
    Fibers::OnExitHandler remove = [this, coin] {
        coins.erase(std::remove(coins.begin(), coins.end(), coin), coins.end());
        if (coin)
            if (engine::Engine* e = engine::Engine::TryCurrent()) e->Destroy(coin.Get());
    };
    // Registered before the movement begins, so a flight cut short midway still removes and
    // destroys its coin.
    co_yield Fibers::OnExit(std::move(remove));
    co_yield Fibers::FiberAnimation::MoveTransform(made->transform(), from, to, std::move(curve), duration);
}

Fibers::Coroutine CoinsAnimator::WaitForAnimationToComplete() {
    engine::Ref<CoinsAnimator> self = this;
    while (self && self->IsAnimating()) co_yield nullptr;
}

Fibers::Coroutine CoinsAnimator::WaitForCoinsAndChangeLayerIfNeeded(OmbrelUI::UIView* view) {
    engine::Ref<CoinsAnimator> self = this;
    engine::Ref<OmbrelUI::UIView> watched = view;
    bool moved = false;
    while (self && self->IsAnimating()) {
        // A view that was null from the start counts as gone. The move waits until a coin exists,
        // since the first frames may have none.
        if (!moved && !watched && !self->coins.empty()) {
            OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
            if (OmbrelUI::UIViewLayer* top = manager ? manager->TopLayer() : nullptr) {
                for (const auto& coin : self->coins)
                    if (coin) coin->SetLayerRecursively(top->CameraLayer);
                // Set only once a top layer was found; without a manager or layer the search
                // repeats on the next frame.
                moved = true;
            }
        }
        co_yield nullptr;
    }
}

}  // namespace widgets
