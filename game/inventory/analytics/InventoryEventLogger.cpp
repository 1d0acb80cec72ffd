/*
 * Turns inventory changes into analytics events and stamps the life count on basic events. The
 * logger subscribes in its constructor; each change then reaches Log, which drops those without a
 * cause or an amount and picks one of four event types by item (coins or not) and by the sign of
 * the change. Both classes hold the inventory weakly, so neither keeps it alive, and each locks it
 * anew for every event.
 */
#include "game/inventory/analytics/InventoryEventLogger.h"

#include "game/inventory/analytics/InventoryEvents.h"
#include "game/inventory/core/InventoryManager.h"

#include <cstdlib>
#include <stdexcept>

namespace VantrelModules::Inventory {

InventoryEventLogger::InventoryEventLogger(std::shared_ptr<economy::IInventoryManager> inventory,
                                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                           std::shared_ptr<VantrelModules::Analytics::IExternalAnalytics> externalAnalytics)
    : inventory_(inventory), analytics_(std::move(analytics)), externalAnalytics_(std::move(externalAnalytics)) {
    // Tests the parameter for the inventory, which was only copied into a weak pointer, but the
    // member for the analytics, whose parameter has been moved from and is empty by now.
    if (!inventory || !analytics_) throw std::invalid_argument("InventoryEventLogger needs the inventory and the analytics");
    // The handler captures this, so it must not outlive the logger; the subscription is kept as a
    // member for that reason.
    subscription_ = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (change) Log(*change);
    });
}

namespace {

template <class E>
void Fill(E& event, int totalAmount, const std::string& cause) {
    event.TotalAmount = totalAmount;
    event.ShopItemProduct = cause;
}

// Ids the change lacks stay unset in the event, as with a reward that was not bought.
template <class E>
void FillPurchase(E& event, const economy::ItemChangeInfo& change) {
    event.AmountReceived = change.ChangeByAmount;
    if (change.TransactionId) event.TransactionId = *change.TransactionId;
    if (change.PurchaseSessionId) event.PurchaseSessionId = *change.PurchaseSessionId;
}

}  // namespace

void InventoryEventLogger::Log(const economy::ItemChangeInfo& change) {
    if (!change.ProductOrCause || change.ChangeByAmount == 0) return;
    const auto inventory = inventory_.lock();
    if (!inventory) return;
    const std::string& cause = *change.ProductOrCause;
    const int total = inventory->GetAmount(change.Item);
    const int used = std::abs(change.ChangeByAmount);
    if (change.Item == economy::InventoryItem::Coin) {
        if (change.ChangeByAmount < 0) {
            CoinsUsedEvent event;
            Fill(event, total, cause);
            event.AmountUsed = used;
            analytics_->LogEvent(event);
            // The external analytics get the signed change, the event its size: spending 30 coins
            // logs AmountUsed 30 but tracks -30.
            if (externalAnalytics_) externalAnalytics_->Track("coins_used", change.ChangeByAmount);
        } else {
            CoinsReceivedEvent event;
            Fill(event, total, cause);
            FillPurchase(event, change);
            analytics_->LogEvent(event);
        }
        return;
    }
    if (change.ChangeByAmount < 0) {
        ItemsUsedEvent event;
        Fill(event, total, cause);
        event.ItemType = change.Item.value;
        event.AmountUsed = used;
        analytics_->LogEvent(event);
    } else {
        ItemsReceivedEvent event;
        Fill(event, total, cause);
        event.ItemType = change.Item.value;
        FillPurchase(event, change);
        analytics_->LogEvent(event);
    }
}

void InventoryManagerBasicEventDecorator::Decorate(VantrelModules::Analytics::BasicEvent& event) {
    const auto inventory = inventory_.lock();
    event.SetInventoryManagerParameters(inventory && inventory->HasStoredState() ? inventory->Lives() : -1);
}

}  // namespace VantrelModules::Inventory
