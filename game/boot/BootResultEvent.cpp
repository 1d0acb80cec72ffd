/*
 * Builds the boot-result event's parameter list and its reflection entry from one shared tuple of
 * fields, so the two can't drift apart.
 */
#include "game/boot/BootResultEvent.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::Foundation {

namespace {
// The auto return type has to be deduced before use, so this stays above Params() and Describe().
// The name string is written separately from the member pointer: renaming the member leaves it
// unchanged.
auto BootResultMembers() {
    return std::make_tuple(Analytics::EventParamField("DidCompleteBootstrappingPreviousSession",
                                                      &BootResultEvent::DidCompleteBootstrappingPreviousSession));
}
}  // namespace

std::vector<Analytics::EventParam> BootResultEvent::Params() const { return Analytics::ListParams(*this, BootResultMembers()); }

void BootResultEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<BootResultEvent>()
                       .Base<Analytics::AnalyticsEvent>()
                       .Attribute(kBootResult)
                       .Attribute(VantrelAnalyticsModule::EventDescriptionAttribute{kDescription});
    Analytics::DescribeEventParams(builder, BootResultMembers());
}

}  // namespace VantrelModules::Foundation
