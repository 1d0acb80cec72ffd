// VisualInventory: the item amounts that screens show, kept apart from the real inventory while
// rewards fly. It can freeze a snapshot of every amount (pause), lets animators move one item's
// shown amount along a flight, and shows the real amounts while nothing is paused or animating.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/screens/rewards/FlyingItemsAnimator.h"
#include "game/screens/rewards/RewardArea.h"
#include "game/screens/rewards/RewardsPorts.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace rewards {

using StartPointFunction = std::function<engine::Vector3(const InventoryItem&)>;
using FilterFunction = std::function<bool(const InventoryItem&, int changeByAmount)>;
using AmountChanged = std::function<void(int)>;

// Runs item animations from its queue. Disposed by its destructor (or Dispose); it must outlive
// every coroutine it hands out, and its visual inventory must outlive it.
class IInventoryItemAnimator {
public:
    virtual ~IInventoryItemAnimator() = default;
    // Run the queued animations one after another; the queue keeps its entries.
    virtual Fibers::Coroutine Animate(engine::Vector3 startPoint, bool reportStartAnimation) = 0;
    virtual Fibers::Coroutine Animate(StartPointFunction startPointFunction, bool reportStartAnimation) = 0;
    virtual engine::EventView<engine::Transform*> ItemCreated() = 0;
    virtual engine::EventView<engine::Transform*> ItemDestroyed() = 0;
    // One item outside the queue; sets the start point to startPoint.
    virtual Fibers::Coroutine AnimateInventoryItem(engine::Vector3 startPoint, InventoryItem item, int startAmount,
                                                   int endAmount, AmountChanged amountChanged) = 0;
    virtual void ShouldDisableInput(bool disable) = 0;
    virtual void AddItemChangeAnimation(const economy::ItemChangeInfo& changeInfo, AmountChanged amountChanged) = 0;
    virtual void AddAnimatingItem(const InventoryItem& item, int changeByAmount) = 0;
    virtual void AddAnimatingItem(const InventoryItem& item, int startAmount, int endAmount) = 0;
    virtual void AddAnimatingItemTransaction(const InventoryItem& item, int changeByAmount) = 0;
    // The impact animator must outlive the queued animation's run.
    virtual void AddAnimatingItem(const InventoryItem& item, int startAmount, int endAmount,
                                  std::shared_ptr<IButtonImpactAnimator> buttonImpactAnimator) = 0;
    virtual void RemoveAnimationsOfType(const InventoryItem& item) = 0;
    virtual void ClearAnimations() = 0;
    virtual void SetReverseAnimation(bool reverse) = 0;
    virtual void OverrideAmountChangeThreshold(float threshold) = 0;
    virtual void InterruptAnimation() = 0;
    // Ends the reported start and stops listening; a second call does nothing.
    virtual void Dispose() = 0;
};

class IVisualInventory {
public:
    virtual ~IVisualInventory() = default;
    // "" for a real change without item information: every label updates.
    virtual engine::EventView<const InventoryItem&> VisualInventoryChanged() = 0;
    virtual engine::EventView<const InventoryItem&, int, int> AnimationStarted() = 0;
    virtual engine::EventView<const InventoryItem&, int, int> AnimationEnded() = 0;
    virtual int GetVisualAmount(const InventoryItem& item) const = 0;
    virtual void SetVisualAmount(const InventoryItem& item, int amount) = 0;
    virtual IRewardAreaModel& RewardAreaModel() = 0;
    // The transaction coroutines keep the transaction and their animator alive themselves; the
    // visual inventory must outlive them.
    virtual Fibers::Coroutine Animate(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                      StartPointFunction itemPositions) = 0;
    virtual Fibers::Coroutine Animate(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                      engine::Vector3 itemPosition) = 0;
    virtual Fibers::Coroutine AnimateDeltaValues(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                                 StartPointFunction itemPositions) = 0;
    virtual Fibers::Coroutine AnimateDeltaValues(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                                 engine::Vector3 itemPosition) = 0;
    virtual std::unique_ptr<IInventoryItemAnimator> CreateAnimator() = 0;
    // The custom animator must outlive the returned one.
    virtual std::unique_ptr<IInventoryItemAnimator> CreateAnimator(IFlyingItemsAnimator* customAnimator) = 0;
    virtual std::unique_ptr<IInventoryItemAnimator> CreateAnimator(FilterFunction filterFunction) = 0;
    virtual std::unique_ptr<IInventoryItemAnimator> CreateAnimator(FilterFunction filterFunction,
                                                                   IFlyingItemsAnimator* customAnimator) = 0;
    virtual std::unique_ptr<IInventoryItemAnimator> CreateAnimatorWithoutStarting() = 0;
    virtual std::unique_ptr<IInventoryItemAnimator> CreateAnimatorWithoutStarting(FilterFunction filterFunction) = 0;
    virtual void PauseUpdates() = 0;
    // Nothing at a count of 0; raises no event.
    virtual void UnpauseUpdates() = 0;
    virtual void TriggerAnimationStarted(const InventoryItem& item, int startAmount, int endAmount) = 0;
    virtual void TriggerAnimationEnded(const InventoryItem& item, int startAmount, int endAmount) = 0;
};

