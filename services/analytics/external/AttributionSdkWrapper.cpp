/*
 * Connects the attribution SDK to the analytics services in both directions and builds tracking
 * links for cross-promotion. The builder's Build starts the SDK first, then registers a listener
 * that carries external events into it, and last registers the measurement partner. Conversion
 * values travel the other way: the SDK calls the handler, which adds the provider name and passes
 * the value to the reporter, which logs it as an analytics event. Link building shares only the
 * settings and the device information with this and makes no SDK call.
 */
#include "services/analytics/external/AttributionSdkWrapper.h"

#include <cctype>

#include "core/reflection/Constants.h"
#include "engine/console/Debug.h"
#include "services/device/info/SystemInfo.h"

namespace VantrelModules::Analytics {

namespace {

constexpr const char* kLogTag = "[Attribution] ";

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty: find would match at every position and
// the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
}

}  // namespace

// Sets the key, the secret and the two templates; providerName keeps its default, "Attribution".
AttributionSettings AttributionSettings::FromConstants() {
    AttributionSettings settings;
    settings.apiKey = Constants::ATTRIBUTION_API_KEY;
    settings.apiSecret = Constants::ATTRIBUTION_API_SECRET;
    settings.clickUrlTemplate = Constants::ATTRIBUTION_CLICK_URL_TEMPLATE;
    settings.impressionUrlTemplate = Constants::ATTRIBUTION_IMPRESSION_URL_TEMPLATE;
    return settings;
}

// The event can be a local because LogEvent reads it only during the call.
void AnalyticsReporter::ReportSKAdNetworkConversionValueUpdated(int conversionValue, const std::string& provider) {
    SKAdNetworkConversionValueUpdatedEvent event(conversionValue, provider);
    analytics->LogEvent(event);
}

// Passes the provider name in the case the settings give it, while the partner registered in Build
// carries the lower-case form.
void ConversionValueUpdatedHandler::OnConversionValueUpdated(int value) {
    reporter->ReportSKAdNetworkConversionValueUpdated(value, providerName);
}

AttributionInitializer::AttributionInitializer(std::shared_ptr<platform::IAttributionSdk> sdk,
                                               std::shared_ptr<platform::IConversionValueUpdatedHandler> handler,
                                               std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo, AttributionSettings settings)
    : sdk(std::move(sdk)), handler(std::move(handler)), systemInfo(std::move(systemInfo)), settings(std::move(settings)) {}

void AttributionInitializer::Initialize(bool) {
    // The handler is set before the SDK starts, so a conversion value reported during the start
    // already has a receiver.
    sdk->SetConversionValueUpdatedHandler(handler);
    // With false the SDK object is created without starting, which leaves room to set the user id
    // before the explicit Initialize call below.
    sdk->CreateSdkObject({settings.apiKey, settings.apiSecret, false});
    sdk->SetGlobalProperty("analytics_user_id", systemInfo->GetDeviceId(), true);
    sdk->Initialize();
}

void AttributionExternalAnalyticsListener::Track(const std::string& eventName, const ExternalValue& value) {
    // The return stands outside the type check, so a purchase event whose value is not an
    // InAppPurchaseDTO ends here and does not fall through to the generic events below.
    if (eventName == "in_app_purchase") {
        if (const auto* purchase = std::get_if<InAppPurchaseDTO>(&value))
            sdk->InAppPurchase(purchase->Identifier, purchase->Title, purchase->CurrencyCode, purchase->LocalPrice, purchase->TransactionId,
                               purchase->TransactionReceipt, purchase->TransactionSignature);
        return;
    }
    if (eventName == "ad_revenue") {
        if (const auto* revenue = std::get_if<AdRevenueDTO>(&value)) {
            platform::AttributionAdRevenue data;
            // A missing platform or currency is sent as empty text; the other fields are handed
            // over as they are.
            data.adPlatform = revenue->AdPlatform.value_or("");
            data.currency = revenue->CurrencyCode.value_or("");
            data.revenue = revenue->Revenue;
            data.adUnitId = revenue->AdUnitId;
            data.adUnitName = revenue->AdUnitName;
            data.impressionId = revenue->ImpressionId;
            data.networkName = revenue->NetworkName;
            data.adPlacementName = revenue->AdPlacementName;
            data.adType = revenue->AdType;
            sdk->AdRevenue(data);
        }
        return;
    }
    if (eventName.empty()) return;
    // The variant is unpacked by its exact type, so each call passes the SDK a number or a text,
    // not the variant. An event "level_up" with the int 5 is sent as "level_up" with "value" = 5.
    if (const int* number = std::get_if<int>(&value)) sdk->Event(eventName, "value", *number);
    else if (const double* real = std::get_if<double>(&value)) sdk->Event(eventName, "value", *real);
    else if (const std::string* text = std::get_if<std::string>(&value)) sdk->Event(eventName, "value", *text);
    else sdk->Event(eventName);  // no value (a record under another name has none the SDK could take)
}

