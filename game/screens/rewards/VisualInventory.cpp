/*
 * Decides which item amounts the screens see while rewards fly, and runs the flights themselves.
 * Amounts come from the inventory manager while nothing is paused and no animator has reported its
 * start; otherwise they come from a snapshot that the flights overwrite step by step. An Animator
 * turns inventory changes or explicit calls into queued coroutines, and running that queue moves
 * sprites between a start point and the item's target while the shown amount follows. Two
 * counters, one for pauses and one for started animators, choose between the two sources, so a
 * pause or start has to be matched by its end.
 */
#include "game/screens/rewards/VisualInventory.h"

#include "core/fibers/Fiber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <algorithm>
#include <cmath>

namespace rewards {

namespace {

const InventoryItem kUnlimitedLives = "UnlimitedLives";

// A manual fiber that is terminated when its owner goes, so the exit handlers of what it runs
// (a sprite's landing) run also when the coroutine holding it is cut short.
struct OwnedFiber {
    // In the manual bucket the fiber advances only when its owner calls Step, which lets the owner
    // read progress or update amounts between steps.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    OwnedFiber() = default;
    OwnedFiber(const OwnedFiber&) = delete;
    OwnedFiber& operator=(const OwnedFiber&) = delete;
    ~OwnedFiber() { fiber.Terminate(); }
};

}  // namespace

// Entries are coroutines built when queued but run later. The start point, reverse flag, threshold
// and input flag are members read while an entry runs, so changing one also affects entries queued
// before the change.
class VisualInventory::Animator : public IInventoryItemAnimator {
public:
    Animator(VisualInventory& visualInventory, bool initialise, bool reportStartInstantly, FilterFunction filter,
             IFlyingItemsAnimator* customAnimator)
        : visualInventory(visualInventory), animator(customAnimator),
          filterFunction(std::move(filter)) {
        if (!initialise) return;
        // Taken before the start is reported, because that raises the counter tested here. An
        // animator created while another is started therefore joins the amounts already in motion
        // instead of resetting them.
        if (visualInventory.animatorRefCounter == 0) visualInventory.CreateSnapshot();
        if (reportStartInstantly) ReportStartAnimation();
        // The callback captures this, so the subscription must end with the animator; Dispose
        // drops it.
        listening = visualInventory.inventoryManager->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* info) {
            // A change without item information names nothing to fly.
            if (!info) return;
            if (filterFunction && !filterFunction(info->Item, info->ChangeByAmount)) return;
            AddItemChangeAnimation(*info, SetterFor(info->Item));
        });
    }
    ~Animator() override { Dispose(); }

    Fibers::Coroutine Animate(engine::Vector3 startPoint, bool reportStartAnimation) override {
        return Animate(Constant(startPoint), reportStartAnimation);
    }
    Fibers::Coroutine Animate(StartPointFunction startPoints, bool reportStartAnimation) override {
        return RunQueue(std::move(startPoints), reportStartAnimation);
    }
    engine::EventView<engine::Transform*> ItemCreated() override { return itemCreated; }
    engine::EventView<engine::Transform*> ItemDestroyed() override { return itemDestroyed; }
    Fibers::Coroutine AnimateInventoryItem(engine::Vector3 startPoint, InventoryItem item, int startAmount, int endAmount,
                                           AmountChanged amountChanged) override {
        startPointFunction = Constant(startPoint);
        return ItemAnimation(std::move(item), startAmount, endAmount, std::move(amountChanged));
    }
    void ShouldDisableInput(bool disable) override { disableInput = disable; }

    void AddItemChangeAnimation(const economy::ItemChangeInfo& changeInfo, AmountChanged amountChanged) override {
        // An unlimited-lives flight replaces ordinary life flights: queued ones are removed here,
        // and a life change arriving later only sets its amount below. Whichever comes first, the
        // two do not both fly.
        if (changeInfo.Item == kUnlimitedLives) RemoveAnimationsOfType(economy::kLife);
        // The manager's amount is taken as the end and the start is worked back from it: an amount
        // of 12 after a change of +5 gives a count from 7 to 12.
        const int endAmount = visualInventory.inventoryManager->GetAmount(changeInfo.Item);
        if (changeInfo.Item == economy::kLife && Queued(kUnlimitedLives)) {
            if (amountChanged) amountChanged(endAmount);
            return;
        }
        Queue(changeInfo.Item,
              ItemAnimation(changeInfo.Item, endAmount - changeInfo.ChangeByAmount, endAmount, std::move(amountChanged)));
    }
    // Works back from the real amount like AddItemChangeAnimation, but the overload it calls also
    // puts the start amount on show at once, so the counter waits at the old value until its turn.
    void AddAnimatingItem(const InventoryItem& item, int changeByAmount) override {
        const int endAmount = visualInventory.inventoryManager->GetAmount(item);
        AddAnimatingItem(item, endAmount - changeByAmount, endAmount);
    }
    void AddAnimatingItem(const InventoryItem& item, int startAmount, int endAmount) override {
        visualInventory.SetVisualAmount(item, startAmount);
        Queue(item, ItemAnimation(item, startAmount, endAmount, SetterFor(item)));
    }
    // Counts on from the amount on show instead of back from the real one: 7 shown and a change of
    // +5 gives 7 to 12, whatever the inventory holds.
    void AddAnimatingItemTransaction(const InventoryItem& item, int changeByAmount) override {
        const int startAmount = visualInventory.GetVisualAmount(item);
        Queue(item, ItemAnimation(item, startAmount, startAmount + changeByAmount, SetterFor(item)));
    }
    // Without an impact animator the start amount is still shown, but nothing is queued to move it
    // on.
    void AddAnimatingItem(const InventoryItem& item, int startAmount, int endAmount,
                          std::shared_ptr<IButtonImpactAnimator> impactAnimator) override {
        visualInventory.SetVisualAmount(item, startAmount);
        if (!impactAnimator) return;
        buttonImpactAnimator = impactAnimator;
        Queue(item, ButtonAnimation(item, startAmount, endAmount, SetterFor(item), std::move(impactAnimator)));
    }
    void RemoveAnimationsOfType(const InventoryItem& item) override {
        std::erase_if(inventoryItemAnimations, [&](const Entry& entry) { return entry.inventoryItem == item; });
    }
    // RunQueue moves the running entry's coroutine out of the queue first, so clearing during a
    // run lets that entry finish and then ends the loop.
    void ClearAnimations() override { inventoryItemAnimations.clear(); }
    void SetReverseAnimation(bool reverse) override { reverseAnimation = reverse; }
    void OverrideAmountChangeThreshold(float threshold) override { amountChangeThreshold = threshold; }
    // Reaches only a custom animator. One that ItemAnimation makes for itself is local to that
    // coroutine, so without a custom animator this does nothing.
    void InterruptAnimation() override {
        if (animator) animator->InterruptAnimation();
    }
    void Dispose() override {
        // The flag is cleared with the one EndAnimations call, so the destructor running after an
        // explicit Dispose cannot release a reference held by another animator.
        if (wasStarted) {
            wasStarted = false;
            visualInventory.EndAnimations();
        }
        listening = {};
    }

