// The analytics of the A/B tests: the five events of a test's life, their factory, the reporter
// that logs them, and the module's three client errors.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/abtests/AbTestRecords.h"

namespace VantrelModules::AbTesting {

using Analytics::VantrelAnalytics;

inline constexpr std::string_view kAbTestEventCategory = "AbTesting";

// The three values every A/B event carries: for a client test its id, group id and publish id, for
// a server test its test id, group id and publish id. A value the test lacks stays unassigned and
// is reported as a missing required parameter.
class EventBase : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.EventBase";
    static void Describe(core::reflection::Registry& registry);

    std::string_view Category() const override { return kAbTestEventCategory; }

    VantrelAnalytics::RequiredParam<std::string> AbTestInstanceId;
    VantrelAnalytics::RequiredParam<std::string> AbTestGroupId;
    VantrelAnalytics::RequiredParam<std::string> DashboardPublishId;

protected:
    explicit EventBase(const AbTest& test);
    explicit EventBase(const AbServerTest& test);
    // The three values above, for a derived event's Params.
    std::vector<Analytics::EventParam> BaseParams() const;
};

inline constexpr VantrelAnalytics::EventAttribute kAbTestReceived{"abTestReceived", true};
inline constexpr VantrelAnalytics::EventAttribute kAbTestActivated{"abTestActivated", true};
inline constexpr VantrelAnalytics::EventAttribute kAbTestDeactivated{"abTestDeactivated", true};
inline constexpr VantrelAnalytics::EventAttribute kAbTestConversion{"abTestConversion", true};
inline constexpr VantrelAnalytics::EventAttribute kAbTestGroupChanged{"abTestGroupChanged", true};

// A test came from the server and was not known on the device yet.
class AbTestReceivedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestReceivedEvent";
    static void Describe(core::reflection::Registry& registry);
    AbTestReceivedEvent(const AbTest& test, std::string type);
    // The asset bundle, scheduled feature and configuration ids are the server test's, as it has them.
    AbTestReceivedEvent(const AbServerTest& test, std::string type);
    VantrelAnalytics::EventAttribute Attribute() const override { return kAbTestReceived; }
    std::vector<Analytics::EventParam> Params() const override;

    // "client" or "server".
    VantrelAnalytics::RequiredParam<std::string> AbTestType;
    VantrelAnalytics::OptionalParam<std::string> AssetBundleId;
    VantrelAnalytics::OptionalParam<std::string> ScheduledFeatureId;
    VantrelAnalytics::OptionalParam<std::string> ConfigId;
};

class AbTestActivatedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestActivatedEvent";
    static void Describe(core::reflection::Registry& registry);
    explicit AbTestActivatedEvent(const AbTest& test) : EventBase(test) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return kAbTestActivated; }
    std::vector<Analytics::EventParam> Params() const override { return BaseParams(); }
};

class AbTestDeactivatedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestDeactivatedEvent";
    static void Describe(core::reflection::Registry& registry);
    AbTestDeactivatedEvent(const AbTest& test, std::string reason) : EventBase(test), DeactivationReason(std::move(reason)) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return kAbTestDeactivated; }
    std::vector<Analytics::EventParam> Params() const override;

    // "endedByServer" or "unsupportedOnClient".
    VantrelAnalytics::RequiredParam<std::string> DeactivationReason;
};

class AbTestConversionEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestConversionEvent";
    static void Describe(core::reflection::Registry& registry);
    AbTestConversionEvent(const AbTest& test, std::string description) : EventBase(test), AbTestConversionDescription(std::move(description)) {}
    VantrelAnalytics::EventAttribute Attribute() const override { return kAbTestConversion; }
    std::vector<Analytics::EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> AbTestConversionDescription;
};

// The three common values are the new test's; the previous group is the stored test's.
class AbTestGroupChangedEvent final : public EventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AbTesting.AbTestGroupChangedEvent";
    static void Describe(core::reflection::Registry& registry);
    // Throws std::invalid_argument for a change without both tests.
    explicit AbTestGroupChangedEvent(const AbTestChange& change);
    explicit AbTestGroupChangedEvent(const AbServerTestChange& change);
    VantrelAnalytics::EventAttribute Attribute() const override { return kAbTestGroupChanged; }
    std::vector<Analytics::EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> AbTestGroupIdPrevious;
};

class IAnalyticsEventFactory {
public:
    virtual ~IAnalyticsEventFactory() = default;
    virtual AbTestReceivedEvent BuildAbTestReceivedEvent(const AbTest& test, const std::string& type) = 0;
    virtual AbTestReceivedEvent BuildAbTestReceivedEvent(const AbServerTest& test, const std::string& type) = 0;
    virtual AbTestActivatedEvent BuildAbTestActivatedEvent(const AbTest& test) = 0;
    virtual AbTestDeactivatedEvent BuildAbTestDeactivatedEvent(const AbTest& test, const std::string& reason) = 0;
    virtual AbTestConversionEvent BuildAbTestConversionEvent(const AbTest& test, const std::string& description) = 0;
    virtual AbTestGroupChangedEvent BuildAbTestGroupChangedEvent(const AbTestChange& change) = 0;
    virtual AbTestGroupChangedEvent BuildAbServerTestGroupChangedEvent(const AbServerTestChange& change) = 0;
};

