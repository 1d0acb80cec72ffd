// The composed attribution SDK wrapper.
#include "services/analytics/external/SingularSystemBuilder.h"

#include <cctype>
#include <string>

#include "core/reflection/ClassBuilder.h"
#include "platform/AttributionSdk.h"
#include "services/analytics/external/AttributionSdkWrapper.h"
#include "services/analytics/external/SingularCommandHandler.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::Analytics {

namespace {

// The partner's name: the provider's name in lower case, as the cross-promotion data keys it.
std::string PartnerName(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold. The loop edits the by-value parameter, so the
    // caller's settings keep their spelling: "Abc" yields "abc".
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

SingularSystemBuilder::SingularSystemBuilder(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<IAnalytics> analytics,
                                             std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                             std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry)
    : externalAnalytics(std::move(externalAnalytics)),
      analytics(std::move(analytics)),
      systemInfo(std::move(systemInfo)),
      mobileMeasurementPartnerRegistry(std::move(mobileMeasurementPartnerRegistry)) {}

// The order follows the dependencies: the reporter goes into the handler, the handler into the
// initializer, and Initialize is called before the listener is registered and can receive events.
// externalAnalytics and the partner registry are dereferenced here, so neither may be null.
std::shared_ptr<Foundation::ISystem> SingularSystemBuilder::Build() {
    const std::shared_ptr<platform::IAttributionSdk> sdk = platform::AttributionSdk::Current();
    const AttributionSettings settings = AttributionSettings::FromConstants();
    auto reporter = std::make_shared<AnalyticsReporter>(analytics);
    auto handler = std::make_shared<ConversionValueUpdatedHandler>(reporter, settings.providerName);
    // The initializer is a temporary that ends with this statement; the handler lives on through
    // the shared pointer later bound to the console commands.
    AttributionInitializer(sdk, handler, systemInfo, settings).Initialize(false);
    auto listener = std::make_shared<AttributionExternalAnalyticsListener>(sdk);
    externalAnalytics->RegisterListener(listener);
    // Only the partner gets the lower-case name; the handler above was given providerName as
    // configured.
    mobileMeasurementPartnerRegistry->Register(std::make_shared<AttributionMobileMeasurementPartner>(
        systemInfo, MeasurementUrlBuilder(settings.clickUrlTemplate, settings.impressionUrlTemplate), PartnerName(settings.providerName)));
    SetupConsoleCommands(listener, handler);
    return std::make_shared<SingularSystem>();
}

void SingularSystemBuilder::SetupConsoleCommands(std::shared_ptr<IExternalAnalyticsListener> listener,
                                                 std::shared_ptr<platform::IConversionValueUpdatedHandler> handler) {
    // Asks for the current SDK itself, so a caller outside Build needs just the listener and the
    // handler.
    SingularCommandHandler::Bind(std::move(listener), std::move(handler), platform::AttributionSdk::Current());
}

void SingularSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<SingularSystem>().Implements<Foundation::ISystem>();
    SingularCommandHandler::Describe(registry);
    // These types must match the constructor's parameters in number and order; a parameter added
    // there has to be added here too.
    Foundation::RegisterSystemBuilder<SingularSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IExternalAnalytics>, std::shared_ptr<IAnalytics>, std::shared_ptr<SystemInfoHelperModule::ISystemInfo>,
                     std::shared_ptr<IMobileMeasurementPartnerRegistry>>();
}

}  // namespace VantrelModules::Analytics
