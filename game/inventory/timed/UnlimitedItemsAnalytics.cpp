/*
 * Fills and sends the analytics event for a grant of unlimited time, and describes the event, the
 * interfaces and their classes to the registry. The event's ParamMembers list serves both sides:
 * Params reads the values through it when logging, and DescribeTimedItems describes the parameters
 * from it.
 */
#include "game/inventory/timed/UnlimitedItemsAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

#include <stdexcept>

namespace VantrelModules::PuzzleGame::Inventory {

std::vector<VantrelModules::Analytics::EventParam> UnlimitedItemActivatedEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, ParamMembers());
}

UnlimitedItemsAnalytics::UnlimitedItemsAnalytics(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : analytics_(std::move(analytics)) {
    if (!analytics_) throw std::invalid_argument("UnlimitedItemsAnalytics needs the analytics");
}

void UnlimitedItemsAnalytics::LogUnlimitedItemActivated(const economy::ItemChangeInfo& info, int previouslyAvailableUnlimitedSeconds) {
    UnlimitedItemActivatedEvent event;
    event.ItemType = info.Item.ToString();
    event.TimeUnlimited = info.ChangeByAmount;
    // With 300 seconds left and 600 added, CurrentlyActive is true and the total is 900; with none
    // left it is false and the total is 600.
    event.CurrentlyActive = previouslyAvailableUnlimitedSeconds > 0;
    event.TotalTimeUnlimited = previouslyAvailableUnlimitedSeconds + info.ChangeByAmount;
    event.ShopItemProduct = info.ProductOrCause.value_or(std::string());
    analytics_->LogEvent(event);
}

void DescribeTimedItems(core::reflection::Registry& registry) {
    auto event = registry.Class<UnlimitedItemActivatedEvent>();
    event.Base<VantrelModules::Analytics::BasicEvent>().Attribute(UnlimitedItemActivatedEvent::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{UnlimitedItemActivatedEvent::kCategory});
    // A parameter added to ParamMembers reaches both this description and Params, which keeps the
    // two in step.
    VantrelModules::Analytics::DescribeEventParams(event, UnlimitedItemActivatedEvent::ParamMembers());
    registry.Interface<IUnlimitedItems>();
    registry.Interface<IUnlimitedItemsAnalytics>();
    // Two different interfaces share the short name: the one of this namespace and the reward
    // screens' one.
    registry.Class<UnlimitedItems>().Implements<IUnlimitedItems, rewards::IUnlimitedItems>();
    registry.Class<UnlimitedItemsAnalytics>().Implements<IUnlimitedItemsAnalytics>();
}

}  // namespace VantrelModules::PuzzleGame::Inventory
