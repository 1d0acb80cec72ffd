/*
 * Builds the parameter list and the reflection entries of the piggy bank events from one shared
 * member list, so what is logged and what is described keep the same names and order.
 */
#include "game/store/piggybank/model/PiggyBankAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::PiggyBank {

namespace {

template <class E>
void DescribeEvent(core::reflection::Registry& registry) {
    auto builder = registry.Class<E>();
    // The event's own kEvent also serves as its reflection attribute.
    builder.template Base<AE::BasicEvent>().Attribute(E::kEvent);
    AE::DescribeEventParams(builder, PiggyBankBasicEvent::ParamMembers());
}

}  // namespace

std::vector<AE::EventParam> PiggyBankBasicEvent::Params() const { return AE::ListParams(*this, ParamMembers()); }

void DescribePiggyBankEvents(core::reflection::Registry& registry) {
    DescribeEvent<PiggyBankContentClaimedEvent>(registry);
    DescribeEvent<PiggyBankContentPurchasedEvent>(registry);
}

}  // namespace VantrelModules::PiggyBank
