// What the cross-promotion ad server sends (an ad with its creatives, and the general data with the
// client configuration, the maker's known games and the games hub) and the three small records kept
// in signed stored preferences. Each reads and writes its own JSON form: keys it does not declare are
// ignored, a key of another shape reads as absent, and an absent text is not written.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "runtime/json/JsonValue.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::CrossPromotion::Cloud::Data {

using JSON::Hashtable;
using JSON::HashtablePtr;
using OptionalText = std::optional<std::string>;

class MobileMeasurementPartnerNotFoundException : public std::runtime_error {
public:
    explicit MobileMeasurementPartnerNotFoundException(const std::string& name)
        : std::runtime_error("MobileMeasurementPartner named: " + name +
                             " was not found. This could be because we do not support it or it's not configured yet.") {}
};

// The game's facts that the launcher needs: which package, how to open it.
class IPromotedGameUtilityPrimaryData {
public:
    virtual ~IPromotedGameUtilityPrimaryData() = default;
    virtual OptionalText GetPackageName() const = 0;
    virtual OptionalText GetSchemeUrl() const = 0;
    // Never sent by the server: always empty.
    virtual std::string GetFacebookAppId() const { return {}; }
};

class IPromotedGameUtilityData : public IPromotedGameUtilityPrimaryData {
public:
    virtual OptionalText GetITunesConnectId() const = 0;
    // Throws MobileMeasurementPartnerNotFoundException for a partner the data carries no token for.
    virtual OptionalText GetMobileMeasurementPartnerTrackerToken(const std::string& mobileMeasurementPartnerName) const = 0;
};

// The campaign an ad belongs to, for the partners' tracking links.
class IPromotedGameUtilityAdditionalData {
public:
    virtual ~IPromotedGameUtilityAdditionalData() = default;
    virtual OptionalText GetRequestId() const = 0;
    virtual OptionalText GetCampaignId() const = 0;
    virtual OptionalText GetTrackerCreativeName() const = 0;
};

struct Resolution {
    int Width = 0;   // "width"
    int Height = 0;  // "height"
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

struct CrossPromotionAdCreative {
    OptionalText Id;    // "id"
    OptionalText Url;   // "url"
    OptionalText Name;  // "name"
    Resolution AssetResolution;  // "resolution"; 0 by 0 when missing
    friend bool operator==(const CrossPromotionAdCreative&, const CrossPromotionAdCreative&) = default;
};

struct CrossPromotionImageAdCreative : CrossPromotionAdCreative {
    static CrossPromotionImageAdCreative FromJson(const Hashtable& table);
    HashtablePtr ToJson() const;
};

struct CrossPromotionVideoAdCreative : CrossPromotionAdCreative {
    int Duration = 0;  // "duration"
    static CrossPromotionVideoAdCreative FromJson(const Hashtable& table);
    HashtablePtr ToJson() const;
    friend bool operator==(const CrossPromotionVideoAdCreative&, const CrossPromotionVideoAdCreative&) = default;
};

class ICrossPromotionAdAssetMetaData {
public:
    virtual ~ICrossPromotionAdAssetMetaData() = default;
    // Null when absent.
    virtual const CrossPromotionAdCreative* GetPortrait() const = 0;
    virtual const CrossPromotionAdCreative* GetLandscape() const = 0;
};

template <class Creative>
struct CrossPromotionAssetMetaData : ICrossPromotionAdAssetMetaData {
    std::optional<Creative> Portrait;   // "portrait"
    std::optional<Creative> Landscape;  // "landscape"
    const CrossPromotionAdCreative* GetPortrait() const override { return Portrait ? &*Portrait : nullptr; }
    const CrossPromotionAdCreative* GetLandscape() const override { return Landscape ? &*Landscape : nullptr; }
    static CrossPromotionAssetMetaData FromJson(const Hashtable& table) {
        CrossPromotionAssetMetaData asset;
        if (auto portrait = table.getHashtable("portrait")) asset.Portrait = Creative::FromJson(*portrait);
        if (auto landscape = table.getHashtable("landscape")) asset.Landscape = Creative::FromJson(*landscape);
        return asset;
    }
    HashtablePtr ToJson() const {
        auto table = Hashtable::Make();
        if (Portrait) table->set("portrait", Portrait->ToJson());
        if (Landscape) table->set("landscape", Landscape->ToJson());
        return table;
    }
    friend bool operator==(const CrossPromotionAssetMetaData& a, const CrossPromotionAssetMetaData& b) {
        return a.Portrait == b.Portrait && a.Landscape == b.Landscape;
    }
};
using CrossPromotionImageAssetMetaData = CrossPromotionAssetMetaData<CrossPromotionImageAdCreative>;
using CrossPromotionVideoAssetMetaData = CrossPromotionAssetMetaData<CrossPromotionVideoAdCreative>;

// One ad; it serves the launcher both as the game's data and as the campaign's.
class CrossPromotionAdMetaData final : public IPromotedGameUtilityData, public IPromotedGameUtilityAdditionalData {
public:
    OptionalText RequestId;                                   // "requestId"
    OptionalText CampaignId;                                  // "campaignId"
    std::optional<CrossPromotionImageAssetMetaData> AssetImage;  // "assetImage"
    std::optional<CrossPromotionVideoAssetMetaData> AssetVideo;  // "assetVideo"
    OptionalText ButtonImageUrl;                              // "buttonImageUrl"
    OptionalText PackageName;                                 // "packageName"
    OptionalText SchemeUrl;                                   // "schemeUrl"
    OptionalText AdjustTrackerToken;                          // "adjustToken"
    OptionalText SingularTrackerToken;                        // "singularToken": app id "/" link id
    OptionalText ITunesConnectId;                             // "iTunesConnectId"
    OptionalText TrackerCreativeName;                         // "adjustCreativeName"

