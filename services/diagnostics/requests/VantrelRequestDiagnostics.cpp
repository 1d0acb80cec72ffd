#include "services/diagnostics/requests/VantrelRequestDiagnostics.h"

#include <stdexcept>

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/device/info/SystemInfoHelper.h"

namespace VantrelModules::VantrelRequestDiagnostics {

void Configuration::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<Configuration>(registry, std::string(SectionName))
        .Property("LogEventsForEveryNthDevice", &Configuration::LogEventsForEveryNthDevice, JsonSerializable("EnabledForEveryNthDevice"));
}

DeviceHashRetriever::DeviceHashRetriever(std::function<std::string()> deviceId_)
    : deviceId(deviceId_ ? std::move(deviceId_) : [] { return SystemInfoHelperModule::SystemInfoHelper::DeviceID(); }) {}

std::int32_t DeviceHashRetriever::GetDeviceIdHash() { return Analytics::TextHash32(deviceId()); }

bool LoggingPolicy::ShouldLogEvent() {
    const std::shared_ptr<Configuration> configuration = configGetter ? configGetter->Get() : nullptr;
    const int everyNth = configuration ? configuration->LogEventsForEveryNthDevice : Configuration{}.LogEventsForEveryNthDevice;
    if (everyNth < 1) return false;
    const std::int32_t hash = deviceHashRetriever->GetDeviceIdHash();
    // The negation wraps: the most negative hash stays as it is, and its remainder is taken as such.
    const std::int64_t magnitude = hash < 0 && hash != INT32_MIN ? -static_cast<std::int64_t>(hash) : hash;
    return magnitude % everyNth == 0;
}

void VantrelRequestDiagnosticsSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<VantrelRequestDiagnosticsSystem>().Implements<Foundation::ISystem>();
}

void VantrelRequestDiagnosticsSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<VantrelRequestDiagnosticsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelRequest::IRequestEvents>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>>();
}

std::shared_ptr<VantrelRequestDiagnosticsSystem> VantrelRequestDiagnosticsSystemBuilder::BuildSystem() {
    if (!configurationGetterFactory) throw std::invalid_argument("VantrelRequestDiagnosticsSystemBuilder needs the configuration getter factory");
    auto dateTime = clock ? clock : std::make_shared<RuntimeTools::VantrelDateTime>();
    auto hash = std::make_shared<DeviceHashRetriever>(deviceId);
    auto policy = std::make_shared<LoggingPolicy>(configurationGetterFactory->GetConfiguration<Configuration>(), hash);
    auto filter = std::make_shared<RequestStatistics::RequestFilter>();
    auto reporter = std::make_shared<RequestStatistics::RequestStatisticsReporter>(requestEvents, analytics, dateTime, policy, filter,
                                                                                   applicationLifeCycleEvents);
    reporter->Register();
    auto system = std::make_shared<VantrelRequestDiagnosticsSystem>();
    system->reporter = std::move(reporter);
    return system;
}

}  // namespace VantrelModules::VantrelRequestDiagnostics
