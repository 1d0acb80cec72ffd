/*
 * Turns A/B tests and group changes into analytics events and logs them. Each event's constructor
 * copies values out of the test, and its Params lists its own parameters followed by the three of
 * EventBase. The member lists at the top serve both Params, which reads the values, and Describe,
 * which registers the same fields for reflection. AnalyticsReporter asks its factory for an event
 * and passes it straight to the analytics, while client errors are built by separate functions and
 * handed to the reporter ready made.
 */
#include "services/liveops/abtests/AbTestAnalytics.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::AbTesting {

namespace {

using Analytics::EventParam;
using Analytics::EventParamField;
using VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute;

// An absent value leaves the parameter unassigned instead of storing an empty string, so the two
// cases stay distinct when the parameters are listed.
template <class P>
void Assign(P& param, const Text& value) {
    if (value) param = P(*value);
}

// One list feeds both BaseParams and Describe, so the reported and the registered names cannot
// drift apart. A field added to EventBase is neither reported nor described until it is added
// here.
auto EventBaseMembers() {
    return std::make_tuple(EventParamField("AbTestInstanceId", &EventBase::AbTestInstanceId),
                           EventParamField("AbTestGroupId", &EventBase::AbTestGroupId),
                           EventParamField("DashboardPublishId", &EventBase::DashboardPublishId));
}
// Holds the event's own fields only; the base's three are added by Joined for Params and come from
// EventBase::Describe for reflection. Listing them here too would report them twice.
auto ReceivedMembers() {
    using E = AbTestReceivedEvent;
    return std::make_tuple(EventParamField("AbTestType", &E::AbTestType), EventParamField("AssetBundleId", &E::AssetBundleId),
                           EventParamField("ScheduledFeatureId", &E::ScheduledFeatureId), EventParamField("ConfigId", &E::ConfigId));
}
auto DeactivatedMembers() { return std::make_tuple(EventParamField("DeactivationReason", &AbTestDeactivatedEvent::DeactivationReason)); }
auto ConversionMembers() {
    return std::make_tuple(EventParamField("AbTestConversionDescription", &AbTestConversionEvent::AbTestConversionDescription));
}
auto GroupChangedMembers() { return std::make_tuple(EventParamField("AbTestGroupIdPrevious", &AbTestGroupChangedEvent::AbTestGroupIdPrevious)); }

// Own parameters first, then the base's three.
std::vector<EventParam> Joined(std::vector<EventParam> own, std::vector<EventParam> base) {
    // Both vectors are taken by value, so the base's parameters can be moved across instead of
    // copied.
    own.insert(own.end(), std::make_move_iterator(base.begin()), std::make_move_iterator(base.end()));
    return own;
}

// Registers E as derived from EventBase, with its event attribute and the shared category, then
// its own members. An event without any of its own passes an empty tuple.
template <class E, class M>
void DescribeEvent(core::reflection::Registry& registry, const VantrelAnalytics::EventAttribute& attribute, const M& members) {
    auto builder = registry.Class<E>().template Base<EventBase>().Attribute(attribute).Attribute(EventCategoryAttribute{kAbTestEventCategory});
    Analytics::DescribeEventParams(builder, members);
}

// Returns a reference so that the check can run inside a constructor's initialiser list, before
// EventBase reads the test. The reference points into the change's own test and lasts only as long
// as that is held.
template <class C>
const C& Checked(const std::shared_ptr<C>& test, const char* which) {
    if (!test) throw std::invalid_argument(std::string("A group change needs its ") + which + " test");
    return *test;
}

Analytics::ClientErrorEvent ClientError(const char* errorName, const AbTestPtr& test, bool indented) {
    // Checked first because the test's id is read below without another check.
    if (!test) throw std::invalid_argument(std::string(errorName) + " needs the test it is about");
    // Indented text for reading: four spaces a level, as the writer's pretty form has it.
    std::string json = JsonSerializer::Encode(test, indented, indented ? 4 : 0);
    // A test without an id is still reported, with an empty string in the id's place.
    return Analytics::ClientErrorEvent(errorName, engine::CaptureStackTrace(2), std::nullopt, test->Id.value_or(""), std::move(json));
}

}  // namespace

EventBase::EventBase(const AbTest& test) {
    Assign(AbTestInstanceId, test.Id);
    Assign(AbTestGroupId, test.GroupId());
    Assign(DashboardPublishId, test.PublishId);
}

// A server test keeps the same three values under other names, and its group id is a plain field
// where the client test has GroupId().
EventBase::EventBase(const AbServerTest& test) {
    Assign(AbTestInstanceId, test.AbTestId);
    Assign(AbTestGroupId, test.AbTestGroupId);
    Assign(DashboardPublishId, test.PublishId);
}

std::vector<EventParam> EventBase::BaseParams() const { return Analytics::ListParams(*this, EventBaseMembers()); }

// Marked abstract because only the derived events are logged; they name this class as their base
// in DescribeEvent.
void EventBase::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<EventBase>().Base<Analytics::BasicEvent>().Abstract();
    Analytics::DescribeEventParams(builder, EventBaseMembers());
}

AbTestReceivedEvent::AbTestReceivedEvent(const AbTest& test, std::string type) : EventBase(test), AbTestType(std::move(type)) {}

// Only this form fills the three optional ids; for a client test they stay unassigned.
AbTestReceivedEvent::AbTestReceivedEvent(const AbServerTest& test, std::string type) : EventBase(test), AbTestType(std::move(type)) {
    Assign(AssetBundleId, test.AssetBundle);
    Assign(ScheduledFeatureId, test.ScheduledFeature);
    Assign(ConfigId, test.Config);
}