private:
    struct Entry {
        InventoryItem inventoryItem;
        Fibers::Coroutine animation;
    };

    static StartPointFunction Constant(engine::Vector3 point) {
        return [point](const InventoryItem&) { return point; };
    }
    AmountChanged SetterFor(InventoryItem item) {
        // Captures the visual inventory and not the animator, so the setter depends only on the
        // longer-lived of the two.
        VisualInventory* owner = &visualInventory;
        return [owner, item](int amount) { owner->SetVisualAmount(item, amount); };
    }
    bool Queued(const InventoryItem& item) const {
        return std::any_of(inventoryItemAnimations.begin(), inventoryItemAnimations.end(),
                           [&](const Entry& entry) { return entry.inventoryItem == item; });
    }
    void Queue(InventoryItem item, Fibers::Coroutine animation) {
        inventoryItemAnimations.push_back({std::move(item), std::move(animation)});
    }
    void ReportStartAnimation() {
        // An animator holds at most one start reference. Asking Animate to report the start after
        // the constructor has done so adds nothing that Dispose would not give back.
        if (wasStarted) return;
        visualInventory.BeginAnimations();
        wasStarted = true;
    }

    // Entries queued while it runs are run too; an entry already run has nothing left to run.
    Fibers::Coroutine RunQueue(StartPointFunction startPoints, bool reportStartAnimation) {
        if (reportStartAnimation) ReportStartAnimation();
        startPointFunction = std::move(startPoints);
        // An index is used, with the size read again on each pass, because an entry queued during
        // the yield may reallocate the vector and would invalidate iterators.
        for (std::size_t i = 0; i < inventoryItemAnimations.size(); ++i) {
            // Only the coroutine is moved out; the entry stays, so Queued still finds its item
            // after it has run.
            Fibers::Coroutine animation = std::move(inventoryItemAnimations[i].animation);
            if (animation) co_yield std::move(animation);
        }
    }

    // An unlimited variant counts nothing and flies to its ordinary item's target.
    struct Prepared {
        InventoryItem item;
        int startAmount = 0;
    };
    // For an unlimited variant the start is set equal to the end, so the amount does not count up.
    // An incoming 0 to 3 becomes 3 to 3 under the ordinary item's name, which is also the name the
    // started and ended events carry.
    Prepared Prepare(const InventoryItem& incoming, int startAmount, int endAmount) const {
        if (UnlimitedVariant(incoming))
            return {visualInventory.unlimitedItems->GetCorrespondingNonUnlimitedItem(incoming), endAmount};
        return {incoming, startAmount};
    }
    // Locks input at the call, while the unlock exists only in the returned handler, so the caller
    // must register that handler straight away. The flag is copied so that a ShouldDisableInput
    // call during the flight cannot unbalance the pair.
    Fibers::OnExitHandler ExitHandler(int endAmount, AmountChanged amountChanged) {
        const bool locked = disableInput;
        if (locked) OmbrelUI::UICamera::DisableInput();
        return [locked, endAmount, amountChanged = std::move(amountChanged)] {
            if (locked) OmbrelUI::UICamera::EnableInput();
            if (amountChanged) amountChanged(endAmount);
        };
    }

    Fibers::Coroutine ItemAnimation(InventoryItem incoming, int startAmount, int endAmount, AmountChanged amountChanged) {
        const Prepared prepared = Prepare(incoming, startAmount, endAmount);
        const InventoryItem item = prepared.item;
        startAmount = prepared.startAmount;
        Fibers::OnExitHandler exit = ExitHandler(endAmount, amountChanged);
        // Registered before anything that can leave early, so a missing target or a terminated
        // flight still unlocks input and leaves the end amount on show.
        co_yield Fibers::OnExit(std::move(exit));
        visualInventory.animationStarted.Invoke(item, startAmount, endAmount);
        engine::Ref<InventoryCollectTarget> target = visualInventory.rewardAreaModel->GetTargetPosition(item);
        // With no target nothing flies and the ended event is not raised, although the started one
        // was; listeners cannot rely on receiving both.
        if (!target) co_return;

        // Asked with the incoming item, not the ordinary one it may map to, so an unlimited
        // variant can have its own start point. With no function set the flight starts from the
        // zero vector.
        const engine::Vector3 sourcePoint = startPointFunction ? startPointFunction(incoming) : engine::Vector3{};
        const int layer = target->gameObject()->layer();
        std::unique_ptr<FlyingItemsAnimator> own;
        IFlyingItemsAnimator* flying = animator;
        if (!flying) {
            own = std::make_unique<FlyingItemsAnimator>(visualInventory.inventoryManager->GetMetaData(incoming), 80.0f, layer);
            flying = own.get();
        }
        // Both subscriptions are declared before the flight and so outlive it: sprites destroyed
        // while the flight is being terminated can still be reported.
        engine::Subscription created =
            flying->ItemCreated().Subscribe([this](engine::Transform* sprite) { itemCreated.Invoke(sprite); });
        engine::Subscription destroyed =
            flying->ItemDestroyed().Subscribe([this](engine::Transform* sprite) { itemDestroyed.Invoke(sprite); });

        const engine::Vector3 targetPoint = target->transform()->position();
        // A gain flies from source to target and a loss from target to source; 5 to 3 sends two
        // items away from the counter. The reverse flag swaps whichever was chosen.
        engine::Vector3 from = endAmount >= startAmount ? sourcePoint : targetPoint;
        engine::Vector3 to = endAmount >= startAmount ? targetPoint : sourcePoint;
        if (reverseAnimation) std::swap(from, to);
        // Both ends get one depth so the flight stays in a plane: depths 0 and 5 both become -20.
        from.z = to.z = std::min(from.z, to.z) - 20.0f;
        // An unlimited variant has equal start and end amounts, so the difference would give no
        // sprite at all; it is set to one.
        const int visibleItems = UnlimitedVariant(incoming) ? 1 : std::abs(endAmount - startAmount);

        // Declared after `own`, so the flight is terminated (its sprites land) before its animator goes.
        OwnedFiber flight;
        flight.fiber.Start(flying->AnimateFlyingItems(incoming, layer, from, to, visibleItems));
        while (flight.fiber.Step()) {
            const float p = std::clamp(flying->Progress(), 0.0f, 1.0f);
            // With the default threshold of 0.99 the sum adds 0.49 before rounding, so a rising
            // count shows the next number almost as soon as it leaves the last: 5 to 8 at half way
            // is 6.5, then 6.99, shown as 7. At full progress 8.49 still rounds to 8. A threshold
            // of 0.5 would add nothing and give plain rounding.
            const double value = static_cast<double>(startAmount) + static_cast<double>(endAmount - startAmount) * p +
                                 static_cast<double>(amountChangeThreshold) - 0.5;
            if (amountChanged) amountChanged(static_cast<int>(std::nearbyint(value)));
            co_yield nullptr;
        }
        // Raised before the exit handler sets the end amount, so a listener may still read the
        // value from the last step.
        visualInventory.animationEnded.Invoke(item, startAmount, endAmount);
    }

    bool UnlimitedVariant(const InventoryItem& incoming) const {
        IUnlimitedItems* unlimited = visualInventory.unlimitedItems.get();
        return unlimited && unlimited->IsUnlimitedType(incoming);
    }

    // The button counterpart of ItemAnimation: nothing flies, and the amount jumps to its end at
    // the impact's peak instead of counting. The target is looked up only to decide whether the
    // impact plays.
    Fibers::Coroutine ButtonAnimation(InventoryItem incoming, int startAmount, int endAmount, AmountChanged amountChanged,
                                      std::shared_ptr<IButtonImpactAnimator> impactAnimator) {
        const Prepared prepared = Prepare(incoming, startAmount, endAmount);
        const InventoryItem item = prepared.item;
        startAmount = prepared.startAmount;
        Fibers::OnExitHandler exit = ExitHandler(endAmount, amountChanged);
        co_yield Fibers::OnExit(std::move(exit));
        visualInventory.animationStarted.Invoke(item, startAmount, endAmount);
        if (!visualInventory.rewardAreaModel->GetTargetPosition(item)) co_return;
        std::function<void()> atPeak = [amountChanged, endAmount] {
            if (amountChanged) amountChanged(endAmount);
        };
        OwnedFiber impact;
        impact.fiber.Start(impactAnimator->Animate(0.0f, [] {}, std::move(atPeak), [] {}));
        while (impact.fiber.Step()) co_yield nullptr;
        // Repeated after the impact so that the end amount is on show before the ended event, even
        // if the peak callback did not run.
        if (amountChanged) amountChanged(endAmount);
        visualInventory.animationEnded.Invoke(item, startAmount, endAmount);
    }

    VisualInventory& visualInventory;
    std::vector<Entry> inventoryItemAnimations;
    // Not owned. When null, ItemAnimation makes a fresh animator for each item it flies.
    IFlyingItemsAnimator* animator = nullptr;
    std::shared_ptr<IButtonImpactAnimator> buttonImpactAnimator;
    StartPointFunction startPointFunction;
    FilterFunction filterFunction;
    bool wasStarted = false;
    bool disableInput = true;
    bool reverseAnimation = false;
    float amountChangeThreshold = 0.99f;
    engine::Subscription listening;
    engine::Event<engine::Transform*> itemCreated;
    engine::Event<engine::Transform*> itemDestroyed;
};

