// The analytics event of an activation of unlimited time, and its logger.
#pragma once

#include "game/inventory/timed/UnlimitedItems.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PuzzleGame::Inventory {

class UnlimitedItemActivatedEvent final : public VantrelModules::Analytics::BasicEvent {
public:
    using VantrelAnalytics = VantrelModules::Analytics::VantrelAnalytics;
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Inventory.UnlimitedItemActivatedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"unlimitedItemActivated", true};
    static auto ParamMembers() {
        namespace A = VantrelModules::Analytics;
        return std::make_tuple(A::EventParamField("ItemType", &UnlimitedItemActivatedEvent::ItemType),
                               A::EventParamField("TimeUnlimited", &UnlimitedItemActivatedEvent::TimeUnlimited),
                               A::EventParamField("CurrentlyActive", &UnlimitedItemActivatedEvent::CurrentlyActive),
                               A::EventParamField("TotalTimeUnlimited", &UnlimitedItemActivatedEvent::TotalTimeUnlimited),
                               A::EventParamField("ShopItemProduct", &UnlimitedItemActivatedEvent::ShopItemProduct));
    }
    // Kept with the inventory's own events.
    static constexpr std::string_view kCategory = "Inventory";
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;

    // The unlimited item added.
    VantrelAnalytics::RequiredParam<std::string> ItemType;
    // The seconds added.
    VantrelAnalytics::RequiredParam<int> TimeUnlimited;
    // Time was left before this grant.
    VantrelAnalytics::RequiredParam<bool> CurrentlyActive;
    // The time left before plus the seconds added.
    VantrelAnalytics::RequiredParam<int> TotalTimeUnlimited;
    // The change's cause.
    VantrelAnalytics::RequiredParam<std::string> ShopItemProduct;
};

class UnlimitedItemsAnalytics final : public IUnlimitedItemsAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.Inventory.UnlimitedItemsAnalytics";
    // std::invalid_argument without the analytics.
    explicit UnlimitedItemsAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics);
    // A change without a cause is logged with the empty text as its product.
    void LogUnlimitedItemActivated(const economy::ItemChangeInfo& info, int previouslyAvailableUnlimitedSeconds) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics_;
};

// The event class, the interfaces and the classes of unlimited and regenerating items.
void DescribeTimedItems(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::Inventory
