// The analytics events of the feature manager: what happens to feature instances, and the repair
// of stored type records that no longer fit their handlers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/liveops/features/data/FeatureData.h"

namespace VantrelModules::FeatureManager {

using Analytics::VantrelAnalytics;

// Used by the Category() overrides and by the category attribute at registration, so the two
// cannot drift apart.
inline constexpr std::string_view kFeatureManagerEventCategory = "FeatureManager";

// The parameters every instance event carries, filled from one FeatureData.
class FeatureEventBase : public Analytics::BasicEvent {
public:
    // Each event class declares its own QualifiedName. A derived class that left it out would
    // still compile, but would silently show the name of its base through inheritance.
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureEventBase";
    std::string_view Category() const override { return kFeatureManagerEventCategory; }
    // Gives the three common parameters. A derived class that adds members must override this and
    // join its own list to this one, or the new members are never listed.
    std::vector<Analytics::EventParam> Params() const override;

    // Copied from the Id of the FeatureData, so the event does not depend on that object after
    // construction.
    VantrelAnalytics::OptionalParam<std::string> FeatureInstanceId;
    VantrelAnalytics::OptionalParam<std::string> FeatureType;
    // Unset when the instance has no metadata table; false when the table has no true "isLocal".
    VantrelAnalytics::OptionalParam<bool> IsLocal;

protected:
    // Protected, so only derived events can be built; this class gives no event name of its own.
    explicit FeatureEventBase(const FeatureData& featureData);
};

// These names are shared by the Attribute() overrides and the registration. They are char arrays
// because the registration helper takes a const char*, to which a string_view would not convert.
inline constexpr char kFeatureAvailable[] = "featureAvailable";
inline constexpr char kFeatureStarted[] = "featureStarted";
inline constexpr char kFeatureStartedFromMerge[] = "featureStartedFromMerge";
inline constexpr char kFeatureEnded[] = "featureEnded";
inline constexpr char kFeatureEndedFromMerge[] = "featureEndedFromMerge";
inline constexpr char kFeatureRemovedFromDashboard[] = "featureRemovedFromDashboard";

// Adds no parameter, so it inherits Params() and differs from the other plain instance events only
// in its name and type.
class FeatureAvailableEvent final : public FeatureEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureAvailableEvent";
    explicit FeatureAvailableEvent(const FeatureData& featureData) : FeatureEventBase(featureData) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return {kFeatureAvailable, true}; }
};
// Carries the same three common parameters as the available event, under its own event name.
class FeatureRemovedFromDashboardEvent final : public FeatureEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureRemovedFromDashboardEvent";
    explicit FeatureRemovedFromDashboardEvent(const FeatureData& featureData) : FeatureEventBase(featureData) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return {kFeatureRemovedFromDashboard, true}; }
};

// Left open for derivation, unlike most events here, because the merge variant builds on it.
class FeatureStartedEvent : public FeatureEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureStartedEvent";
    explicit FeatureStartedEvent(const FeatureData& featureData) : FeatureEventBase(featureData) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return {kFeatureStarted, true}; }
};
// Is also a FeatureStartedEvent, so code that takes a started event by reference accepts it too.
// What tells them apart is the event name, not the parameters.
class FeatureStartedFromMergeEvent final : public FeatureStartedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureStartedFromMergeEvent";
    using FeatureStartedEvent::FeatureStartedEvent;
    // Without this override a start from a merge would be reported under the name of the ordinary
    // start.
    VantrelAnalytics::EventAttribute Attribute() const override { return {kFeatureStartedFromMerge, true}; }
};
// The ending counterpart of FeatureStartedEvent, with the same arrangement: a plain event that a
// merge variant extends.
class FeatureEndedEvent : public FeatureEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureEndedEvent";
    explicit FeatureEndedEvent(const FeatureData& featureData) : FeatureEventBase(featureData) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return {kFeatureEnded, true}; }
};
// Takes the constructor and the parameters from FeatureEndedEvent and replaces only the event
// name.
class FeatureEndedFromMergeEvent final : public FeatureEndedEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureEndedFromMergeEvent";
    using FeatureEndedEvent::FeatureEndedEvent;
    VantrelAnalytics::EventAttribute Attribute() const override { return {kFeatureEndedFromMerge, true}; }
};

// The common parameters plus the start time, which is turned into text once, at construction; a
// later change to the FeatureData does not reach the event.
class FeatureReceivedEvent final : public FeatureEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureReceivedEvent";
    explicit FeatureReceivedEvent(const FeatureData& featureData);
    // The name is written out again at registration, so a change must be made in both places.
    VantrelAnalytics::EventAttribute Attribute() const override { return {"featureReceived", true}; }
    std::vector<Analytics::EventParam> Params() const override;
    // The start in UTC as "MM/dd/yyyy HH:mm:ss".
    VantrelAnalytics::OptionalParam<std::string> StartDate;
};

// The common parameters plus a reason supplied by the caller, since FeatureData is not the source
// of it.
class FeatureUnAvailableEvent final : public FeatureEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureUnAvailableEvent";
    FeatureUnAvailableEvent(const FeatureData& featureData, std::string reason);
    VantrelAnalytics::EventAttribute Attribute() const override { return {"featureUnavailable", true}; }
    std::vector<Analytics::EventParam> Params() const override;
    // Declared as required, while the common parameters are optional; the constructor takes it as
    // an argument, so no event can be built without giving one.
    VantrelAnalytics::RequiredParam<std::string> Reason;
};

// Built from an id alone, so it can report an instance for which no FeatureData is at hand. That
// is why it skips FeatureEventBase and carries neither the type nor IsLocal.
class FeatureDisappearedEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureDisappearedEvent";
    explicit FeatureDisappearedEvent(std::string featureInstanceId) : FeatureInstanceId(std::move(featureInstanceId)) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return {"featureDisappeared", true}; }
    // Needed here because the category override in FeatureEventBase is not inherited by this
    // class.
    std::string_view Category() const override { return kFeatureManagerEventCategory; }
    std::vector<Analytics::EventParam> Params() const override;
    // Required here, whereas the member of the same name in FeatureEventBase is optional.
    VantrelAnalytics::RequiredParam<std::string> FeatureInstanceId;
};

// A plain event: no decorator of basic events fills it.
class ErrorReportingFixedIncompatibleFeatureDataTypes final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.ErrorReportingFixedIncompatibleFeatureDataTypes";
    // All three arguments are strings, so the compiler will not notice two of them swapped. The
    // order is type data, current data, expected data.
    ErrorReportingFixedIncompatibleFeatureDataTypes(std::string featureTypeData, std::string currentData, std::string expectedData);
    // This literal also appears at registration and has to stay equal to it.
    VantrelAnalytics::EventAttribute Attribute() const override { return {"errorReportingFixedIncompatibleFeatureDataTypes", true}; }
    std::string_view Category() const override { return kFeatureManagerEventCategory; }
    std::vector<Analytics::EventParam> Params() const override;
    VantrelAnalytics::RequiredParam<std::string> FeatureTypeData;
    VantrelAnalytics::RequiredParam<std::string> CurrentData;
    VantrelAnalytics::RequiredParam<std::string> ExpectedData;
};

// Registers the event classes with their parameters, as the analytics' event definitions need.
void RegisterFeatureManagerEventTypes(core::reflection::Registry& registry);

// A Unix time as "MM/dd/yyyy HH:mm:ss" in UTC (the invariant culture's general date and time).
std::string FormatInvariantUtcDateTime(std::int64_t unixSeconds);

}  // namespace VantrelModules::FeatureManager