std::vector<EventParam> AbTestReceivedEvent::Params() const { return Joined(Analytics::ListParams(*this, ReceivedMembers()), BaseParams()); }
void AbTestReceivedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<AbTestReceivedEvent>(registry, kAbTestReceived, ReceivedMembers());
}

// No parameters beyond the base's three, hence the empty tuple here and a Params that returns
// BaseParams alone.
void AbTestActivatedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<AbTestActivatedEvent>(registry, kAbTestActivated, std::tuple<>());
}

std::vector<EventParam> AbTestDeactivatedEvent::Params() const {
    return Joined(Analytics::ListParams(*this, DeactivatedMembers()), BaseParams());
}
void AbTestDeactivatedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<AbTestDeactivatedEvent>(registry, kAbTestDeactivated, DeactivatedMembers());
}

std::vector<EventParam> AbTestConversionEvent::Params() const {
    return Joined(Analytics::ListParams(*this, ConversionMembers()), BaseParams());
}
void AbTestConversionEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<AbTestConversionEvent>(registry, kAbTestConversion, ConversionMembers());
}

// The new test is checked first, as the base is built before the body runs, so a change lacking
// both tests throws about the "new" one. For a move from group "A" to "B", AbTestGroupId is "B"
// and AbTestGroupIdPrevious is "A".
AbTestGroupChangedEvent::AbTestGroupChangedEvent(const AbTestChange& change) : EventBase(Checked(change.NewTest, "new")) {
    Assign(AbTestGroupIdPrevious, Checked(change.PreviousTest, "previous").GroupId());
}

// Works as the client form does, but reads the previous group from the server test's field.
AbTestGroupChangedEvent::AbTestGroupChangedEvent(const AbServerTestChange& change) : EventBase(Checked(change.NewTest, "new")) {
    Assign(AbTestGroupIdPrevious, Checked(change.PreviousTest, "previous").AbTestGroupId);
}

std::vector<EventParam> AbTestGroupChangedEvent::Params() const {
    return Joined(Analytics::ListParams(*this, GroupChangedMembers()), BaseParams());
}
void AbTestGroupChangedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<AbTestGroupChangedEvent>(registry, kAbTestGroupChanged, GroupChangedMembers());
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics_, std::shared_ptr<IAnalyticsEventFactory> factory_)
    : analytics(std::move(analytics_)), factory(std::move(factory_)) {
    // Tests the members, since the moves above have emptied the parameters. The report methods
    // rely on these two checks and dereference both pointers without testing them again.
    if (!analytics) throw std::invalid_argument("AnalyticsReporter needs the analytics");
    if (!factory) throw std::invalid_argument("AnalyticsReporter needs its event factory");
}

void AnalyticsReporter::ReportAbTestReceived(const AbTest& test) {
    // The argument's type picks the factory overload, and the type string has to agree with it:
    // client here, server in ReportAbServerTestReceived.
    analytics->LogEvent(factory->BuildAbTestReceivedEvent(test, TEST_TYPE_CLIENT));
}
void AnalyticsReporter::ReportAbTestActivated(const AbTest& test) { analytics->LogEvent(factory->BuildAbTestActivatedEvent(test)); }
void AnalyticsReporter::ReportAbTestDeactivated(const AbTest& test) {
    analytics->LogEvent(factory->BuildAbTestDeactivatedEvent(test, ENDED_BY_SERVER));
}
// Logs the same event as ReportAbTestDeactivated; only the reason tells the two apart.
void AnalyticsReporter::ReportAbTestDeactivatedNoLongerSupported(const AbTest& test) {
    analytics->LogEvent(factory->BuildAbTestDeactivatedEvent(test, UNSUPPORTED_ON_CLIENT));
}
void AnalyticsReporter::ReportAbTestConversion(const AbTest& test, const std::string& description) {
    analytics->LogEvent(factory->BuildAbTestConversionEvent(test, description));
}
// The one report that bypasses the factory: the caller brings the finished event, such as one from
// AbTestClientErrors.
void AnalyticsReporter::ReportClientErrorEvent(Analytics::ClientErrorEvent& clientErrorEvent) { analytics->LogEvent(clientErrorEvent); }
void AnalyticsReporter::ReportAbServerTestReceived(const AbServerTest& test) {
    analytics->LogEvent(factory->BuildAbTestReceivedEvent(test, TEST_TYPE_SERVER));
}
void AnalyticsReporter::ReportAbTestGroupChanged(const AbTestChange& change) {
    analytics->LogEvent(factory->BuildAbTestGroupChangedEvent(change));
}
// Both kinds of change end in the same event type, so the logged event does not say whether the
// test was a client or a server one.
void AnalyticsReporter::ReportAbServerTestGroupChanged(const AbServerTestChange& change) {
    analytics->LogEvent(factory->BuildAbServerTestGroupChangedEvent(change));
}

namespace AbTestClientErrors {
// Like the two below, it only builds the error and logs nothing; the caller passes it to
// ReportClientErrorEvent. A null test throws std::invalid_argument with the error's name in the
// message.
Analytics::ClientErrorEvent ReceivedDuplicateAbTestFromServer(const AbTestPtr& test) {
    return ClientError(RECEIVED_DUPLICATE_TEST, test, false);
}
Analytics::ClientErrorEvent TestReceivedForNonSupportedResponder(const AbTestPtr& test) {
    return ClientError(NON_SUPPORTED_RESPONDER, test, true);
}
Analytics::ClientErrorEvent ActivatedNonReceivedTest(const AbTestPtr& test) { return ClientError(ACTIVATED_NON_RECEIVED_TEST, test, true); }
}  // namespace AbTestClientErrors

}  // namespace VantrelModules::AbTesting
