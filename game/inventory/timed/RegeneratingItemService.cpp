/*
 * Keeps a named timer running while the amount held is below the maximum, and turns its expiry
 * into credited units. Construction, inventory changes and a new maximum go through
 * StartOrStopTimestampsAsNeeded, which adds or removes the timer. An expiry goes through
 * OnTimerExpired, which credits the units and sets the next timer itself, while crediting_ holds
 * the inventory listener off.
 */
#include "game/inventory/timed/RegeneratingItemService.h"

#include "runtime/config/timers/TimeTracker.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Vantrel {

// item_ is declared before timeStampId_, so it is filled when the timer's name is built from it;
// the parameter has been moved from by then.
RegeneratingItemService::RegeneratingItemService(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                                                 std::shared_ptr<economy::IInventoryManager> inventory, economy::InventoryItem itemToRegenerate,
                                                 int maxItems, int itemRegenerationTime)
    : timeTracker_(std::move(timeTracker)),
      inventory_(std::move(inventory)),
      item_(std::move(itemToRegenerate)),
      timeStampId_(kTimerPrefix + item_),
      maxItems_(maxItems),
      itemRegenerationTime_(itemRegenerationTime) {
    if (!timeTracker_ || !inventory_) throw std::invalid_argument("RegeneratingItemService needs the time tracker and the inventory");
    expired_ = timeTracker_->TimerExpired().Subscribe([this](const std::shared_ptr<VantrelModules::TimeTracking::ITimer>& timer) {
        if (timer) OnTimerExpired(*timer);
    });
    changed_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (change && change->Item == item_ && !crediting_) StartOrStopTimestampsAsNeeded();
    });
    StartOrStopTimestampsAsNeeded();
}

int RegeneratingItemService::GetSecondsLeftForRegeneration() const {
    const auto timer = timeTracker_->GetTimer(timeStampId_);
    return timer ? static_cast<int>(std::max<std::int64_t>(0, timer->GetTimeLeftInSeconds())) : 0;
}

void RegeneratingItemService::ChangeMaxItems(int newMaxItems) {
    maxItems_ = newMaxItems;
    StartOrStopTimestampsAsNeeded();
}

void RegeneratingItemService::StartOrStopTimestampsAsNeeded() {
    if (Amount() >= maxItems_) {
        if (const auto timer = timeTracker_->GetTimer(timeStampId_)) timeTracker_->RemoveTimer(timer);
        return;
    }
    if (!timeTracker_->HasTimer(timeStampId_)) timeTracker_->AddTimer(timeStampId_, itemRegenerationTime_);
}

// itemRegenerationTime_ stays as it is, so the timer set after the next expiry goes by the usual
// period again.
void RegeneratingItemService::AdjustExistingTimeStampDuration(int newDurationInSeconds) {
    const auto timer = timeTracker_->GetTimer(timeStampId_);
    if (!timer) return;
    timeTracker_->RemoveTimer(timer);
    timeTracker_->AddTimer(timeStampId_, newDurationInSeconds);
}

void RegeneratingItemService::Credit(int units) {
    // Untagged: regeneration is kept out of analytics.
    if (units > 0) inventory_->Add(item_, units, std::nullopt);
}

void RegeneratingItemService::OnTimerExpired(const VantrelModules::TimeTracking::ITimer& timer) {
    if (timer.GetIdentifier() != timeStampId_) return;
    // Read before the credits: the tracker may hand over a timer that the new one replaces.
    const std::int64_t overshoot = timer.GetTimePassedInSeconds() - timer.GetDuration();
    // Keeps the inventory listener from touching the timer between the credits, before the time
    // left is worked out below.
    crediting_ = true;
    Credit(1);
    // With a period and duration of 600 and 1500 seconds passed, overshoot is 900 and extra is 1:
    // two units in all, and the next timer gets 600 * 2 - 900 = 300 seconds.
    if (Amount() < maxItems_) {
        // One division, however long the game was away.
        std::int64_t extra = itemRegenerationTime_ > 0 ? overshoot / itemRegenerationTime_ : 0;
        extra = std::clamp<std::int64_t>(extra, 0, std::max(0, maxItems_ - Amount()));
        Credit(static_cast<int>(extra));
        if (Amount() < maxItems_)
            timeTracker_->AddTimer(timeStampId_, static_cast<std::int64_t>(itemRegenerationTime_) * (extra + 1) - overshoot);
    }
    // Cleared before the event, so a listener that spends the item starts the timer in the usual
    // way.
    crediting_ = false;
    timerDone_.Invoke();
}

}  // namespace Vantrel
