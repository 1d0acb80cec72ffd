/*
 * Lists the parameters of the purchase events and registers their classes for reflection. Both
 * jobs read the same ParamMembers() tables, so a parameter added to a table shows up in the
 * event's values and in its description. Params() has to join the base's table with the event's
 * own, while the descriptions name the base class and add only the event's own table.
 */
#include "game/store/iap/analytics/PurchaseEvents.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

#include <type_traits>

namespace VantrelModules::InAppPurchase {

using AnalyticsEvents::EventParam;
using AnalyticsEvents::ListParams;

namespace {

// The base's parameters first, then the class's own.
template <class Base, class E>
std::vector<EventParam> BaseThenOwn(const E& event) {
    // Only for events with a table of their own. Without one, E::ParamMembers() would find the
    // inherited table and list the base's parameters twice.
    std::vector<EventParam> params = ListParams(event, Base::ParamMembers());
    const std::vector<EventParam> own = ListParams(event, E::ParamMembers());
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

template <class Base, class E>
void DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>();
    // The `template` keyword is needed because the builder's type depends on E.
    builder.template Base<Base>()
        .Attribute(E::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kPurchaseEventCategory});
    AnalyticsEvents::DescribeEventParams(builder, E::ParamMembers());
}

template <class E>
void DescribeBase(core::reflection::Registry& registry) {
    // Sets no event or category attribute: the bases only carry parameters.
    auto builder = registry.Class<E>();
    builder.template Base<AnalyticsEvents::BasicEvent>();
    AnalyticsEvents::DescribeEventParams(builder, E::ParamMembers());
}

}  // namespace

std::vector<EventParam> PurchaseStartedEvent::Params() const { return ListParams(*this, PurchaseBasicEvent::ParamMembers()); }
std::vector<EventParam> PurchaseFailedEvent::Params() const { return BaseThenOwn<PurchaseBasicEvent>(*this); }
std::vector<EventParam> PurchaseCancelledEvent::Params() const { return BaseThenOwn<PurchaseBasicEvent>(*this); }
std::vector<EventParam> PurchaseSucceededEvent::Params() const { return BaseThenOwn<PurchaseBasicEvent>(*this); }
std::vector<EventParam> PurchaseDeferredEvent::Params() const { return BaseThenOwn<PurchaseBasicEvent>(*this); }
std::vector<EventParam> PurchaseSuccessfulUnknownIdentifier::Params() const { return ListParams(*this, ParamMembers()); }
std::vector<EventParam> UnvalidatedTransactionEvent::Params() const { return BaseThenOwn<TransactionBasicEvent>(*this); }

void DescribePurchaseEvents(core::reflection::Registry& registry) {
    DescribeBase<PurchaseBasicEvent>(registry);
    DescribeBase<TransactionBasicEvent>(registry);
    {
        // Written out because DescribeEvent() would describe the inherited parameter table a
        // second time, as this event's own.
        auto started = registry.Class<PurchaseStartedEvent>();
        started.Base<PurchaseBasicEvent>()
            .Attribute(PurchaseStartedEvent::kEvent)
            .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kPurchaseEventCategory});
    }
    DescribeEvent<PurchaseBasicEvent, PurchaseFailedEvent>(registry);
    DescribeEvent<PurchaseBasicEvent, PurchaseCancelledEvent>(registry);
    DescribeEvent<PurchaseBasicEvent, PurchaseSucceededEvent>(registry);
    DescribeEvent<PurchaseBasicEvent, PurchaseDeferredEvent>(registry);
    DescribeEvent<AnalyticsEvents::BasicEvent, PurchaseSuccessfulUnknownIdentifier>(registry);
    DescribeEvent<TransactionBasicEvent, UnvalidatedTransactionEvent>(registry);
}

}  // namespace VantrelModules::InAppPurchase