// Holds nothing.
class AnalyticsEventFactory final : public IAnalyticsEventFactory {
public:
    AbTestReceivedEvent BuildAbTestReceivedEvent(const AbTest& test, const std::string& type) override { return {test, type}; }
    AbTestReceivedEvent BuildAbTestReceivedEvent(const AbServerTest& test, const std::string& type) override { return {test, type}; }
    AbTestActivatedEvent BuildAbTestActivatedEvent(const AbTest& test) override { return AbTestActivatedEvent(test); }
    AbTestDeactivatedEvent BuildAbTestDeactivatedEvent(const AbTest& test, const std::string& reason) override { return {test, reason}; }
    AbTestConversionEvent BuildAbTestConversionEvent(const AbTest& test, const std::string& description) override {
        return {test, description};
    }
    AbTestGroupChangedEvent BuildAbTestGroupChangedEvent(const AbTestChange& change) override { return AbTestGroupChangedEvent(change); }
    AbTestGroupChangedEvent BuildAbServerTestGroupChangedEvent(const AbServerTestChange& change) override {
        return AbTestGroupChangedEvent(change);
    }
};

// Each operation builds its event and logs it at once, at the current time and session. A server
// test that ends logs nothing.
class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportAbTestReceived(const AbTest& test) = 0;
    virtual void ReportAbTestActivated(const AbTest& test) = 0;
    // Reason "endedByServer".
    virtual void ReportAbTestDeactivated(const AbTest& test) = 0;
    // Reason "unsupportedOnClient".
    virtual void ReportAbTestDeactivatedNoLongerSupported(const AbTest& test) = 0;
    virtual void ReportAbTestConversion(const AbTest& test, const std::string& description) = 0;
    virtual void ReportClientErrorEvent(Analytics::ClientErrorEvent& clientErrorEvent) = 0;
    virtual void ReportAbServerTestReceived(const AbServerTest& test) = 0;
    virtual void ReportAbTestGroupChanged(const AbTestChange& change) = 0;
    virtual void ReportAbServerTestGroupChanged(const AbServerTestChange& change) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    static constexpr const char* TEST_TYPE_CLIENT = "client";
    static constexpr const char* TEST_TYPE_SERVER = "server";
    static constexpr const char* ENDED_BY_SERVER = "endedByServer";
    static constexpr const char* UNSUPPORTED_ON_CLIENT = "unsupportedOnClient";

    // Throws std::invalid_argument for a none analytics or factory.
    AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<IAnalyticsEventFactory> factory);

    void ReportAbTestReceived(const AbTest& test) override;
    void ReportAbTestActivated(const AbTest& test) override;
    void ReportAbTestDeactivated(const AbTest& test) override;
    void ReportAbTestDeactivatedNoLongerSupported(const AbTest& test) override;
    void ReportAbTestConversion(const AbTest& test, const std::string& description) override;
    void ReportClientErrorEvent(Analytics::ClientErrorEvent& clientErrorEvent) override;
    void ReportAbServerTestReceived(const AbServerTest& test) override;
    void ReportAbTestGroupChanged(const AbTestChange& change) override;
    void ReportAbServerTestGroupChanged(const AbServerTestChange& change) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<IAnalyticsEventFactory> factory;
};

// The module's client errors: the error name, the current stack, data 0 the test's id and data 1
// the test as JSON under its keys (compact or indented as each says).
namespace AbTestClientErrors {
inline constexpr const char* RECEIVED_DUPLICATE_TEST = "ReceivedDuplicateAbTestFromServer";
inline constexpr const char* NON_SUPPORTED_RESPONDER = "TestReceivedForNonSupportedResponder";
inline constexpr const char* ACTIVATED_NON_RECEIVED_TEST = "activatedNonReceivedTest";

// A second test with an id already seen in one response (compact JSON).
Analytics::ClientErrorEvent ReceivedDuplicateAbTestFromServer(const AbTestPtr& test);
// A new non-control test without a listener (indented JSON).
Analytics::ClientErrorEvent TestReceivedForNonSupportedResponder(const AbTestPtr& test);
// An activated test that is not among the received tests (indented JSON).
Analytics::ClientErrorEvent ActivatedNonReceivedTest(const AbTestPtr& test);
}  // namespace AbTestClientErrors

}  // namespace VantrelModules::AbTesting
