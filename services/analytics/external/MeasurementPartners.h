// Measurement partners (outside attribution services) and the install's attribution, kept in a
// signed stored record; with the records of a cross-promotion advertisement that tracking links
// are built for, and the conversion-value event the attribution wrapper logs.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/analytics/events/BasicEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Analytics {

// Every field absent until the attribution is known.
struct PersistableAttribution {
    std::optional<std::string> Network;
    std::optional<std::string> Adgroup;
    std::optional<std::string> Campaign;
    std::optional<std::string> Creative;
    std::optional<std::string> ClickLabel;

    friend bool operator==(const PersistableAttribution&, const PersistableAttribution&) = default;
    // {"network", "adgroup", "campaign", "creative", "clickLabel"}, absent fields left out.
    std::string ToJson() const;
    // None for text that is not a JSON object; a key of another type than text reads as absent.
    static std::optional<PersistableAttribution> FromJson(const std::string& text);
};

class CampaignInfo {
public:
    CampaignInfo(std::string id, std::string requestId, std::string creativeName)
        : ID(std::move(id)), RequestId(std::move(requestId)), CreativeName(std::move(creativeName)) {}
    std::string ID;
    std::string RequestId;
    std::string CreativeName;
};

class AdvertisingInfo {
public:
    AdvertisingInfo(std::string groupContext, std::optional<CampaignInfo> campaign)
        : GroupContext(std::move(groupContext)), Campaign(std::move(campaign)) {}
    explicit AdvertisingInfo(std::string groupContext) : GroupContext(std::move(groupContext)) {}

    bool HasCampaign() const { return Campaign.has_value(); }
    std::optional<std::string> CampaignId() const { return Campaign ? std::optional(Campaign->ID) : std::nullopt; }
    std::optional<std::string> CampaignRequestId() const { return Campaign ? std::optional(Campaign->RequestId) : std::nullopt; }
    std::optional<std::string> CampaignCreativeName() const { return Campaign ? std::optional(Campaign->CreativeName) : std::nullopt; }

    std::string GroupContext;
    std::optional<CampaignInfo> Campaign;
};

class IMobileMeasurementPartner {
public:
    virtual ~IMobileMeasurementPartner() = default;
    // The partner's key in the cross-promotion data.
    virtual std::string Name() const = 0;
    virtual engine::EventView<const PersistableAttribution&> AttributionReceived() = 0;
    // None when no link can be built (no tracker token, say).
    virtual std::optional<std::string> GetClickTrackingUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                           const AdvertisingInfo& advertisingInfo) = 0;
    virtual std::optional<std::string> GetImpressionTrackingUrl(const std::string& gameId, const std::optional<std::string>& trackerToken,
                                                                const AdvertisingInfo& advertisingInfo) = 0;
};

class IPersistableAttributionCache {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IPersistableAttributionCache";
    virtual ~IPersistableAttributionCache() = default;
    virtual engine::EventView<> AttributionChanged() = 0;
    // None only where a cache has no record at all; PersistableAttributionCache always has one
    // (every field absent until an attribution is set).
    virtual std::optional<PersistableAttribution> GetAttribution() = 0;
    virtual void SetAttribution(const PersistableAttribution& attribution) = 0;
};

class IMobileMeasurementPartnerRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.IMobileMeasurementPartnerRegistry";
    virtual ~IMobileMeasurementPartnerRegistry() = default;
    virtual void Register(std::shared_ptr<IMobileMeasurementPartner> partner) = 0;
    // In registration order.
    virtual const std::vector<std::shared_ptr<IMobileMeasurementPartner>>& GetMeasurementPartners() const = 0;
};

class PersistableAttributionCache final : public IPersistableAttributionCache {
public:
    // Loads the stored record at once; nothing is written until SetAttribution.
    explicit PersistableAttributionCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableAttribution>> store);
    engine::EventView<> AttributionChanged() override { return attributionChanged; }
    std::optional<PersistableAttribution> GetAttribution() override { return attribution; }
    // Replaces the record, saves it, then raises AttributionChanged.
    void SetAttribution(const PersistableAttribution& attribution) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableAttribution>> store;
    PersistableAttribution attribution;
    engine::Event<> attributionChanged;
};

// The registry lives for the whole run and keeps its partners alive, so its subscriptions never
// outlive what they point at.
class MobileMeasurementPartnerRegistry final : public IMobileMeasurementPartnerRegistry {
public:
    explicit MobileMeasurementPartnerRegistry(std::shared_ptr<IPersistableAttributionCache> cache) : cache(std::move(cache)) {}
    // A partner already registered is ignored; otherwise it is appended and its received
    // attribution goes to the cache.
    void Register(std::shared_ptr<IMobileMeasurementPartner> partner) override;
    const std::vector<std::shared_ptr<IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return partners; }

private:
    std::shared_ptr<IPersistableAttributionCache> cache;
    std::vector<std::shared_ptr<IMobileMeasurementPartner>> partners;
    std::vector<engine::Subscription> subscriptions;
};

struct MobileMeasurementPartnerSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.MobileMeasurementPartnerSystem";
    std::shared_ptr<IMobileMeasurementPartnerRegistry> mobileMeasurementPartnerRegistry;
    std::shared_ptr<IPersistableAttributionCache> persistableAttributionCache;
};

class MobileMeasurementPartnerSystemBuilder : public Foundation::SystemBuilderFor<MobileMeasurementPartnerSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.MobileMeasurementPartnerSystemBuilder";
    static constexpr const char* Section = "MobileMeasurementPartner";
    static constexpr const char* Key = "Attribution";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    // Over the signed stored text (Section, Key): the cache, and the registry that feeds it.
    std::shared_ptr<MobileMeasurementPartnerSystem> BuildSystem();
};

// "sKAdNetworkConversionValueUpdated": the attribution provider reported a new conversion value.
class SKAdNetworkConversionValueUpdatedEvent final : public BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Analytics.SKAdNetworkConversionValueUpdatedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"sKAdNetworkConversionValueUpdated", true};
    static constexpr std::string_view kCategory = "MobileMeasurementPartner";
    static void Describe(core::reflection::Registry& registry);

    SKAdNetworkConversionValueUpdatedEvent(int conversionValue, std::string provider);

    // From 0 to 63.
    VantrelAnalytics::RequiredParam<int> ConversionValue;
    VantrelAnalytics::RequiredParam<std::string> Provider;

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<EventParam> Params() const override;
};

}  // namespace VantrelModules::Analytics

namespace VantrelModules::VantrelPrefs {

// The record keeps its own JSON form, so the stored text does not depend on the type registry.
template <>
struct JsonObjectCodec<Analytics::PersistableAttribution> {
    static std::string Encode(const Analytics::PersistableAttribution& data) { return data.ToJson(); }
    static std::optional<Analytics::PersistableAttribution> Decode(const std::string& text) {
        return Analytics::PersistableAttribution::FromJson(text);
    }
};

}  // namespace VantrelModules::VantrelPrefs
