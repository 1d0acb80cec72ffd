// The ad server's records read from its JSON, written back and kept in signed stored preferences.
#include <gtest/gtest.h>

#include "runtime/json/MiniJSON.h"
#include "services/ads/crosspromotion/CrossPromotionData.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"

using namespace crosspromotion_test;

namespace {

namespace JSON = VantrelModules::JSON;
using Limited = VantrelModules::CrossPromotion::General::LimitedUrlCaching::Data::LimitedUrlCacherData;
using RequestState = VantrelModules::CrossPromotion::Cloud::RequestState::RequestState;

// Takes the text of a JSON object, since the parsed table is dereferenced without a check.
Data::CrossPromotionAdMetaData Ad(const std::string& json) {
    return Data::CrossPromotionAdMetaData::FromJson(*JSON::MiniJsonExtensions::hashtableFromJson(json));
}

// Besides the ad's own fields this holds reply fields such as returnCode and two spellings of the
// Facebook key, which the tests expect not to come through. The landscape image has no resolution
// and the video no landscape version, so the defaults are exercised too.
const char* kFullAd = R"({"returnCode":0,"errorInfo":"ignored","requestId":"r1","campaignId":"c1",
  "assetImage":{"portrait":{"id":"ip","url":"https://h/p.png","name":"p.png","resolution":{"width":1080,"height":1920}},
                "landscape":{"id":"il","url":"https://h/l.png","name":"l.png"}},
  "assetVideo":{"portrait":{"id":"vp","url":"https://h/v.mp4","name":"v.mp4","resolution":{"width":720,"height":1280},"duration":15}},
  "buttonImageUrl":"https://h/b.png","packageName":"com.example.game","schemeUrl":"game://","adjustToken":"adj-1",
  "singularToken":"app/link","iTunesConnectId":"123","adjustCreativeName":"creative","facebookAppId":"fb","FacebookAppId":"fb2"})";

TEST(CrossPromotionData, AnAdReadsEveryKeyAndLeavesTheFacebookIdEmpty) {
    const auto ad = Ad(kFullAd);
    EXPECT_EQ(ad.RequestId, "r1");
    EXPECT_EQ(ad.CampaignId, "c1");
    // An assertion that stops the test, because the lines below dereference these pointers.
    ASSERT_TRUE(ad.AssetImage && ad.AssetImage->GetPortrait() && ad.AssetImage->GetLandscape());
    EXPECT_EQ(ad.AssetImage->GetPortrait()->AssetResolution, (Data::Resolution{1080, 1920}));
    EXPECT_EQ(ad.AssetImage->GetLandscape()->AssetResolution, (Data::Resolution{0, 0})) << "no resolution reads as 0 by 0";
    ASSERT_TRUE(ad.AssetVideo && ad.AssetVideo->Portrait);
    EXPECT_EQ(ad.AssetVideo->Portrait->Duration, 15);
    // A missing orientation stays null here; the record does not offer the portrait video in its
    // place.
    EXPECT_EQ(ad.AssetVideo->GetLandscape(), nullptr);
    EXPECT_EQ(ad.ButtonImageUrl, "https://h/b.png");
    // The partner's name selects the field: "singular" reads singularToken and "adjust" reads
    // adjustToken.
    EXPECT_EQ(ad.GetMobileMeasurementPartnerTrackerToken("singular"), "app/link");
    EXPECT_EQ(ad.GetMobileMeasurementPartnerTrackerToken("adjust"), "adj-1");
    // Expected empty even though the JSON gives "fb" and "fb2" under the two spellings.
    EXPECT_EQ(ad.GetFacebookAppId(), "");
    EXPECT_EQ(ad.TrackerCreativeName, "creative");
}

TEST(CrossPromotionData, AnAdWithoutVideoHasNoneAndAnUnknownPartnerThrowsWithItsName) {
    // A string where an object belongs reads as no video, just as the missing assetImage key below
    // reads as no image; neither is an error.
    const auto ad = Ad(R"({"requestId":"r","assetImage":{"portrait":{"id":"p"}},"assetVideo":"not an object"})");
    EXPECT_FALSE(ad.AssetVideo.has_value());
    EXPECT_FALSE(Ad(R"({"requestId":"r"})").AssetImage.has_value());
    // Caught by hand so that the message can be checked as well as the exception's type.
    try {
        (void)ad.GetMobileMeasurementPartnerTrackerToken("appsflyer");
        // Reached only if the call returns normally.
        FAIL() << "no exception";
    } catch (const Data::MobileMeasurementPartnerNotFoundException& error) {
        EXPECT_STREQ(error.what(),
                     "MobileMeasurementPartner named: appsflyer was not found. This could be because we do not support it or it's not "
                     "configured yet.");
    }
}

