/*
 * Builds the analytics events about feature instances and describes the same events to the
 * reflection registry. The member lists at the top pair a parameter name with a member pointer and
 * serve both sides: Params() reads the values of one event through them, and
 * RegisterFeatureManagerEventTypes declares the parameters from them. An instance event copies
 * what it needs from FeatureData in its constructor, and its Params() puts the common parameters
 * ahead of its own. No state is kept between calls.
 */
#include "services/liveops/features/analytics/FeatureManagerEvents.h"

#include <chrono>
#include <cstdio>

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/EventDefinitions.h"

namespace VantrelModules::FeatureManager {

namespace {

using Analytics::EventParamField;
using VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute;

// The three parameters shared by the instance events. A name changed here changes in the sent
// values and in the registered description together.
auto BaseMembers() {
    return std::make_tuple(EventParamField("FeatureInstanceId", &FeatureEventBase::FeatureInstanceId),
                           EventParamField("FeatureType", &FeatureEventBase::FeatureType), EventParamField("IsLocal", &FeatureEventBase::IsLocal));
}
// Holds only what the class adds to BaseMembers(); repeating a common parameter here would make
// Params() list it twice.
auto ReceivedMembers() { return std::make_tuple(EventParamField("StartDate", &FeatureReceivedEvent::StartDate)); }
auto UnAvailableMembers() { return std::make_tuple(EventParamField("Reason", &FeatureUnAvailableEvent::Reason)); }
// Stands alone instead of adding to BaseMembers(), because FeatureDisappearedEvent does not derive
// from FeatureEventBase and has its own FeatureInstanceId member.
auto DisappearedMembers() { return std::make_tuple(EventParamField("FeatureInstanceId", &FeatureDisappearedEvent::FeatureInstanceId)); }
auto FixedMembers() {
    using E = ErrorReportingFixedIncompatibleFeatureDataTypes;
    return std::make_tuple(EventParamField("FeatureTypeData", &E::FeatureTypeData), EventParamField("CurrentData", &E::CurrentData),
                           EventParamField("ExpectedData", &E::ExpectedData));
}

// Registers E under its base with its event name and category, then describes only the parameters
// in `members`. Inherited ones are left to the base's own registration, so a class that adds none
// passes an empty tuple.
template <class E, class Base, class M>
void DescribeEvent(core::reflection::Registry& registry, const char* name, const M& members) {
    auto builder = registry.Class<E>().template Base<Base>().Attribute(VantrelAnalytics::EventAttribute{name, true}).Attribute(
        EventCategoryAttribute{kFeatureManagerEventCategory});
    Analytics::DescribeEventParams(builder, members);
}

// Appends the second list to the first by moving its elements. Both lists are taken by value, so
// the temporaries that Params() passes in are not copied.
std::vector<Analytics::EventParam> Joined(std::vector<Analytics::EventParam> first, std::vector<Analytics::EventParam> then) {
    first.insert(first.end(), std::make_move_iterator(then.begin()), std::make_move_iterator(then.end()));
    return first;
}

}  // namespace

FeatureEventBase::FeatureEventBase(const FeatureData& featureData) {
    FeatureInstanceId = featureData.Id;
    FeatureType = featureData.Type;
    // Without a metadata table IsLocal is never assigned and stays unset, which differs from
    // false.
    if (featureData.MetaData) {
        const JSON::JsonValue* isLocal = featureData.MetaData->find("isLocal");
        // Only a JSON boolean true counts. A missing key, a false, or another kind of value such
        // as the number 1 all give false, and the isBool() test keeps asBool() from being called
        // on a non-boolean.
        IsLocal = isLocal != nullptr && isLocal->isBool() && isLocal->asBool();
    }
}

std::vector<Analytics::EventParam> FeatureEventBase::Params() const { return Analytics::ListParams(*this, BaseMembers()); }

FeatureReceivedEvent::FeatureReceivedEvent(const FeatureData& featureData) : FeatureEventBase(featureData) {
    StartDate = FormatInvariantUtcDateTime(featureData.StartUnixTime);
}

std::vector<Analytics::EventParam> FeatureReceivedEvent::Params() const {
    // The qualified call runs the base version for the common parameters; an unqualified one would
    // call this override again without end.
    return Joined(FeatureEventBase::Params(), Analytics::ListParams(*this, ReceivedMembers()));
}

FeatureUnAvailableEvent::FeatureUnAvailableEvent(const FeatureData& featureData, std::string reason)
    : FeatureEventBase(featureData), Reason(std::move(reason)) {}

std::vector<Analytics::EventParam> FeatureUnAvailableEvent::Params() const {
    return Joined(FeatureEventBase::Params(), Analytics::ListParams(*this, UnAvailableMembers()));
}

std::vector<Analytics::EventParam> FeatureDisappearedEvent::Params() const {
    return Analytics::ListParams(*this, DisappearedMembers());
}

ErrorReportingFixedIncompatibleFeatureDataTypes::ErrorReportingFixedIncompatibleFeatureDataTypes(std::string featureTypeData,
                                                                                                 std::string currentData,
                                                                                                 std::string expectedData)
    : FeatureTypeData(std::move(featureTypeData)), CurrentData(std::move(currentData)), ExpectedData(std::move(expectedData)) {}

std::vector<Analytics::EventParam> ErrorReportingFixedIncompatibleFeatureDataTypes::Params() const {
    return Analytics::ListParams(*this, FixedMembers());
}

void RegisterFeatureManagerEventTypes(core::reflection::Registry& registry) {
    // FeatureEventBase is registered as abstract, with no event name, and carries the common
    // parameters for the classes below. Every base registered in this function comes before the
    // classes that name it; keep that order when adding one.
    auto base = registry.Class<FeatureEventBase>().Base<Analytics::BasicEvent>().Abstract();
    Analytics::DescribeEventParams(base, BaseMembers());
    DescribeEvent<FeatureReceivedEvent, FeatureEventBase>(registry, "featureReceived", ReceivedMembers());
    DescribeEvent<FeatureAvailableEvent, FeatureEventBase>(registry, kFeatureAvailable, std::tuple<>());
    DescribeEvent<FeatureUnAvailableEvent, FeatureEventBase>(registry, "featureUnavailable", UnAvailableMembers());
    DescribeEvent<FeatureStartedEvent, FeatureEventBase>(registry, kFeatureStarted, std::tuple<>());
    // The merge variant names FeatureStartedEvent as its base, matching the C++ inheritance, and
    // not FeatureEventBase directly.
    DescribeEvent<FeatureStartedFromMergeEvent, FeatureStartedEvent>(registry, kFeatureStartedFromMerge, std::tuple<>());
    DescribeEvent<FeatureEndedEvent, FeatureEventBase>(registry, kFeatureEnded, std::tuple<>());
    DescribeEvent<FeatureEndedFromMergeEvent, FeatureEndedEvent>(registry, kFeatureEndedFromMerge, std::tuple<>());
    DescribeEvent<FeatureRemovedFromDashboardEvent, FeatureEventBase>(registry, kFeatureRemovedFromDashboard, std::tuple<>());
    DescribeEvent<FeatureDisappearedEvent, Analytics::BasicEvent>(registry, "featureDisappeared", DisappearedMembers());
    // A plain event: registered without a base, as it has none of the common parameters.
    auto fixed = registry.Class<ErrorReportingFixedIncompatibleFeatureDataTypes>()
                     .Attribute(VantrelAnalytics::EventAttribute{"errorReportingFixedIncompatibleFeatureDataTypes", true})
                     .Attribute(EventCategoryAttribute{kFeatureManagerEventCategory});
    Analytics::DescribeEventParams(fixed, FixedMembers());
}

std::string FormatInvariantUtcDateTime(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds at{seconds(unixSeconds)};
    // Rounding down, not towards zero, keeps the time of day from going negative before 1970. For
    // -1 the day is 1969-12-31 and the rest is 86399 seconds, giving "12/31/1969 23:59:59".
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{at - day};
    char text[40];
    // Month comes first and the hour runs from 00 to 23, with no locale involved. For 1700000000
    // the rest after whole days is 80000 seconds, so the text is "11/14/2023 22:13:20".
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", unsigned(date.month()), unsigned(date.day()), int(date.year()),
                  int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

}  // namespace VantrelModules::FeatureManager