// One for the whole run. Its services must outlive it; it stays subscribed to the inventory.
class VisualInventory : public IVisualInventory {
public:
    // unlimitedItems may be none (no item is an unlimited variant); storedState may be none (a
    // snapshot then holds nothing and every item shows 0 while paused).
    VisualInventory(std::shared_ptr<IRewardAreaModel> rewardAreaModel, std::shared_ptr<economy::IInventoryManager> inventoryManager,
                    std::shared_ptr<IUnlimitedItems> unlimitedItems, std::shared_ptr<IInventoryStoredState> storedState);

    engine::EventView<const InventoryItem&> VisualInventoryChanged() override { return visualInventoryChanged; }
    engine::EventView<const InventoryItem&, int, int> AnimationStarted() override { return animationStarted; }
    engine::EventView<const InventoryItem&, int, int> AnimationEnded() override { return animationEnded; }
    int GetVisualAmount(const InventoryItem& item) const override;
    // Before any snapshot exists the amount goes into the empty snapshot made at construction.
    void SetVisualAmount(const InventoryItem& item, int amount) override;
    IRewardAreaModel& RewardAreaModel() override { return *rewardAreaModel; }
    Fibers::Coroutine Animate(std::shared_ptr<const IInventoryItemTransaction> transaction,
                              StartPointFunction itemPositions) override;
    Fibers::Coroutine Animate(std::shared_ptr<const IInventoryItemTransaction> transaction, engine::Vector3 itemPosition) override;
    Fibers::Coroutine AnimateDeltaValues(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                         StartPointFunction itemPositions) override;
    Fibers::Coroutine AnimateDeltaValues(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                         engine::Vector3 itemPosition) override;
    std::unique_ptr<IInventoryItemAnimator> CreateAnimator() override;
    std::unique_ptr<IInventoryItemAnimator> CreateAnimator(IFlyingItemsAnimator* customAnimator) override;
    std::unique_ptr<IInventoryItemAnimator> CreateAnimator(FilterFunction filterFunction) override;
    std::unique_ptr<IInventoryItemAnimator> CreateAnimator(FilterFunction filterFunction,
                                                           IFlyingItemsAnimator* customAnimator) override;
    std::unique_ptr<IInventoryItemAnimator> CreateAnimatorWithoutStarting() override;
    std::unique_ptr<IInventoryItemAnimator> CreateAnimatorWithoutStarting(FilterFunction filterFunction) override;
    void PauseUpdates() override;
    void UnpauseUpdates() override;
    void TriggerAnimationStarted(const InventoryItem& item, int startAmount, int endAmount) override {
        animationStarted.Invoke(item, startAmount, endAmount);
    }
    void TriggerAnimationEnded(const InventoryItem& item, int startAmount, int endAmount) override {
        animationEnded.Invoke(item, startAmount, endAmount);
    }

    int AnimatorRefCount() const { return animatorRefCounter; }
    int SnapshotReferences() const { return snapShotReferences; }

    class Animator;

private:
    friend class Animator;
    void CreateSnapshot();
    void BeginAnimations();
    void EndAnimations();
    void Forward();
    std::unique_ptr<IInventoryItemAnimator> Make(bool initialise, bool reportStartInstantly, FilterFunction filter,
                                                 IFlyingItemsAnimator* customAnimator);
    Fibers::Coroutine RunTransaction(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                     StartPointFunction itemPositions, bool deltaValues);

    std::shared_ptr<IRewardAreaModel> rewardAreaModel;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
    std::shared_ptr<IUnlimitedItems> unlimitedItems;
    std::shared_ptr<IInventoryStoredState> storedState;
    int animatorRefCounter = 0;
    int snapShotReferences = 0;
    std::map<InventoryItem, int, std::less<>> inventorySnapshot;
    engine::Subscription forwarding;
    engine::Event<const InventoryItem&> visualInventoryChanged;
    engine::Event<const InventoryItem&, int, int> animationStarted;
    engine::Event<const InventoryItem&, int, int> animationEnded;
};

}  // namespace rewards