    static constexpr const char* ADJUST = "adjust";
    static constexpr const char* SINGULAR = "singular";

    // Keys beside the ad's own ("returnCode", "errorInfo") are ignored.
    static CrossPromotionAdMetaData FromJson(const Hashtable& table);
    HashtablePtr ToJson() const;

    OptionalText GetPackageName() const override { return PackageName; }
    OptionalText GetSchemeUrl() const override { return SchemeUrl; }
    OptionalText GetITunesConnectId() const override { return ITunesConnectId; }
    OptionalText GetMobileMeasurementPartnerTrackerToken(const std::string& mobileMeasurementPartnerName) const override;
    OptionalText GetRequestId() const override { return RequestId; }
    OptionalText GetCampaignId() const override { return CampaignId; }
    OptionalText GetTrackerCreativeName() const override { return TrackerCreativeName; }

    friend bool operator==(const CrossPromotionAdMetaData& a, const CrossPromotionAdMetaData& b);
};

struct CrossPromotionClientConfiguration {
    int MaxAdAge = 0;                      // "maxAdAge", seconds
    int MaxInterstitialAdsPerSession = 0;  // "maxInterstitialAdsPerSession"
    int MaxRewardedAdsPerSession = 0;      // "maxRewardedAdsPerSession"
};

class CrossPromotionAvailableApp final : public IPromotedGameUtilityPrimaryData {
public:
    OptionalText PackageName;  // "packageName"
    OptionalText SchemeUrl;    // "schemeUrl"
    OptionalText GetPackageName() const override { return PackageName; }
    OptionalText GetSchemeUrl() const override { return SchemeUrl; }
};

// One game of the games hub, kept as the server sent it until the hub reads its keys.
struct HubGameData {
    HashtablePtr Table = Hashtable::Make();
};

struct CrossPromotionGeneralData {
    ::VantrelModules::CrossPromotion::Cloud::Data::CrossPromotionClientConfiguration CrossPromotionClientConfiguration;  // "clientConfiguration"
    std::vector<CrossPromotionAvailableApp> AvailableApps;                // "availableApps"
    std::vector<HubGameData> HubGames;                                     // "hub"

    static CrossPromotionGeneralData FromJson(const Hashtable& table);
    HashtablePtr ToJson() const;
};

// The ad held by one ad kind and when it arrived.
struct CrossPromotionAdRetrieverData {
    std::shared_ptr<CrossPromotionAdMetaData> AdMetaData;  // "AdMetaData"
    runtime::util::DateTime RequestTimestamp = runtime::util::DateTime::MinValue;  // "RequestTimestamp", UTC

    static CrossPromotionAdRetrieverData FromJson(const Hashtable& table);
    HashtablePtr ToJson() const;
};

}  // namespace VantrelModules::CrossPromotion::Cloud::Data

namespace VantrelModules::CrossPromotion::Cloud::RequestState {

// The last successful ad request of one ad kind.
struct RequestState {
    runtime::util::DateTime Timestamp = runtime::util::DateTime::MinValue;  // "Timestamp", UTC
    static RequestState FromJson(const JSON::Hashtable& table);
    JSON::HashtablePtr ToJson() const;
};

}  // namespace VantrelModules::CrossPromotion::Cloud::RequestState

namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching::Data {

// URL to the UTC time of its last use, in the order the URLs were first recorded.
struct LimitedUrlCacherData {
    std::vector<std::pair<std::string, runtime::util::DateTime>> CacheTimeStamps;  // "CacheTimeStamps"
    // Adds the URL at the end when it is new.
    void Set(const std::string& url, runtime::util::DateTime time);
    bool Remove(const std::string& url);
    static LimitedUrlCacherData FromJson(const JSON::Hashtable& table);
    JSON::HashtablePtr ToJson() const;
};

}  // namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching::Data

namespace VantrelModules::CrossPromotion::Cloud::Data::detail {

// Dates as the stored records have always written them ("MM/dd/yyyy HH:mm:ss"), read back as UTC.
std::string WriteDate(const runtime::util::DateTime& date);
std::optional<runtime::util::DateTime> ReadDate(const JSON::JsonValue& value);

// The stored text of a record with its own JSON form; nothing for text that is no JSON object.
template <class T>
struct OwnJsonCodec {
    static std::string Encode(const T& data);
    static std::optional<T> Decode(const std::string& text);
};

}  // namespace VantrelModules::CrossPromotion::Cloud::Data::detail

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<CrossPromotion::Cloud::Data::CrossPromotionAdRetrieverData>
    : CrossPromotion::Cloud::Data::detail::OwnJsonCodec<CrossPromotion::Cloud::Data::CrossPromotionAdRetrieverData> {};
template <>
struct JsonObjectCodec<CrossPromotion::Cloud::Data::CrossPromotionGeneralData>
    : CrossPromotion::Cloud::Data::detail::OwnJsonCodec<CrossPromotion::Cloud::Data::CrossPromotionGeneralData> {};
template <>
struct JsonObjectCodec<CrossPromotion::Cloud::RequestState::RequestState>
    : CrossPromotion::Cloud::Data::detail::OwnJsonCodec<CrossPromotion::Cloud::RequestState::RequestState> {};
template <>
struct JsonObjectCodec<CrossPromotion::General::LimitedUrlCaching::Data::LimitedUrlCacherData>
    : CrossPromotion::Cloud::Data::detail::OwnJsonCodec<CrossPromotion::General::LimitedUrlCaching::Data::LimitedUrlCacherData> {};

}  // namespace VantrelModules::VantrelPrefs
