// Unlimited boosters turned into time: an added unlimited variant ("BoosterShield_Unlimited")
// becomes a named timer keyed by its ordinary item ("BoosterShield_TimeStamp"), during which the
// ordinary booster counts as unlimited. The variant never stays in the inventory.
#pragma once

#include "engine/scene/Event.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fablewick {
class IUnlimitedItemsProvider;
}
namespace VantrelModules::TimeTracking {
class ITimeTracker;
class ITimer;
}  // namespace VantrelModules::TimeTracking

namespace VantrelModules::PuzzleGame::Inventory {

using economy::InventoryItem;

// Reports each activation of unlimited time ("unlimitedItemActivated"); previouslyAvailable is
// the time that was left before the grant.
class IUnlimitedItemsAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Inventory.IUnlimitedItemsAnalytics";
    virtual ~IUnlimitedItemsAnalytics() = default;
    virtual void LogUnlimitedItemActivated(const economy::ItemChangeInfo& info, int previouslyAvailableUnlimitedSeconds) = 0;
};

class IUnlimitedItems {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Inventory.IUnlimitedItems";
    virtual ~IUnlimitedItems() = default;
    // Raised with the unlimited variant whose time ran out.
    virtual engine::EventView<const InventoryItem&> TimeExpired() = 0;
    // Raised with the unlimited variant that was added.
    virtual engine::EventView<const InventoryItem&> UnlimitedItemActivated() = 0;
    // Asked with the ordinary item ("BoosterShield").
    virtual bool HasUnlimitedTime(const InventoryItem& item) const = 0;
    virtual bool IsUnlimitedType(const InventoryItem& item) const = 0;
    // Asked with the ordinary item; 0 without a timer.
    virtual int GetTimeLeftInSeconds(const InventoryItem& item) const = 0;
    virtual InventoryItem GetCorrespondingNonUnlimitedItem(const InventoryItem& unlimitedItem) const = 0;
};

// Also the reward screens' view of the same queries, so the visual inventory composes over it.
class UnlimitedItems final : public IUnlimitedItems, public rewards::IUnlimitedItems {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Inventory.UnlimitedItems";
    static constexpr std::string_view kTimerSuffix = "_TimeStamp";

    // Listens to the inventory's changes and the tracker's expiries for as long as it lives.
    // std::invalid_argument without the inventory, the tracker, the provider or the analytics.
    UnlimitedItems(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
                   std::shared_ptr<Fablewick::IUnlimitedItemsProvider> provider, std::shared_ptr<IUnlimitedItemsAnalytics> analytics);

    engine::EventView<const InventoryItem&> TimeExpired() override { return timeExpired_; }
    engine::EventView<const InventoryItem&> UnlimitedItemActivated() override { return activated_; }
    bool HasUnlimitedTime(const InventoryItem& item) const override { return GetTimeLeftInSeconds(item) > 0; }
    bool IsUnlimitedType(const InventoryItem& item) const override;
    int GetTimeLeftInSeconds(const InventoryItem& item) const override;
    InventoryItem GetCorrespondingNonUnlimitedItem(const InventoryItem& unlimitedItem) const override;

    // The timer that makes an ordinary item unlimited.
    static std::string TimerKey(const InventoryItem& ordinaryItem) { return ordinaryItem + kTimerSuffix; }

private:
    void OnInventoryChanged(const economy::ItemChangeInfo& change);
    void OnTimerExpired(const TimeTracking::ITimer& timer);

    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    std::shared_ptr<Fablewick::IUnlimitedItemsProvider> provider_;
    std::shared_ptr<IUnlimitedItemsAnalytics> analytics_;
    // Read once: the provider's list does not change within a run.
    std::vector<std::string> couldBeUnlimited_;
    engine::Event<const InventoryItem&> timeExpired_;
    engine::Event<const InventoryItem&> activated_;
    engine::Subscription changed_;
    engine::Subscription expired_;
};

}  // namespace VantrelModules::PuzzleGame::Inventory
