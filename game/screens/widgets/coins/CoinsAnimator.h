// CoinsAnimator: flies coin sprites between a point of the screen and the coin counter, with a
// stagger and a curve.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UISprite;
class UIView;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
}

namespace widgets {

// n coins over d seconds: coin i starts i × (d / n) × 0.5 s after the flight begins and is
// destroyed when its own flight ends, or when the flight is cut short (a new flight, or the
// component destroyed). Starting a new flight ends the running one without its callback. The
// flights run on the animator's own manual fiber, a member it steps every frame, so `this`
// outlives them.
class CoinsAnimator : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "CoinsAnimator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // The template of one flying coin (with a sprite), made under the animator's object.
    std::string coinPrefab;
    // The counter the coins fly to and from.
    engine::Ref<engine::Transform> destination;
    // The sprite to retint (the lives overlay's hearts).
    engine::Ref<OmbrelUI::UISprite> sprite;
    engine::AnimationCurve UseCoinsCurve;
    engine::AnimationCurve GiveCoinsCurve;

    ~CoinsAnimator() override;

    // Coins fly from `position` to the counter (its x and y, the animator's own z); then the
    // callback runs. Nothing, and no callback, without a counter.
    void GiveCoins(engine::Vector3 position, int visibleCoins, float duration, const std::string& customSpriteName = {},
                   std::function<void()> callback = nullptr);
    // Coins fly from the counter to `position`. Nothing without a counter.
    void UseCoins(engine::Vector3 position, int visibleCoins, float duration);

    bool IsAnimating() const { return !animationFiber.IsTerminated(); }
    // Ends on the first frame on which no flight runs. Holds the animator by handle: it ends when
    // the animator is gone.
    [[nodiscard]] Fibers::Coroutine WaitForAnimationToComplete();
    // As above; the first time it finds `view` gone while coins fly, it moves every coin in flight
    // onto the camera layer of the view manager's top layer, so the flight stays visible. The view
    // is held by handle from the call on, so it may die first.
    [[nodiscard]] Fibers::Coroutine WaitForCoinsAndChangeLayerIfNeeded(OmbrelUI::UIView* view);

    // The coins in flight.
    const std::vector<engine::Ref<engine::GameObject>>& Coins() const { return coins; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Coroutine AnimateCoins(engine::Vector3 from, engine::Vector3 to, int visibleCoins, float duration,
                                   engine::AnimationCurve curve, std::string customSpriteName, std::function<void()> callback);
    Fibers::Coroutine CoinFlight(float delay, engine::Vector3 from, engine::Vector3 to, float duration,
                                 engine::AnimationCurve curve, std::string customSpriteName);
    engine::Vector3 CounterPosition() const;

    Fibers::Fiber animationFiber{Fibers::FiberBucket::Manual};
    std::vector<engine::Ref<engine::GameObject>> coins;
};

}  // namespace widgets