// Works on bytes, not characters, so a UTF-8 letter of two bytes becomes two escapes: "é" (C3 A9)
// gives "%C3%A9". A space gives "%20".
std::string MeasurementUrlBuilder::PercentEncode(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        // Unsigned, so that isalnum gets a valid argument and both halves of the byte index kHex
        // within 0 to 15. For '/', 0x2F, the halves are 2 and 15, giving "%2F".
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> MeasurementUrlBuilder::GetClickUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                              const AdvertisingInfo& advertisingInfo,
                                                              SystemInfoHelperModule::ISystemInfo& systemInfo) const {
    return Build(clickUrlTemplate, gameId, trackerToken, advertisingInfo, systemInfo);
}

std::optional<std::string> MeasurementUrlBuilder::GetImpressionUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                                   const AdvertisingInfo& advertisingInfo,
                                                                   SystemInfoHelperModule::ISystemInfo& systemInfo) const {
    return Build(impressionUrlTemplate, gameId, trackerToken, advertisingInfo, systemInfo);
}

// Serves both link kinds, which differ only in their template. Checks the token, fills the two
// placeholders, then appends the parameters that have a value.
std::optional<std::string> MeasurementUrlBuilder::Build(const std::string& urlTemplate, const std::string& gameId,
                                                        const std::optional<std::string>& trackerToken, const AdvertisingInfo& advertisingInfo,
                                                        SystemInfoHelperModule::ISystemInfo& systemInfo) const {
    if (!trackerToken || trackerToken->empty()) {
        engine::Debug::Log(std::string(kLogTag) + "The track token is not configured for game " + gameId +
                           "; configure it in the dashboard.");
        return std::nullopt;
    }
    // Splits at the first slash only: "abc/xyz" gives "abc" and "xyz", while "abc/x/y" gives the
    // link id "x/y", whose slash is later encoded as "%2F". Without a slash both ids stay empty
    // and the check below refuses the token.
    const std::size_t slash = trackerToken->find('/');
    const std::string appId = slash == std::string::npos ? std::string() : trackerToken->substr(0, slash);
    const std::string linkId = slash == std::string::npos ? std::string() : trackerToken->substr(slash + 1);
    if (appId.empty() || linkId.empty()) {
        // Without both ids the link would point nowhere; the cross-promotion then requests nothing.
        engine::Debug::Log(std::string(kLogTag) + "The track token for game " + gameId + " is not an app id and a link id.");
        return std::nullopt;
    }

    std::string url = urlTemplate;
    // Encoding also turns braces into escapes, so an app id that contains "{LINK_ID}" is not taken
    // for the placeholder in the next replacement.
    ReplaceAll(url, "{APP_ID}", PercentEncode(appId));
    ReplaceAll(url, "{LINK_ID}", PercentEncode(linkId));

    // Every value is held as an optional text, so plain and optional sources go through the same
    // loop. The array's order is the order in the link.
    const std::pair<const char*, std::optional<std::string>> parameters[] = {
        {"pcn", gameId},
        {"pcid", advertisingInfo.CampaignId()},
        {"pscn", advertisingInfo.GroupContext},
        {"pcrn", advertisingInfo.CampaignCreativeName()},
        {"p", systemInfo.GetDeviceType()},
        {"ve", systemInfo.GetOperatingSystemVersion().ToString()},
        {"aifa", systemInfo.GetAdvertisingId()},
        {"cl", advertisingInfo.CampaignRequestId()},
        {"pssid", systemInfo.GetPackageName()},
        {"andi", systemInfo.GetDeviceId()},
    };
    for (const auto& [name, value] : parameters) {
        // Leaves out the whole pair, so the link has no name with an empty value.
        if (!value || value->empty()) continue;
        // Each pair starts with '&', so the template must already contain its '?' and a first
        // parameter. With "/{APP_ID}/{LINK_ID}?_smtype=3", the token "abc/xyz" and the game id "My
        // Game", the link continues "/abc/xyz?_smtype=3&pcn=My%20Game".
        url += '&';
        url += name;
        url += '=';
        url += PercentEncode(*value);
    }
    return url;
}