VisualInventory::VisualInventory(std::shared_ptr<IRewardAreaModel> rewardAreaModel,
                                 std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                 std::shared_ptr<IUnlimitedItems> unlimitedItems, std::shared_ptr<IInventoryStoredState> storedState)
    : rewardAreaModel(std::move(rewardAreaModel)), inventoryManager(std::move(inventoryManager)),
      unlimitedItems(std::move(unlimitedItems)), storedState(std::move(storedState)) {
    // Runs after the members are initialised, since it subscribes through the stored inventory
    // manager, which must not be null.
    Forward();
}

// Passes real inventory changes on to the labels. A pause leaves this in place, so labels are
// still notified then but read the frozen amounts; only a started animator switches it off.
void VisualInventory::Forward() {
    forwarding = inventoryManager->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* info) {
        visualInventoryChanged.Invoke(info ? info->Item : InventoryItem{});
    });
}

int VisualInventory::GetVisualAmount(const InventoryItem& item) const {
    // Either counter above 0 selects the snapshot, where an item without an entry counts as 0.
    if (animatorRefCounter == 0 && snapShotReferences == 0) return inventoryManager->GetAmount(item);
    const auto found = inventorySnapshot.find(item);
    return found == inventorySnapshot.end() ? 0 : found->second;
}

