// AnalyticsEventLogger: the logging pipeline behind IAnalytics. An event object is decorated,
// checked for required parameters, flattened into a record with the default keys, counted, and
// handed to the event stores of production and, for a selected share of users, staging.
#pragma once

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Event.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/EventPorts.h"
#include "services/analytics/events/IAnalytics.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::InstallIdentification {
class IInstallId;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::Analytics {

// The 32-bit text hash over the text's UTF-16 units, with wrap-around (it picks the staging share
// and the collector by user id).
std::int32_t TextHash32(std::string_view utf8);
// Whether the user's events are copied to staging: never for a divisor below 1, always for 1,
// else when the hash's absolute value (wrapping) divides by it.
bool SelectsForStaging(std::string_view userId, int sendToStagingModulo);
// The record's "platform": the device type upper-cased ("ANDROID", "FIREOS").
std::string PlatformOfDeviceType(std::string_view deviceType);

class AnalyticsEventLogger final : public IAnalytics {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.AnalyticsEventLogger";

    // What the pipeline needs; every pointer but the staging ones and the pool is required. The
    // staging uploader and count logger may be none when the divisor selects nobody.
    struct Setup {
        std::shared_ptr<const IEventDefinitions> definitions;
        std::shared_ptr<AbstractEventsUploader> productionUploader;
        std::shared_ptr<AbstractEventsUploader> stagingUploader;
        std::shared_ptr<AbstractEventsUploader> unregisteredDeviceUploader;
        std::shared_ptr<IEventCountLogger> productionCountLogger;
        std::shared_ptr<IEventCountLogger> stagingCountLogger;
        std::shared_ptr<IUnregisteredDeviceSession> unregisteredDeviceSession;
        std::shared_ptr<InstallIdentification::IInstallId> installId;
        std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
        std::string userId;
        std::string sessionId;
        std::string platform = "ANDROID";
        std::string versionName;
        int versionCode = 0;
        int sendToStagingModulo = 0;
        // The pool that runs the store-and-upload coroutines; the fiber controller's when none.
        // It outlives the logger.
        Fibers::FiberCtrl::FiberPool* fiberPool = nullptr;
    };

    // Throws std::invalid_argument when a required port is none. The coroutines started on the
    // pool hold the uploaders they use, not the logger, so they may outlive it.
    explicit AnalyticsEventLogger(Setup setup);

    using IAnalytics::LogEvent;
    // Throws std::out_of_range for an object whose class has no definition (nothing is counted or
    // stored then); an exception of a decorator reaches the caller.
    void LogEvent(AnalyticsEvent& eventObject, double overrideEventTimestamp = kNoTimestampOverride,
                  std::optional<std::string> overrideSessionId = std::nullopt) override;
    void RegisterDecorator(std::shared_ptr<IEventDecorator> decorator) override { decoratorRegistry.Register(std::move(decorator)); }

    // Raised after a record was handed on to the stores: the event name, its definition, the record.
    engine::EventView<const std::string&, const EventDefinition&, const JSON::HashtablePtr&> EventLogged() { return eventLogged; }

    bool SendToStagingEnvironment() const { return sendToStaging; }
    // Runs the production and staging upload runs side by side; ends when both have.
    [[nodiscard]] Fibers::Coroutine UploadEvents();

    // The session that records carry unless overridden (the analytics module starts new ones).
    void SetSessionId(std::string sessionId) { setup.sessionId = std::move(sessionId); }
    const std::string& SessionId() const { return setup.sessionId; }
    // Unix seconds of the last LogEvent; 0 before the first.
    double LastActiveTimestamp() const { return lastActiveTimestamp; }

    // Current time as Unix seconds, with the clock's 100-ns fraction.
    double NowUnixSeconds() const;

private:
    // Each keeps the uploaders alive; `staging` may be none.
    [[nodiscard]] static Fibers::Coroutine StoreAndUploadAsync(std::shared_ptr<AbstractEventsUploader> production,
                                                               std::shared_ptr<AbstractEventsUploader> staging, bool storeInStaging,
                                                               JSON::HashtablePtr record, std::string encoded);
    [[nodiscard]] static Fibers::Coroutine UploadBoth(std::shared_ptr<AbstractEventsUploader> production,
                                                      std::shared_ptr<AbstractEventsUploader> staging);
    [[nodiscard]] static Fibers::Coroutine StoreAndUploadUnregisteredAsync(std::shared_ptr<AbstractEventsUploader> uploader,
                                                                           JSON::HashtablePtr record);
    Fibers::FiberCtrl::FiberPool& Pool() const;

    Setup setup;
    bool sendToStaging = false;
    double lastActiveTimestamp = 0;
    DecoratorRegistry decoratorRegistry;
    engine::Event<const std::string&, const EventDefinition&, const JSON::HashtablePtr&> eventLogged;
};

}  // namespace VantrelModules::Analytics