AttributionMobileMeasurementPartner::AttributionMobileMeasurementPartner(std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                                         MeasurementUrlBuilder urlBuilder, std::string name)
    : systemInfo(std::move(systemInfo)), urlBuilder(std::move(urlBuilder)), name(std::move(name)) {}

// Dereferences systemInfo unchecked, as the impression variant does, so the partner must be
// constructed with a non-null one.
std::optional<std::string> AttributionMobileMeasurementPartner::GetClickTrackingUrl(const std::string& gameId,
                                                                                    const std::optional<std::string>& trackerToken,
                                                                                    const AdvertisingInfo& advertisingInfo) {
    return urlBuilder.GetClickUrl(gameId, trackerToken, advertisingInfo, *systemInfo);
}

std::optional<std::string> AttributionMobileMeasurementPartner::GetImpressionTrackingUrl(const std::string& gameId,
                                                                                         const std::optional<std::string>& trackerToken,
                                                                                         const AdvertisingInfo& advertisingInfo) {
    return urlBuilder.GetImpressionUrl(gameId, trackerToken, advertisingInfo, *systemInfo);
}

AttributionSystemBuilder::AttributionSystemBuilder(std::shared_ptr<IExternalAnalytics> externalAnalytics, std::shared_ptr<IAnalytics> analytics,
                                                   std::shared_ptr<SystemInfoHelperModule::ISystemInfo> systemInfo,
                                                   std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry,
                                                   std::shared_ptr<platform::IAttributionSdk> sdk, AttributionSettings settings)
    : externalAnalytics(std::move(externalAnalytics)),
      analytics(std::move(analytics)),
      systemInfo(std::move(systemInfo)),
      mobileMeasurementPartnerRegistry(std::move(mobileMeasurementPartnerRegistry)),
      sdk(std::move(sdk)),
      settings(std::move(settings)) {}

AttributionSystem AttributionSystemBuilder::Build() {
    auto reporter = std::make_shared<AnalyticsReporter>(analytics);
    auto handler = std::make_shared<ConversionValueUpdatedHandler>(reporter, settings.providerName);
    // The SDK is started before the listener is registered, so no external event is forwarded to
    // an SDK that has not been initialised. The initializer itself is a temporary and is gone
    // after this statement.
    AttributionInitializer(sdk, handler, systemInfo, settings).Initialize(false);
    externalAnalytics->RegisterListener(std::make_shared<AttributionExternalAnalyticsListener>(sdk));
    // The partner gets its own URL builder with copies of both templates, and the lower-case name:
    // "Attribution" becomes "attribution".
    auto partner = std::make_shared<AttributionMobileMeasurementPartner>(
        systemInfo, MeasurementUrlBuilder(settings.clickUrlTemplate, settings.impressionUrlTemplate), Lower(settings.providerName));
    mobileMeasurementPartnerRegistry->Register(partner);
    return {};
}

}  // namespace VantrelModules::Analytics