// Writes to the snapshot and raises the event in any state, but GetVisualAmount returns the
// written value only while something is paused or started.
void VisualInventory::SetVisualAmount(const InventoryItem& item, int amount) {
    inventorySnapshot[item] = amount;
    visualInventoryChanged.Invoke(item);
}

void VisualInventory::CreateSnapshot() {
    // While a pause is held its snapshot is kept, so an animator created during the pause starts
    // from the frozen amounts. Otherwise the old entries are dropped and refilled from the stored
    // state, not from the inventory manager.
    if (snapShotReferences > 0) return;
    inventorySnapshot.clear();
    if (storedState)
        for (const auto& [id, amount] : storedState->items()) inventorySnapshot[id] = amount;
}

void VisualInventory::PauseUpdates() {
    // The snapshot has to come before the increment, because CreateSnapshot does nothing once a
    // reference is held. Pauses nest: two calls need two UnpauseUpdates before real amounts
    // return.
    if (snapShotReferences == 0) CreateSnapshot();
    ++snapShotReferences;
}

void VisualInventory::UnpauseUpdates() {
    if (snapShotReferences > 0) --snapShotReferences;
}

void VisualInventory::BeginAnimations() {
    // From the first started animator on, real changes are no longer forwarded, so a label does
    // not refresh for a reward before its flight moves the amount.
    if (animatorRefCounter == 0) forwarding = {};
    ++animatorRefCounter;
}

