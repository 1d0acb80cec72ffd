// One item that comes back one unit per regeneration time up to a maximum, on the named timer
// "RegeneratingItemService_" + item. Units missed while the game was closed are credited at the
// first expiry after the next start: one for the expiry and one per further whole period, up to
// the maximum, without walking the periods.
#pragma once

#include "engine/scene/Event.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string>

namespace VantrelModules::TimeTracking {
class ITimeTracker;
class ITimer;
}  // namespace VantrelModules::TimeTracking

namespace Vantrel {

class RegeneratingItemService {
public:
    static constexpr const char* kTimerPrefix = "RegeneratingItemService_";

    // Listens to the tracker's expiries and the inventory's changes for as long as it lives, then
    // starts or stops the timer for the amount held. std::invalid_argument without the tracker or
    // the inventory.
    RegeneratingItemService(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker,
                            std::shared_ptr<economy::IInventoryManager> inventory, economy::InventoryItem itemToRegenerate, int maxItems,
                            int itemRegenerationTime);
    RegeneratingItemService(const RegeneratingItemService&) = delete;
    RegeneratingItemService& operator=(const RegeneratingItemService&) = delete;

    // As callers see it (reservations count).
    int Amount() const { return inventory_->GetAmount(item_); }
    bool LivesAreRegenerating() const { return Amount() < maxItems_; }
    // 0 without a timer.
    int GetSecondsLeftForRegeneration() const;
    int GetMaxItems() const { return maxItems_; }
    void ChangeMaxItems(int newMaxItems);
    // Below the maximum a timer runs (a running one is kept); at or above it none does.
    void StartOrStopTimestampsAsNeeded();
    // Replaces a running timer by one of the new duration; nothing without one.
    void AdjustExistingTimeStampDuration(int newDurationInSeconds);
    const std::string& TimeStampId() const { return timeStampId_; }
    // After every handled expiry.
    engine::EventView<> TimerDone() { return timerDone_; }

private:
    void OnTimerExpired(const VantrelModules::TimeTracking::ITimer& timer);
    void Credit(int units);

    std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    economy::InventoryItem item_;
    std::string timeStampId_;
    int maxItems_;
    int itemRegenerationTime_;
    // While the service credits units itself, its own changes do not touch the timer.
    bool crediting_ = false;
    engine::Event<> timerDone_;
    engine::Subscription expired_;
    engine::Subscription changed_;
};

}  // namespace Vantrel
