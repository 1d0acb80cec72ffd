/*
 * Converts the cross-promotion data between typed structs and JSON tables: ads, the general
 * configuration, and the small records that hold timestamps. Reading is lenient, so a missing or
 * wrongly typed entry becomes an empty value, a zero or a default, or is skipped. Decoding as a
 * whole fails only when the text is not valid JSON or its top level is not a table. The codec near
 * the end joins each type's ToJson and FromJson to the JSON text, so both methods must use the
 * same keys for data to survive a round trip. Dates go through one pair of helpers, which treat
 * them as UTC when read.
 */
#include "services/ads/crosspromotion/CrossPromotionData.h"

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::CrossPromotion::Cloud::Data {

namespace {

using JSON::JsonValue;

// A value of another type is not converted: the number 42 under the key gives an empty result,
// just like a missing key. An empty string does count as present.
OptionalText ReadText(const Hashtable& table, std::string_view key) {
    const JsonValue* value = table.find(key);
    if (!value || !value->isString()) return std::nullopt;
    return value->asString();
}

// Gives 0 for a missing key, for a value that is not a number and for a number tryInt cannot
// deliver, so callers cannot tell these from a real 0.
int ReadInt(const Hashtable& table, std::string_view key) {
    const JsonValue* value = table.find(key);
    if (!value || !value->isNumber()) return 0;
    return value->tryInt().value_or(0);
}

// Leaves the key out when there is no text instead of writing a null, and ReadText turns the
// missing key back into an empty value.
void WriteText(Hashtable& table, const char* key, const OptionalText& text) {
    if (text) table.set(key, *text);
}

// Fills the part that image and video creatives have in common, in place, so the caller can read
// its own extra fields afterwards. Without a "resolution" table the resolution keeps its default.
void ReadCreative(const Hashtable& table, CrossPromotionAdCreative& creative) {
    creative.Id = ReadText(table, "id");
    creative.Url = ReadText(table, "url");
    creative.Name = ReadText(table, "name");
    if (auto resolution = table.getHashtable("resolution")) {
        creative.AssetResolution.Width = ReadInt(*resolution, "width");
        creative.AssetResolution.Height = ReadInt(*resolution, "height");
    }
}

// Returns a newly made table, which lets the video creative add its duration to it.
HashtablePtr WriteCreative(const CrossPromotionAdCreative& creative) {
    auto table = Hashtable::Make();
    WriteText(*table, "id", creative.Id);
    WriteText(*table, "url", creative.Url);
    WriteText(*table, "name", creative.Name);
    // Always written, even when both sizes are 0, unlike the texts above.
    table->set("resolution",
               Hashtable::Make({{"width", creative.AssetResolution.Width}, {"height", creative.AssetResolution.Height}}));
    return table;
}

}  // namespace

CrossPromotionImageAdCreative CrossPromotionImageAdCreative::FromJson(const Hashtable& table) {
    CrossPromotionImageAdCreative creative;
    ReadCreative(table, creative);
    return creative;
}

HashtablePtr CrossPromotionImageAdCreative::ToJson() const { return WriteCreative(*this); }

CrossPromotionVideoAdCreative CrossPromotionVideoAdCreative::FromJson(const Hashtable& table) {
    CrossPromotionVideoAdCreative creative;
    ReadCreative(table, creative);
    // The one field a video has beyond the common ones; 0 when the key is missing.
    creative.Duration = ReadInt(table, "duration");
    return creative;
}

HashtablePtr CrossPromotionVideoAdCreative::ToJson() const {
    auto table = WriteCreative(*this);
    table->set("duration", Duration);
    return table;
}

CrossPromotionAdMetaData CrossPromotionAdMetaData::FromJson(const Hashtable& table) {
    CrossPromotionAdMetaData ad;
    ad.RequestId = ReadText(table, "requestId");
    ad.CampaignId = ReadText(table, "campaignId");
    // When there is no such table the asset stays empty, and the analytics data factory then
    // leaves the image fields out.
    if (auto image = table.getHashtable("assetImage")) ad.AssetImage = CrossPromotionImageAssetMetaData::FromJson(*image);
    if (auto video = table.getHashtable("assetVideo")) ad.AssetVideo = CrossPromotionVideoAssetMetaData::FromJson(*video);
    ad.ButtonImageUrl = ReadText(table, "buttonImageUrl");
    ad.PackageName = ReadText(table, "packageName");
    ad.SchemeUrl = ReadText(table, "schemeUrl");
    // From here on some keys differ from the member names, such as "adjustToken" for
    // AdjustTrackerToken and "adjustCreativeName" for TrackerCreativeName. ToJson has to repeat
    // the same keys, or the value is lost on the next read.
    ad.AdjustTrackerToken = ReadText(table, "adjustToken");
    ad.SingularTrackerToken = ReadText(table, "singularToken");
    ad.ITunesConnectId = ReadText(table, "iTunesConnectId");
    ad.TrackerCreativeName = ReadText(table, "adjustCreativeName");
    return ad;
}

HashtablePtr CrossPromotionAdMetaData::ToJson() const {
    auto table = Hashtable::Make();
    WriteText(*table, "requestId", RequestId);
    WriteText(*table, "campaignId", CampaignId);
    if (AssetImage) table->set("assetImage", AssetImage->ToJson());
    if (AssetVideo) table->set("assetVideo", AssetVideo->ToJson());
    WriteText(*table, "buttonImageUrl", ButtonImageUrl);
    WriteText(*table, "packageName", PackageName);
    WriteText(*table, "schemeUrl", SchemeUrl);
    WriteText(*table, "adjustToken", AdjustTrackerToken);
    WriteText(*table, "singularToken", SingularTrackerToken);
    WriteText(*table, "iTunesConnectId", ITunesConnectId);
    WriteText(*table, "adjustCreativeName", TrackerCreativeName);
    return table;
}

// The names are compared exactly, including case. A known partner without a token gives an empty
// result, while an unknown name throws, so callers can tell the two apart.
OptionalText CrossPromotionAdMetaData::GetMobileMeasurementPartnerTrackerToken(const std::string& mobileMeasurementPartnerName) const {
    if (mobileMeasurementPartnerName == ADJUST) return AdjustTrackerToken;
    if (mobileMeasurementPartnerName == SINGULAR) return SingularTrackerToken;
    throw MobileMeasurementPartnerNotFoundException(mobileMeasurementPartnerName);
}

// Compares the same eleven fields that FromJson reads and ToJson writes; a new field belongs in
// all three. Two empty optionals count as equal.
bool operator==(const CrossPromotionAdMetaData& a, const CrossPromotionAdMetaData& b) {
    return a.RequestId == b.RequestId && a.CampaignId == b.CampaignId && a.AssetImage == b.AssetImage && a.AssetVideo == b.AssetVideo &&
           a.ButtonImageUrl == b.ButtonImageUrl && a.PackageName == b.PackageName && a.SchemeUrl == b.SchemeUrl &&
           a.AdjustTrackerToken == b.AdjustTrackerToken && a.SingularTrackerToken == b.SingularTrackerToken &&
           a.ITunesConnectId == b.ITunesConnectId && a.TrackerCreativeName == b.TrackerCreativeName;
}

CrossPromotionGeneralData CrossPromotionGeneralData::FromJson(const Hashtable& table) {
    CrossPromotionGeneralData data;
    if (auto configuration = table.getHashtable("clientConfiguration")) {
        // Once the configuration table is there, each missing number becomes 0: a table with only
        // "maxAdAge" sets both session limits to 0. Only when the whole table is missing do the
        // defaults stay.
        data.CrossPromotionClientConfiguration.MaxAdAge = ReadInt(*configuration, "maxAdAge");
        data.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession = ReadInt(*configuration, "maxInterstitialAdsPerSession");
        data.CrossPromotionClientConfiguration.MaxRewardedAdsPerSession = ReadInt(*configuration, "maxRewardedAdsPerSession");
    }
    if (auto apps = table.getArrayList("availableApps")) {
        for (const JsonValue& entry : *apps) {
            auto app = entry.tryHashtable();
            // An entry that is not a table is skipped and the rest keep their order. A table with
            // neither key still adds an app with both texts empty.
            if (!app) continue;
            CrossPromotionAvailableApp available;
            available.PackageName = ReadText(*app, "packageName");
            available.SchemeUrl = ReadText(*app, "schemeUrl");
            data.AvailableApps.push_back(std::move(available));
        }
    }
    if (auto hub = table.getArrayList("hub")) {
        for (const JsonValue& entry : *hub) {
            // A game is kept as a table instead of being read into fields. The shallow copy has
            // its own top-level entries, while nested tables and lists are still shared with the
            // parsed document.
            if (auto game = entry.tryHashtable()) data.HubGames.push_back(HubGameData{game->ShallowCopy()});
        }
    }
    return data;
}

HashtablePtr CrossPromotionGeneralData::ToJson() const {
    const auto& configuration = CrossPromotionClientConfiguration;
    auto apps = JSON::ArrayList::Make();
    for (const auto& app : AvailableApps) {
        auto entry = Hashtable::Make();
        WriteText(*entry, "packageName", app.PackageName);
        WriteText(*entry, "schemeUrl", app.SchemeUrl);
        apps->push_back(entry);
    }
    auto hub = JSON::ArrayList::Make();
    // Games go back as the tables they hold, so keys this code does not know about are written out
    // again.
    for (const auto& game : HubGames) hub->push_back(game.Table);
    // The three top-level keys are always written; without apps or games their lists are just
    // empty.
    return Hashtable::Make({{"clientConfiguration", Hashtable::Make({{"maxAdAge", configuration.MaxAdAge},
                                                                      {"maxInterstitialAdsPerSession", configuration.MaxInterstitialAdsPerSession},
                                                                      {"maxRewardedAdsPerSession", configuration.MaxRewardedAdsPerSession}})},
                            {"availableApps", apps},
                            {"hub", hub}});
}

CrossPromotionAdRetrieverData CrossPromotionAdRetrieverData::FromJson(const Hashtable& table) {
    CrossPromotionAdRetrieverData data;
    // Without an ad table the pointer stays null, which ToJson accepts.
    if (auto ad = table.getHashtable("AdMetaData")) data.AdMetaData = std::make_shared<CrossPromotionAdMetaData>(CrossPromotionAdMetaData::FromJson(*ad));
    if (auto date = detail::ReadDate(table.get("RequestTimestamp"))) data.RequestTimestamp = *date;
    return data;
}

HashtablePtr CrossPromotionAdRetrieverData::ToJson() const {
    auto table = Hashtable::Make();
    // The key is written even without an ad, with a default JsonValue in its place. Both branches
    // are spelled out as JsonValue because the conditional operator needs a common type.
    table->set("AdMetaData", AdMetaData ? JSON::JsonValue(AdMetaData->ToJson()) : JSON::JsonValue());
    table->set("RequestTimestamp", detail::WriteDate(RequestTimestamp));
    return table;
}

namespace detail {

// ReadDate must be able to parse this text, so a change of format here also affects data that is
// already stored.
std::string WriteDate(const runtime::util::DateTime& date) { return date.ToString(); }

// Gives an empty result for a value that is not a string and for text that does not parse; the
// callers then keep their default or drop the entry.
std::optional<runtime::util::DateTime> ReadDate(const JSON::JsonValue& value) {
    const std::string* text = value.tryString();
    if (!text) return std::nullopt;
    auto date = runtime::util::DateTime::TryParse(*text);
    if (!date) return std::nullopt;
    // SpecifyKind only marks the time and does not shift it: a parsed 10:00 stays 10:00 and counts
    // as UTC. Times passed to WriteDate should therefore be in UTC already.
    return runtime::util::DateTime::SpecifyKind(*date, runtime::util::DateTimeKind::Utc);
}

template <class T>
std::string OwnJsonCodec<T>::Encode(const T& data) {
    return JSON::MiniJSON::jsonEncode(data.ToJson());
}

// Strictly parsed text whose top level is a list, such as [1,2], gives an empty result. An empty
// table {} does succeed and yields an object with its defaults, because FromJson does not report
// missing fields.
template <class T>
std::optional<T> OwnJsonCodec<T>::Decode(const std::string& text) {
    auto decoded = JSON::MiniJSON::jsonDecodeStrict(text);
    if (!decoded) return std::nullopt;
    auto table = decoded->tryHashtable();
    if (!table) return std::nullopt;
    return T::FromJson(*table);
}

// The template bodies are in this .cpp, so other source files can link only against the types
// instantiated here. A new type for the codec needs its own line, plus a ToJson and a static
// FromJson.
template struct OwnJsonCodec<CrossPromotionAdRetrieverData>;
template struct OwnJsonCodec<CrossPromotionGeneralData>;
template struct OwnJsonCodec<RequestState::RequestState>;
template struct OwnJsonCodec<General::LimitedUrlCaching::Data::LimitedUrlCacherData>;

}  // namespace detail

}  // namespace VantrelModules::CrossPromotion::Cloud::Data

