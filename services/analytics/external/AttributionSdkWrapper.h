// The attribution SDK wrapper: starts the SDK with the device id as the analytics user id, forwards
// the external-analytics events to it, logs its conversion-value updates, and is the game's
// measurement partner, building the service's click and impression tracking links.
#pragma once

#include "platform/AnalyticsSink.h"
#include "services/analytics/events/ExternalAnalytics.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/analytics/external/MeasurementPartners.h"

#include <memory>
#include <optional>
#include <string>

namespace VantrelModules::SystemInfoHelperModule {
class ISystemInfo;
}

namespace VantrelModules::Analytics {

// The build's settings of the module. The key, secret and link templates come from the constants
// settings file (data/Constants/secrets.json) and are never written to a log.
struct AttributionSettings {
    static constexpr const char* DefaultProviderName = "Attribution";

    std::string apiKey;
    std::string apiSecret;
    // A TLS address: the click-link host followed by "/{APP_ID}/{LINK_ID}?_smtype=3".
    std::string clickUrlTemplate;
    // A TLS address: the impression host followed by "/{APP_ID}/{LINK_ID}?_smtype=3".
    std::string impressionUrlTemplate;
    // What the conversion-value event reports; the partner's Name is the same in lower case.
    std::string providerName = DefaultProviderName;

    // From the loaded build constants.
    static AttributionSettings FromConstants();
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ReportSKAdNetworkConversionValueUpdated(int conversionValue, const std::string& provider) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void ReportSKAdNetworkConversionValueUpdated(int conversionValue, const std::string& provider) override;

private:
    std::shared_ptr<IAnalytics> analytics;
};

class ConversionValueUpdatedHandler final : public platform::IConversionValueUpdatedHandler {
public:
    ConversionValueUpdatedHandler(std::shared_ptr<IAnalyticsReporter> reporter, std::string providerName)
        : reporter(std::move(reporter)), providerName(std::move(providerName)) {}
    void OnConversionValueUpdated(int value) override;

private:
    std::shared_ptr<IAnalyticsReporter> reporter;
    std::string providerName;
};

class AttributionInitializer {
public:
    AttributionInitializer(std::shared_ptr<platform::IAttributionSdk> sdk, std::shared_ptr<platform::IConversionValueUpdatedHandler> handler,
                           std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, AttributionSettings settings);
    // The handler, the SDK object (key, secret, no initialise-on-create), "analytics_user_id" set to
    // the device id, then the SDK started. The flag is not used on this platform.
    void Initialize(bool sKAdNetWorkHandling);

private:
    std::shared_ptr<platform::IAttributionSdk> sdk;
    std::shared_ptr<platform::IConversionValueUpdatedHandler> handler;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    AttributionSettings settings;
};

// Purchases and ad revenue go to their own calls (a value of another type sends nothing); any
// other named event goes with its value, when it has one, as the pair "value".
class AttributionExternalAnalyticsListener final : public IExternalAnalyticsListener {
public:
    explicit AttributionExternalAnalyticsListener(std::shared_ptr<platform::IAttributionSdk> sdk) : sdk(std::move(sdk)) {}
    void Track(const std::string& eventName, const ExternalValue& value) override;

private:
    std::shared_ptr<platform::IAttributionSdk> sdk;
};

class MeasurementUrlBuilder {
public:
    MeasurementUrlBuilder(std::string clickUrlTemplate, std::string impressionUrlTemplate)
        : clickUrlTemplate(std::move(clickUrlTemplate)), impressionUrlTemplate(std::move(impressionUrlTemplate)) {}

    // None without a token, or for a token that is not an app id, "/" and a link id. Every
    // inserted value is percent-encoded (RFC 3986's unreserved characters kept), so a name from
    // the cross-promotion data cannot rewrite the query.
    std::optional<std::string> GetClickUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                           const AdvertisingInfo& advertisingInfo, SystemInfoHelperModule::ISystemInfo& systemInfo) const;
    std::optional<std::string> GetImpressionUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                const AdvertisingInfo& advertisingInfo,
                                                SystemInfoHelperModule::ISystemInfo& systemInfo) const;

    static std::string PercentEncode(const std::string& value);

private:
    std::optional<std::string> Build(const std::string& urlTemplate, const std::string& gameId, const std::optional<std::string>& trackerToken,
                                     const AdvertisingInfo& advertisingInfo, SystemInfoHelperModule::ISystemInfo& systemInfo) const;

    std::string clickUrlTemplate;
    std::string impressionUrlTemplate;
};

class AttributionMobileMeasurementPartner final : public IMobileMeasurementPartner {
public:
    AttributionMobileMeasurementPartner(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, MeasurementUrlBuilder urlBuilder,
                                        std::string name);
    std::string Name() const override { return name; }
    // Never raised: the SDK reports no attribution here.
    engine::EventView<const PersistableAttribution&> AttributionReceived() override { return attributionReceived; }
    std::optional<std::string> GetClickTrackingUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                   const AdvertisingInfo& advertisingInfo) override;
    std::optional<std::string> GetImpressionTrackingUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                        const AdvertisingInfo& advertisingInfo) override;

private:
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    MeasurementUrlBuilder urlBuilder;
    std::string name;
    engine::Event<const PersistableAttribution&> attributionReceived;
};

// The build's result; exposes nothing.
struct AttributionSystem {};

class AttributionSystemBuilder {
public:
    AttributionSystemBuilder(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<IAnalytics> analytics,
                             std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                             std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry,
                             std::shared_ptr<platform::IAttributionSdk> sdk, AttributionSettings settings);
    // Reporter and handler; the SDK started; the listener registered; the partner registered.
    AttributionSystem Build();

private:
    std::shared_ptr<IExternalAnalytics> externalAnalytics;
    std::shared_ptr<IAnalytics> analytics;
    std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo;
    std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry;
    std::shared_ptr<platform::IAttributionSdk> sdk;
    AttributionSettings settings;
};

}  // namespace VantrelModules::Analytics
