// The request-diagnostics module: the "VantrelRequestDiagnosticsConfig" section, the policy that
// picks every Nth device by a hash of its id, and the builder that wires the statistics reporter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/diagnostics/requests/RequestStatisticsReporter.h"

namespace VantrelModules::VantrelRequestDiagnostics {

struct Configuration {
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelRequestDiagnostics.Configuration";
    static constexpr std::string_view SectionName = "VantrelRequestDiagnosticsConfig";
    static void Describe(core::reflection::Registry& registry);
    // Every Nth device logs the events (JSON key "EnabledForEveryNthDevice"); below 1 none does.
    int LogEventsForEveryNthDevice = 10;
};

class IDeviceHashRetriever {
public:
    virtual ~IDeviceHashRetriever() = default;
    virtual std::int32_t GetDeviceIdHash() = 0;
};

// The 32-bit text hash of the device id.
class DeviceHashRetriever final : public IDeviceHashRetriever {
public:
    // The device services' id by default.
    explicit DeviceHashRetriever(std::function<std::string()> deviceId = {});
    std::int32_t GetDeviceIdHash() override;

private:
    std::function<std::string()> deviceId;
};

// Reads N from the current section at every call: true when the hash's absolute value (wrapping)
// divides by N, never for N below 1.
class LoggingPolicy final : public ILoggingPolicy {
public:
    LoggingPolicy(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<Configuration>> configGetter,
                  std::shared_ptr<IDeviceHashRetriever> deviceHashRetriever)
        : configGetter(std::move(configGetter)), deviceHashRetriever(std::move(deviceHashRetriever)) {}
    bool ShouldLogEvent() override;

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<Configuration>> configGetter;
    std::shared_ptr<IDeviceHashRetriever> deviceHashRetriever;
};

// Offers nothing; it keeps the reporter, and with it the subscriptions, for the run.
class VantrelRequestDiagnosticsSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelRequestDiagnostics.VantrelRequestDiagnosticsSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<RequestStatistics::RequestStatisticsReporter> reporter;
};

class VantrelRequestDiagnosticsSystemBuilder final : public Foundation::SystemBuilderFor<VantrelRequestDiagnosticsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.VantrelRequestDiagnostics.VantrelRequestDiagnosticsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    VantrelRequestDiagnosticsSystemBuilder(std::shared_ptr<VantrelRequest::IRequestEvents> requestEvents,
                                           std::shared_ptr<Analytics::IAnalytics> analytics,
                                           std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                                           std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : requestEvents(std::move(requestEvents)),
          analytics(std::move(analytics)),
          configurationGetterFactory(std::move(configurationGetterFactory)),
          applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)) {}

    // For tests: the device id (the device services' by default) and the clock (the device's).
    VantrelRequestDiagnosticsSystemBuilder& WithDeviceId(std::function<std::string()> source) {
        deviceId = std::move(source);
        return *this;
    }
    VantrelRequestDiagnosticsSystemBuilder& WithClock(std::shared_ptr<RuntimeTools::IVantrelDateTime> value) {
        clock = std::move(value);
        return *this;
    }

    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // Throws std::invalid_argument without the configuration getter factory.
    std::shared_ptr<VantrelRequestDiagnosticsSystem> BuildSystem();

private:
    std::shared_ptr<VantrelRequest::IRequestEvents> requestEvents;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::function<std::string()> deviceId;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
};

}  // namespace VantrelModules::VantrelRequestDiagnostics
