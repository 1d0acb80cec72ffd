// AddToInventoryView: the full-screen view that carries rewarded items into where the player keeps
// them: coins into the currency overlay, lives into the lives overlay, every other item into a
// reward target that slides in from an edge, counts up and slides out again.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace OmbrelUI {
class UIInstantiator;
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace widgets {
class CurrencyOverlay;
class IRewardTarget;
class LivesOverlay;
}  // namespace widgets

namespace rewards {

enum class ScreenLocation { Top = 0, Bottom = 1 };

// A target that items fly to: the IRewardTarget component on the instance of its host.
struct InventoryRewardTarget {
    engine::Ref<OmbrelUI::UIInstantiator> instantiator;
    ScreenLocation screenLocation = ScreenLocation::Top;

    // None without an instance or without such a component on the instance's root.
    widgets::IRewardTarget* Target() const;
    engine::GameObject* Instance() const;
    void SetActive(bool active) const;
    bool IsActive() const;
    // {outside, inside}, world positions: with h the instance's element height and H the view's
    // height, a Top target's are (0, (H + h) / 2, 0) and (0, (H − h) / 2, 0), a Bottom target's the
    // same below.
    std::pair<engine::Vector3, engine::Vector3> GetInOutPositions(engine::Vector2 viewSize) const;
    // The host is held by handle: a slide ends when the instance is gone.
    [[nodiscard]] Fibers::Coroutine SlideIn(engine::Vector2 viewSize, engine::AnimationCurve curve, float slidingDuration) const;
    [[nodiscard]] Fibers::Coroutine SlideOut(engine::Vector2 viewSize, engine::AnimationCurve curve, float slidingDuration) const;
};

// The grid shows the view, pauses the listeners, shows the amounts from before the grant, animates
// its rewards one after another and closes the view. Every overlay the view obtains it releases
// again once that item (or that call) is done, so the overlays' user stacks end where they began.
// Amounts are written as plain decimal integers.
class AddToInventoryView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "AddToInventoryView";
    static constexpr float kDimmedAlphaVisible = 0.0001f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kSlidePause = 0.2f;
    static constexpr float kLabelDelay = 0.1f;
    static constexpr float kLabelSeconds = 0.4f;
    static constexpr float kHitSeconds = 0.9f;
    static constexpr int kMaxVisibleCoins = 10;
    static constexpr float kCounterSettle = 0.3f;
    static constexpr float kUnlimitedLivesWait = 0.5f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    ~AddToInventoryView() override;

    // The template of one flying sprite (an object with a UISprite).
    std::string flyingItemTemplate;
    engine::AnimationCurve flyCurve;
    engine::AnimationCurve itemHitCurve;
    // A full-screen sprite; its object is active exactly while its alpha is above 0.0001.
    engine::Ref<OmbrelUI::UISprite> dimmedBackground;
    // Takes the items no reward target takes.
    InventoryRewardTarget defaultTarget;
    // Searched in order.
    std::vector<InventoryRewardTarget> rewardTargets;
    float slidingDuration = 0.1f;

    // Template paths, resolved from the view's object when the view loads: a template cannot name
    // other objects. "dimmedBackground" and "defaultTarget" name an object; "rewardTargets" lists
    // {"instantiator": path, "screenLocation": 0 or 1}.
    std::string dimmedBackgroundPath;
    std::string defaultTargetPath;
    ScreenLocation defaultTargetLocation = ScreenLocation::Top;
    std::vector<std::pair<std::string, ScreenLocation>> rewardTargetPaths;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;

    // Replaces the dimming by a new one on the view's own fiber, stepped every frame: over
    // `duration` seconds of linear time the alpha goes from `sourceAlpha` to `destAlpha`.
    void StartDimming(float duration, float sourceAlpha, float destAlpha);
    bool IsDimming() const { return dimmedBackgroundFiber && !dimmedBackgroundFiber->IsTerminated(); }
    void PauseInventoryListeners();
    void ResumeInventoryListeners();
    // Shows `startAmount` on the coin counter ("Coin"), the lives counter ("Life",
    // "UnlimitedLives") and the item's target's amount label.
    void InitializeViewsWithPreviousAmounts(const economy::ItemAmount& item, int startAmount);
    // Orders items by target (the default target for those no reward target takes): the same
    // target gives 0; between targets the order of rewardTargets, the default target last.
    int CompareItems(const economy::ItemAmount& a, const economy::ItemAmount& b) const;