namespace VantrelModules::CrossPromotion::Cloud::RequestState {

// A missing or unreadable timestamp leaves the default one in place.
RequestState RequestState::FromJson(const JSON::Hashtable& table) {
    RequestState state;
    if (auto date = Data::detail::ReadDate(table.get("Timestamp"))) state.Timestamp = *date;
    return state;
}

JSON::HashtablePtr RequestState::ToJson() const { return JSON::Hashtable::Make({{"Timestamp", Data::detail::WriteDate(Timestamp)}}); }

}  // namespace VantrelModules::CrossPromotion::Cloud::RequestState

namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching::Data {

// Keeps at most one entry per URL by searching the list from the front. A known URL gets the new
// time but keeps its position: after setting A, B and A again the order is still A, B.
void LimitedUrlCacherData::Set(const std::string& url, runtime::util::DateTime time) {
    for (auto& [known, stamp] : CacheTimeStamps) {
        if (known == url) {
            stamp = time;
            return;
        }
    }
    CacheTimeStamps.emplace_back(url, time);
}

// Returns right after erase, which invalidates the iterator. Stopping at the first match is enough
// because Set does not add a URL twice. The result tells whether the URL was there.
bool LimitedUrlCacherData::Remove(const std::string& url) {
    for (auto it = CacheTimeStamps.begin(); it != CacheTimeStamps.end(); ++it) {
        if (it->first == url) {
            CacheTimeStamps.erase(it);
            return true;
        }
    }
    return false;
}

LimitedUrlCacherData LimitedUrlCacherData::FromJson(const JSON::Hashtable& table) {
    LimitedUrlCacherData data;
    if (auto stamps = table.getHashtable("CacheTimeStamps")) {
        for (const auto& [url, value] : *stamps) {
            // An entry whose date cannot be read is dropped and the others are kept. It appends
            // without searching as Set does, since a table holds each key once.
            if (auto date = Cloud::Data::detail::ReadDate(value)) data.CacheTimeStamps.emplace_back(url, *date);
        }
    }
    return data;
}

// The URLs themselves become the keys of the inner table, which is written even when there are no
// entries.
JSON::HashtablePtr LimitedUrlCacherData::ToJson() const {
    auto stamps = JSON::Hashtable::Make();
    for (const auto& [url, stamp] : CacheTimeStamps) stamps->set(url, Cloud::Data::detail::WriteDate(stamp));
    return JSON::Hashtable::Make({{"CacheTimeStamps", stamps}});
}

}  // namespace VantrelModules::CrossPromotion::General::LimitedUrlCaching::Data