TEST(CrossPromotionData, GeneralDataWithoutConfigurationIsZerosAndEmptyLists) {
    // A reply holding nothing but its return code must still give a usable record.
    const auto empty = Data::CrossPromotionGeneralData::FromJson(*JSON::MiniJsonExtensions::hashtableFromJson(R"({"returnCode":0})"));
    EXPECT_EQ(empty.CrossPromotionClientConfiguration.MaxAdAge, 0);
    EXPECT_EQ(empty.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession, 0);
    EXPECT_EQ(empty.CrossPromotionClientConfiguration.MaxRewardedAdsPerSession, 0);
    EXPECT_TRUE(empty.AvailableApps.empty());
    EXPECT_TRUE(empty.HubGames.empty());

    const auto full = Data::CrossPromotionGeneralData::FromJson(*JSON::MiniJsonExtensions::hashtableFromJson(
        R"({"clientConfiguration":{"maxAdAge":3600,"maxInterstitialAdsPerSession":2,"maxRewardedAdsPerSession":3},
            "availableApps":[{"packageName":"com.a","schemeUrl":"a://"},7],"hub":[{"packageName":"com.h","singularTrackerToken":"t"}]})"));
    EXPECT_EQ(full.CrossPromotionClientConfiguration.MaxAdAge, 3600);
    EXPECT_EQ(full.CrossPromotionClientConfiguration.MaxRewardedAdsPerSession, 3);
    ASSERT_EQ(full.AvailableApps.size(), 1u) << "an entry that is no object is skipped";
    EXPECT_EQ(full.AvailableApps[0].PackageName, "com.a");
    ASSERT_EQ(full.HubGames.size(), 1u);
    // This token is read from the entry's own table by its JSON key, so the raw table has to stay
    // with the record.
    EXPECT_EQ(full.HubGames[0].Table->getString("singularTrackerToken"), "t");
}

// Gives the tests below an emptied store with a game secret set, before and after each one.
class CrossPromotionRecords : public SignedStoreTest {};

TEST_F(CrossPromotionRecords, AStoredAdRoundTripsEveryKeyItWrites) {
    auto store = SignedRecord<Data::CrossPromotionAdRetrieverData>("InterstitialMetaDataStorage");
    Data::CrossPromotionAdRetrieverData data;
    data.AdMetaData = std::make_shared<Data::CrossPromotionAdMetaData>(Ad(kFullAd));
    data.RequestTimestamp = Utc(2026, 5, 4, 13, 14, 15);
    store->Save(data);

    // Loads through a second object on the same key, so the data has to come from the stored text
    // and not from anything the first object remembers.
    const auto loaded = SignedRecord<Data::CrossPromotionAdRetrieverData>("InterstitialMetaDataStorage")->Load();
    ASSERT_TRUE(loaded.AdMetaData);
    // Both sides are dereferenced to compare the ads' contents; the shared pointers themselves
    // differ after loading.
    EXPECT_TRUE(*loaded.AdMetaData == *data.AdMetaData);
    EXPECT_EQ(loaded.RequestTimestamp, data.RequestTimestamp);
    // The kind has its own check: the time must come back marked as UTC, not merely with the same
    // digits.
    EXPECT_EQ(loaded.RequestTimestamp.Kind(), runtime::util::DateTimeKind::Utc);
    // The written keys are the server's, so the stored ad reads like a fresh one.
    const auto written = data.AdMetaData->ToJson();
    EXPECT_TRUE(Data::CrossPromotionAdMetaData::FromJson(*written) == *data.AdMetaData);
    // The source ad had both of these keys, so this shows that writing leaves them out rather than
    // copying the original table.
    EXPECT_FALSE(written->ContainsKey("facebookAppId"));
    EXPECT_FALSE(written->ContainsKey("returnCode"));
}

TEST_F(CrossPromotionRecords, RequestStateAndCacheTimesRoundTripAndATamperedRecordReadsAsDefault) {
    auto state = SignedRecord<RequestState>("InterstitialRequestStateDataStorage");
    // DateTime::MinValue stands for "never requested", so a first run needs no separate flag.
    EXPECT_EQ(state->Load().Timestamp, DateTime::MinValue) << "nothing stored";
    state->Save(RequestState{Utc(2026, 1, 2, 3, 4, 5)});
    EXPECT_EQ(state->Load().Timestamp, Utc(2026, 1, 2, 3, 4, 5));

    auto cache = SignedRecord<Limited>("TextureCacherStorage");
    Limited stamps;
    stamps.Set("https://h/b.png", Utc(2026, 1, 2));
    stamps.Set("https://h/a.png", Utc(2026, 1, 1));
    // Setting a known URL again replaces its time in place. The three calls leave two entries,
    // b.png still first but now with 3 January, so the list's order is not the order of the times.
    stamps.Set("https://h/b.png", Utc(2026, 1, 3));
    cache->Save(stamps);
    const auto loaded = cache->Load();
    ASSERT_EQ(loaded.CacheTimeStamps.size(), 2u);
    EXPECT_EQ(loaded.CacheTimeStamps[0], std::make_pair(std::string("https://h/b.png"), Utc(2026, 1, 3))) << "first recorded first";
    EXPECT_EQ(loaded.CacheTimeStamps[1].first, "https://h/a.png");

    // An edited entry fails its signature: read as empty, never an error.
    std::string raw = VantrelPrefStore::GetString("CrossPromotionTextureCacherStorage");
    // The preference name read above is the "CrossPromotion" prefix followed by the record's key.
    // This check stops the test before the edit if nothing of substance was stored.
    ASSERT_GT(raw.size(), 20u);
    // Turns the first "2026" into "3026", which keeps the length and changes a single digit. The
    // year must appear in the stored text as plain digits, or the index would lie outside the
    // string.
    raw[raw.find("2026")] = '3';
    VantrelPrefStore::SetString("CrossPromotionTextureCacherStorage", raw);
    // The object that loaded the good record a moment ago now reads empty, so Load goes back to
    // the store each time.
    EXPECT_TRUE(cache->Load().CacheTimeStamps.empty());
}

}  // namespace