    // One reward. prevItem and nextItem are its neighbours in the grid's sorted list (none at the
    // ends); `movingStarted` runs when the item starts to fly. The view must outlive the coroutine;
    // `space` (the reward cell) is held by handle and may go first.
    [[nodiscard]] Fibers::Coroutine AnimateItem(economy::ItemAmount item, std::optional<economy::ItemAmount> prevItem,
                                                std::optional<economy::ItemAmount> nextItem, int startAmount, int finalAmount,
                                                engine::Vector3 sourcePosition, engine::Vector2 size, engine::Ref<engine::Transform> space,
                                                std::function<void()> movingStarted);
    // Counts the label from startAmount to endAmount over `duration` when they differ by more
    // than 1, and always ends on endAmount. The label is held by handle.
    [[nodiscard]] static Fibers::Coroutine AnimateLabel(engine::Ref<OmbrelUI::UILabel> label, int startAmount, int endAmount, float duration);

    // The first reward target, in order, that has a transform for the item; none otherwise (the
    // default target is not searched).
    const InventoryRewardTarget* TryGetRewardTarget(const economy::InventoryItem& item) const;
    // For an unlimited variant its ordinary item; otherwise the item's id.
    static economy::InventoryItem GetInventoryItem(const economy::ItemAmount& itemAmount);
    widgets::CurrencyOverlay* SavedCurrencyOverlay() const { return savedCurrencyOverlay.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const InventoryRewardTarget* TargetFor(const economy::InventoryItem& item) const;
    const InventoryRewardTarget* ValidDefaultTarget() const;
    void ResolveTemplatePaths();
    engine::Vector2 ViewSize() const;
    // Runs `inner`, then releases this view's use of the overlay of that type, also when the
    // coroutine is terminated.
    Fibers::Coroutine ReleasingOverlay(std::type_index overlayType, Fibers::Coroutine inner);
    Fibers::Coroutine AnimateCoins(widgets::CurrencyOverlay* overlay, engine::Vector3 source, int previous, int current, int amount);
    Fibers::Coroutine AnimateLives(widgets::LivesOverlay* overlay, engine::Vector3 source, int previous, int current, int amount);
    Fibers::Coroutine AnimateUnlimitedLives(widgets::LivesOverlay* overlay, engine::Vector3 source, int previous);
    Fibers::Coroutine CountLabel(engine::Ref<OmbrelUI::UILabel> label, int previous, int current, float duration);
    Fibers::Coroutine AnimateNormal(economy::ItemAmount item, engine::Vector3 source, engine::Vector2 size,
                                    engine::Ref<engine::Transform> space, engine::Vector3 destination, std::string spriteName,
                                    engine::Ref<OmbrelUI::UILabel> label, int previous, int current);
    Fibers::Coroutine SpawnAndMove(engine::Vector3 source, engine::Vector3 destination, engine::AnimationCurve curve, float duration,
                                   std::string spriteName, engine::Vector2 size, engine::Ref<engine::Transform> space, int amount);
    Fibers::Coroutine SpawnAndMoveSingle(engine::Vector3 source, engine::Vector3 destination, engine::AnimationCurve curve,
                                         float duration, float delay, std::string spriteName, engine::Vector2 size,
                                         engine::Ref<engine::Transform> space);
    static Fibers::Coroutine AnimateSize(engine::Ref<OmbrelUI::UISprite> sprite, engine::Vector2 source, engine::Vector2 dest,
                                         float duration);

    std::unique_ptr<Fibers::Fiber> dimmedBackgroundFiber;
    engine::Ref<widgets::CurrencyOverlay> savedCurrencyOverlay;
};

}  // namespace rewards