void VisualInventory::EndAnimations() {
    // Keeps the count from going below 0, and only the last animator to end restores the
    // forwarding. No event is raised here for changes that happened in between.
    if (animatorRefCounter == 0) return;
    --animatorRefCounter;
    if (animatorRefCounter == 0) Forward();
}

// With initialise false the animator takes no snapshot, does not listen and ignores
// reportStartInstantly; it plays only what is queued by hand.
std::unique_ptr<IInventoryItemAnimator> VisualInventory::Make(bool initialise, bool reportStartInstantly,
                                                              FilterFunction filter, IFlyingItemsAnimator* customAnimator) {
    return std::make_unique<Animator>(*this, initialise, reportStartInstantly, std::move(filter), customAnimator);
}

std::unique_ptr<IInventoryItemAnimator> VisualInventory::CreateAnimator() { return Make(true, true, {}, nullptr); }
std::unique_ptr<IInventoryItemAnimator> VisualInventory::CreateAnimator(IFlyingItemsAnimator* customAnimator) {
    return Make(true, true, {}, customAnimator);
}
std::unique_ptr<IInventoryItemAnimator> VisualInventory::CreateAnimator(FilterFunction filterFunction) {
    return Make(true, true, std::move(filterFunction), nullptr);
}
std::unique_ptr<IInventoryItemAnimator> VisualInventory::CreateAnimator(FilterFunction filterFunction,
                                                                        IFlyingItemsAnimator* customAnimator) {
    return Make(true, true, std::move(filterFunction), customAnimator);
}
// Takes the snapshot and listens at once but adds no start reference, so unless something else is
// paused or started, real amounts stay on show until Animate is told to report the start.
std::unique_ptr<IInventoryItemAnimator> VisualInventory::CreateAnimatorWithoutStarting() { return Make(true, false, {}, nullptr); }
std::unique_ptr<IInventoryItemAnimator> VisualInventory::CreateAnimatorWithoutStarting(FilterFunction filterFunction) {
    return Make(true, false, std::move(filterFunction), nullptr);
}

