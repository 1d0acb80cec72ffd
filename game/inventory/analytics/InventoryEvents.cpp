/*
 * Builds the parameter lists of the inventory events and registers their classes for reflection.
 * Both jobs read the same ParamMembers tuples, so an instance's values and its class description
 * stay in step. Params joins the tuples of every level down the class chain, while registration
 * describes each level's own tuple once and links the levels through Base.
 */
#include "game/inventory/analytics/InventoryEvents.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::Inventory {

using AnalyticsEvents::EventParam;
using AnalyticsEvents::ListParams;

namespace {

// The class's own parameters after those of its bases, base-most first.
template <class... Tuples>
std::vector<EventParam> Joined(const Tuples&... lists) {
    // The comma fold appends the lists strictly left to right, so the order of the arguments is
    // the order of the parameters.
    std::vector<EventParam> params;
    (params.insert(params.end(), lists.begin(), lists.end()), ...);
    return params;
}

template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>();
    // The direct base is worked out from the type: ItemsUsedEvent gets ItemsChangedEvent,
    // CoinsUsedEvent gets BasicItemsChangedEvent.
    builder.template Base<std::conditional_t<std::is_base_of_v<ItemsChangedEvent, E>, ItemsChangedEvent, BasicItemsChangedEvent>>()
        .Attribute(E::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kInventoryEventCategory});
    AnalyticsEvents::DescribeEventParams(builder, E::ParamMembers());
}

}  // namespace

std::vector<EventParam> CoinsReceivedEvent::Params() const {
    return Joined(ListParams(*this, BasicItemsChangedEvent::ParamMembers()), ListParams(*this, ParamMembers()));
}
std::vector<EventParam> CoinsUsedEvent::Params() const {
    return Joined(ListParams(*this, BasicItemsChangedEvent::ParamMembers()), ListParams(*this, ParamMembers()));
}
// Three levels here against two for coins: ItemType comes after the shared parameters and before
// the event's own.
std::vector<EventParam> ItemsReceivedEvent::Params() const {
    return Joined(ListParams(*this, BasicItemsChangedEvent::ParamMembers()), ListParams(*this, ItemsChangedEvent::ParamMembers()),
                  ListParams(*this, ParamMembers()));
}
std::vector<EventParam> ItemsUsedEvent::Params() const {
    return Joined(ListParams(*this, BasicItemsChangedEvent::ParamMembers()), ListParams(*this, ItemsChangedEvent::ParamMembers()),
                  ListParams(*this, ParamMembers()));
}

void DescribeInventoryEvents(core::reflection::Registry& registry) {
    // The two shared bases carry no event attribute or category, so they are registered by hand
    // instead of through DescribeEvent.
    auto basic = registry.Class<BasicItemsChangedEvent>();
    basic.Base<AnalyticsEvents::BasicEvent>();
    AnalyticsEvents::DescribeEventParams(basic, BasicItemsChangedEvent::ParamMembers());
    auto items = registry.Class<ItemsChangedEvent>();
    items.Base<BasicItemsChangedEvent>();
    AnalyticsEvents::DescribeEventParams(items, ItemsChangedEvent::ParamMembers());
    DescribeEvent<CoinsReceivedEvent>(registry);
    DescribeEvent<CoinsUsedEvent>(registry);
    DescribeEvent<ItemsReceivedEvent>(registry);
    DescribeEvent<ItemsUsedEvent>(registry);
}

}  // namespace VantrelModules::Inventory
