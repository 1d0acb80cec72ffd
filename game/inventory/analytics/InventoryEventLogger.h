// InventoryEventLogger: turns every inventory change with a cause into an analytics event
// ("coinsReceived", "coinsUsed", "itemsReceived", "itemsUsed"; coins spent also go to the external
// analytics as "coins_used"). InventoryManagerBasicEventDecorator: every event carries the lives.
#pragma once

#include "engine/scene/Event.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>

namespace VantrelModules::Inventory {

class InventoryManager;

class InventoryEventLogger {
public:
    // Subscribes at once; unsubscribes when destroyed. Without the external analytics, coins spent
    // are logged only to the analytics. std::invalid_argument without the manager or the analytics.
    InventoryEventLogger(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                         std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics);

private:
    void Log(const economy::ItemChangeInfo& change);

    std::weak_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics_;
    engine::Subscription subscription_;
};

// The analytics keep their decorators for the whole run, and the user settings reach the analytics,
// so the manager is held weakly; without it, or before the store holds the inventory, -1.
class InventoryManagerBasicEventDecorator final : public VantrelModules::Analytics::IEventDecoratorOf<VantrelModules::Analytics::BasicEvent> {
public:
    explicit InventoryManagerBasicEventDecorator(const std::shared_ptr<InventoryManager>& inventory) : inventory_(inventory) {}
    void Decorate(VantrelModules::Analytics::BasicEvent& event) override;

private:
    std::weak_ptr<InventoryManager> inventory_;
};

}  // namespace VantrelModules::Inventory
