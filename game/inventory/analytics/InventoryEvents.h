// The analytics events of inventory changes: coins and other items received and used.
#pragma once

#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Inventory {

namespace AnalyticsEvents = VantrelModules::Analytics;
using VantrelAnalytics = VantrelModules::Analytics::VantrelAnalytics;

// Used twice: returned by Category for an event instance and attached as an attribute when the
// event's class is registered.
inline constexpr std::string_view kInventoryEventCategory = "Inventory";

// No event of its own: the two parameters every change event carries.
class BasicItemsChangedEvent : public AnalyticsEvents::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BasicItemsChangedEvent";
    // Pairs each parameter's name with its member pointer. Params reads values through this tuple
    // and the registration describes the class from it, so a new field that is not added here is
    // missing from both.
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("TotalAmount", &BasicItemsChangedEvent::TotalAmount),
                               AnalyticsEvents::EventParamField("ShopItemProduct", &BasicItemsChangedEvent::ShopItemProduct));
    }
    // Not overridden by the events below, so all four report this category.
    std::string_view Category() const override { return kInventoryEventCategory; }

    // The amount as callers see it after the change.
    VantrelAnalytics::RequiredParam<int> TotalAmount;
    // The change's cause.
    VantrelAnalytics::RequiredParam<std::string> ShopItemProduct;
};

// No event of its own: a change of an item other than coins.
class ItemsChangedEvent : public BasicItemsChangedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.ItemsChangedEvent";
    // Hides the base's ParamMembers instead of extending it. Code that needs the whole list must
    // ask each class of the chain by name, as the Params methods do.
    static auto ParamMembers() { return std::make_tuple(AnalyticsEvents::EventParamField("ItemType", &ItemsChangedEvent::ItemType)); }

    // The item's id, taken from the changed item's value. The coin events have no such field
    // because their name already tells the item.
    VantrelAnalytics::RequiredParam<std::string> ItemType;
};

// Logged when the change to the coins is above 0. It derives straight from BasicItemsChangedEvent,
// without an item type.
class CoinsReceivedEvent final : public BasicItemsChangedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.CoinsReceivedEvent";
    // Static so that the registration can read it without an instance; Attribute hands out the
    // same value for a live event.
    static constexpr VantrelAnalytics::EventAttribute kEvent{"coinsReceived", true};
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("AmountReceived", &CoinsReceivedEvent::AmountReceived),
                               AnalyticsEvents::EventParamField("TransactionId", &CoinsReceivedEvent::TransactionId),
                               AnalyticsEvents::EventParamField("PurchaseSessionId", &CoinsReceivedEvent::PurchaseSessionId));
    }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    // Yields TotalAmount, ShopItemProduct, AmountReceived, TransactionId, PurchaseSessionId, in
    // that order.
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // The change.
    VantrelAnalytics::RequiredParam<int> AmountReceived;
    // Filled only when the inventory change carries a transaction id; otherwise left unset.
    VantrelAnalytics::OptionalParam<std::string> TransactionId;
    // Filled independently of TransactionId, so either one can be present without the other.
    VantrelAnalytics::OptionalParam<std::string> PurchaseSessionId;
};

// Logged when the change to the coins is below 0. It has no purchase ids, since only the received
// events are given them.
class CoinsUsedEvent final : public BasicItemsChangedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.CoinsUsedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"coinsUsed", true};
    static auto ParamMembers() { return std::make_tuple(AnalyticsEvents::EventParamField("AmountUsed", &CoinsUsedEvent::AmountUsed)); }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    // Yields TotalAmount and ShopItemProduct, then AmountUsed.
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // The size of the change.
    VantrelAnalytics::RequiredParam<int> AmountUsed;
};

// The counterpart of CoinsReceivedEvent for the other items. It repeats the amount and the two ids
// because the classes share no base that holds them.
class ItemsReceivedEvent final : public ItemsChangedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.ItemsReceivedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"itemsReceived", true};
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("AmountReceived", &ItemsReceivedEvent::AmountReceived),
                               AnalyticsEvents::EventParamField("TransactionId", &ItemsReceivedEvent::TransactionId),
                               AnalyticsEvents::EventParamField("PurchaseSessionId", &ItemsReceivedEvent::PurchaseSessionId));
    }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    // Yields TotalAmount, ShopItemProduct, ItemType, then AmountReceived and the two purchase ids.
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // The change as it is, above 0 because changes of 0 are dropped before an event is made.
    VantrelAnalytics::RequiredParam<int> AmountReceived;
    VantrelAnalytics::OptionalParam<std::string> TransactionId;
    VantrelAnalytics::OptionalParam<std::string> PurchaseSessionId;
};

// Logged when an item other than coins goes down.
class ItemsUsedEvent final : public ItemsChangedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.ItemsUsedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"itemsUsed", true};
    static auto ParamMembers() { return std::make_tuple(AnalyticsEvents::EventParamField("AmountUsed", &ItemsUsedEvent::AmountUsed)); }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // Stored without the sign: a change of -2 gives 2.
    VantrelAnalytics::RequiredParam<int> AmountUsed;
};

// The six classes, their parameters and the four events' attributes.
void DescribeInventoryEvents(core::reflection::Registry& registry);

}  // namespace VantrelModules::Inventory
