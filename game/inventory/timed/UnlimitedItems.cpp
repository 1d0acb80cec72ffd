/*
 * Turns an added unlimited variant into running time and answers how much of it is left. An
 * inventory gain passes through OnInventoryChanged, which extends the timer of the ordinary item,
 * logs and announces the activation, then consumes the variant. When that timer expires,
 * OnTimerExpired maps its key back to the variants. The timers in the tracker are the record of
 * unlimited time; no second count is kept here.
 */
#include "game/inventory/timed/UnlimitedItems.h"

#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "runtime/config/timers/TimeTracker.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::PuzzleGame::Inventory {

UnlimitedItems::UnlimitedItems(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                               std::shared_ptr<Fablewick::IUnlimitedItemsProvider> provider, std::shared_ptr<IUnlimitedItemsAnalytics> analytics)
    : inventory_(std::move(inventory)), timeTracker_(std::move(timeTracker)), provider_(std::move(provider)), analytics_(std::move(analytics)) {
    if (!inventory_ || !timeTracker_ || !provider_ || !analytics_)
        throw std::invalid_argument("UnlimitedItems needs the inventory, the time tracker, the unlimited-items provider and the analytics");
    couldBeUnlimited_ = provider_->GetItemsThatCouldBeUnlimited();
    changed_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (change) OnInventoryChanged(*change);
    });
    expired_ = timeTracker_->TimerExpired().Subscribe([this](const std::shared_ptr<TimeTracking::ITimer>& timer) {
        if (timer) OnTimerExpired(*timer);
    });
}

bool UnlimitedItems::IsUnlimitedType(const InventoryItem& item) const { return provider_->IsUnlimitedType(item); }

InventoryItem UnlimitedItems::GetCorrespondingNonUnlimitedItem(const InventoryItem& unlimitedItem) const {
    return provider_->GetCorrespondingNonUnlimitedItem(unlimitedItem);
}

int UnlimitedItems::GetTimeLeftInSeconds(const InventoryItem& item) const {
    const auto timer = timeTracker_->GetTimer(TimerKey(item));
    return timer ? static_cast<int>(std::max<std::int64_t>(0, timer->GetTimeLeftInSeconds())) : 0;
}

void UnlimitedItems::OnInventoryChanged(const economy::ItemChangeInfo& change) {
    if (change.ChangeByAmount <= 0 || !provider_->IsUnlimitedType(change.Item)) return;
    // Variants with the same ordinary item share this key, so their times add up on a single
    // timer.
    const std::string key = TimerKey(provider_->GetCorrespondingNonUnlimitedItem(change.Item));
    std::int64_t previous = 0;
    if (const auto running = timeTracker_->GetTimer(key)) {
        // Time left is carried over: 300 seconds left and 600 added give a timer of 900. A timer
        // already past its end counts as 0, so it takes nothing from the new grant.
        previous = std::max<std::int64_t>(0, running->GetTimeLeftInSeconds());
        timeTracker_->RemoveTimer(running);
    }
    timeTracker_->AddTimer(key, previous + change.ChangeByAmount);
    analytics_->LogUnlimitedItemActivated(change, static_cast<int>(previous));
    // Raised once the new timer is added, so a listener can ask for the time left including this
    // grant.
    activated_.Invoke(change.Item);
    // A change of its own, negative, which the check above lets pass.
    inventory_->Consume(change.Item, change.ChangeByAmount, change.ProductOrCause);
}

void UnlimitedItems::OnTimerExpired(const TimeTracking::ITimer& timer) {
    // Timers are keyed by the ordinary item, so the variants are matched through it.
    for (const std::string& variant : couldBeUnlimited_) {
        // There is no break: each variant that maps to the expired timer's ordinary item raises
        // its own event.
        if (TimerKey(provider_->GetCorrespondingNonUnlimitedItem(variant)) == timer.GetIdentifier()) timeExpired_.Invoke(InventoryItem(variant));
    }
}

}  // namespace VantrelModules::PuzzleGame::Inventory