Fibers::Coroutine VisualInventory::RunTransaction(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                                  StartPointFunction itemPositions, bool deltaValues) {
    // The animator lives in this frame, so every coroutine it hands out ends before it goes.
    std::unique_ptr<IInventoryItemAnimator> animator = Make(false, false, {}, nullptr);
    // A null transaction leaves the queue empty, and the coroutine ends without a flight.
    if (transaction)
        for (const ItemAmount& entry : transaction->GetItems()) {
            // Delta values treat the real amount as the end of the count, which suits items
            // already granted; otherwise the count goes on from the amount on show.
            if (deltaValues)
                animator->AddAnimatingItem(entry.ItemId, entry.Amount);
            else
                animator->AddAnimatingItemTransaction(entry.ItemId, entry.Amount);
        }
    // The start is not reported, so the labels follow the flight only if the caller holds a pause
    // or a started animator meanwhile.
    co_yield animator->Animate(std::move(itemPositions), false);
}

Fibers::Coroutine VisualInventory::Animate(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                           StartPointFunction itemPositions) {
    return RunTransaction(std::move(transaction), std::move(itemPositions), false);
}
Fibers::Coroutine VisualInventory::Animate(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                           engine::Vector3 itemPosition) {
    return RunTransaction(std::move(transaction), [itemPosition](const InventoryItem&) { return itemPosition; }, false);
}
Fibers::Coroutine VisualInventory::AnimateDeltaValues(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                                      StartPointFunction itemPositions) {
    return RunTransaction(std::move(transaction), std::move(itemPositions), true);
}
Fibers::Coroutine VisualInventory::AnimateDeltaValues(std::shared_ptr<const IInventoryItemTransaction> transaction,
                                                      engine::Vector3 itemPosition) {
    return RunTransaction(std::move(transaction), [itemPosition](const InventoryItem&) { return itemPosition; }, true);
}

}  // namespace rewards
