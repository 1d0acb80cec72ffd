// The "special-offer" feature over the real feature manager: metadata upgrades, merges (the local
// pending purchases survive), notification texts, the activation cycle and its events, withdrawal,
// the delivery of a bought offer's marker and the prices an offer shows.
#include <gtest/gtest.h>

#include "game/store/offers/feature/SpecialOffersHandler.h"
#include "services/liveops/features/persistence/FeatureStateMerge.h"
#include "tests/game/store/offers/OfferFakes.h"

namespace offers_test {
namespace {

// Runs the offers' handler inside the real feature manager and checks what comes out: parsed
// metadata, merged states, activated ids, logged events and scheduled notifications. Most tests
// hand instances to ScheduleOffers, call UpdateOffers to have them activated, and then read the
// offers or the type data. A delivery goes through GiveItems, where an offer's marker item adds
// its id to the pending purchases in the type data; consuming the purchase takes one entry out
// again. Server time drives the expiry, so tests move it by hand.
class FeatureTest : public OffersTest {
public:
    FeatureTest() { Build(); }
};

TEST_F(FeatureTest, VersionSixMetadataReadsWithTheButtonAddressAfterTheUpgrade) {
    auto v6 = JSON::MiniJSON::jsonDecode(
                  R"({"Overview":{"AnalyticsId":"old","TextureURL":"https://cdn/p.png","SideMapButtonTextureURL":"https://cdn/b.png"},)"
                  R"("Rewards":{"AutomaticRewardLayout":false,"OfferEntryRewardConfig":[{"Type":"Coin","Amount":5}]}})")
                  .asHashtable();
    JSON::HashtablePtr table = v6;
    // Upgrades go one version at a time, each step working on the table the last one returned; a
    // call that skips a version throws, as checked below.
    for (int from = 6; from < handler->MetaDataVersion(); ++from) table = handler->UpgradeMetaData(table, from, from + 1);
    auto feature = Scheduled("old");
    // Replaces the metadata Scheduled wrote, so that the parser reads the upgraded table.
    feature->MetaData = table;
    const auto meta = manager->GetFeatureInstanceMetaData<SO::SpecialOfferMetaData>(feature);
    ASSERT_NE(meta, nullptr);
    // The upgrade carries the value of SideMapButtonTextureURL over to the key the current
    // metadata reads.
    EXPECT_EQ(meta->Overview.ButtonTextureURL, "https://cdn/b.png");
    EXPECT_EQ(meta->Overview.TextureURL, "https://cdn/p.png");
    EXPECT_EQ(meta->Overview.AnalyticsId, "old");
    EXPECT_FALSE(meta->Rewards.AutomaticRewardLayout);
    EXPECT_EQ(meta->Rewards.Reward, (std::vector<SOC::ItemAmount>{{"Coin", 5}}));
    EXPECT_TRUE(table->getHashtable("Overview")->ContainsKey("SideMapButtonTextureURL")) << "the old keys stay";

    EXPECT_EQ(handler->UpgradeMetaData(v6, 3, 4), nullptr) << "version 3 cannot be upgraded";
    // Compares pointers: the step from 0 to 1 hands back the very table it was given.
    EXPECT_EQ(handler->UpgradeMetaData(v6, 0, 1), v6);
    // Two kinds of step throw instead of returning null: one past the handler's current version,
    // and one that spans two versions.
    EXPECT_THROW(handler->UpgradeMetaData(v6, 8, 9), std::logic_error);
    EXPECT_THROW(handler->UpgradeMetaData(v6, 2, 4), std::logic_error);
}

TEST_F(FeatureTest, TheTypeMergeKeepsTheLaterGctAndTheLocalPendingPurchases) {
    SOC::SpecialOfferCustomData local, cloud;
    local.GlobalCooldownTimestamp = 500;
    // The id stands twice because each entry is one delivery; a merge that removed duplicates
    // would lose a purchase still to be acknowledged.
    local.PendingPurchases = {"bought-1", "bought-1"};
    cloud.GlobalCooldownTimestamp = 900;
    cloud.PendingPurchases = {"elsewhere"};
    SOC::SpecialOfferCustomData merged;  // fresh, as the feature manager passes it
    handler->MergeFeatureTypeState(merged, &local, &cloud);
    EXPECT_EQ(merged.GlobalCooldownTimestamp, 900);
    // The two fields follow different rules: the stamp is the later of 500 and 900, whichever side
    // holds it, while the pending list is the local one alone, so "elsewhere" is dropped.
    EXPECT_EQ(merged.PendingPurchases, (std::vector<std::string>{"bought-1", "bought-1"}))
        << "a delivered offer the screen has not acknowledged stays pending";

    SOC::SpecialOfferCustomData fromCloudOnly;
    // With no local state the cloud's stamp is taken, but its pending purchases still are not.
    handler->MergeFeatureTypeState(fromCloudOnly, nullptr, &cloud);
    EXPECT_EQ(fromCloudOnly.GlobalCooldownTimestamp, 900);
    EXPECT_TRUE(fromCloudOnly.PendingPurchases.empty());

    SOC::SpecialOfferInstanceCustomData instanceLocal, instanceCloud, instanceMerged;
    instanceLocal.DidShowTimeStamp = 70;
    instanceCloud.DidShowTimeStamp = 40;
    handler->MergeFeatureInstanceStates(instanceMerged, &instanceLocal, &instanceCloud);
    // Here the local side has the later stamp, 70 against 40, so the maximum wins and not a fixed
    // side.
    EXPECT_EQ(instanceMerged.DidShowTimeStamp, 70);
}

// The cloud copy was saved before the delivery: its later "gct" wins, and the bought offer stays
// pending, so it is not offered for sale again.
TEST_F(FeatureTest, ACloudCopyMergedOverAPendingPurchaseKeepsIt) {
    ScheduleOffers({Scheduled("bought")});
    UpdateOffers();
    TypeData()->GlobalCooldownTimestamp = 100;
    const auto descriptor = FM::FeatureManagerPersistableState::Descriptor();
    // Encoding and decoding gives a separate copy of the state, taken before the delivery; later
    // changes to the live state do not reach it.
    const auto cloud = std::dynamic_pointer_cast<FM::FeatureManagerPersistableState>(descriptor.decode(descriptor.encode(*State())));
    ASSERT_NE(cloud, nullptr);
    std::dynamic_pointer_cast<SOC::SpecialOfferCustomData>(cloud->FeatureTypeDatas.at("special-offer")->GetFeatureTypeCustomData())
        ->GlobalCooldownTimestamp = 900;
    // The rewards include the offer's marker, so this makes "bought" pending in the live state
    // only.
    gameItems->GiveItems(OfferOf("bought")->GetRewardsAsGameItems(), {});

    FM::FeatureStateMerge merge(managerAnalytics, std::make_shared<FM::FeatureManagerMergeContext>(manager));
    // The result is written into the first argument, the live state, which is why TypeData() shows
    // it afterwards.
    merge.Merge(*State(), *cloud);
    EXPECT_EQ(TypeData()->GlobalCooldownTimestamp, 900);
    EXPECT_EQ(TypeData()->PendingPurchases, std::vector<std::string>{"bought"});
    EXPECT_TRUE(OfferOf("bought")->PendingPurchaseExists());
}

TEST_F(FeatureTest, AnOfferIsOfferedOnlyOnceItsArtworkIsCached) {
    OfferMeta pictured;
    // The text starts with a comma because it continues the fields of the Overview object.
    pictured.extraOverview = R"(,"textureURL":"https://cdn.example/p.png","buttonTextureURL":"https://cdn.example/b.png")";
    const auto feature = Scheduled("pictured", pictured);
    EXPECT_EQ(handler->GetUrlsToCache(feature), (std::vector<std::string>{"https://cdn.example/p.png", "https://cdn.example/b.png"}));
    EXPECT_TRUE(handler->GetUrlsToCache(Scheduled("plain")).empty()) << "no artwork named, none to wait for";

    ScheduleOffers({feature});
    UpdateOffers();
    // The offer is scheduled and within its time, yet with its two files absent from the cache it
    // is neither available nor activated.
    EXPECT_TRUE(system->availableSpecialOffers->GetAllOffers().empty());
    EXPECT_TRUE(ActivatedIds().empty());

    const auto cacher = cacherFactory->Cacher("special-offer");
    // Marks both pictures as cached by entering their cache paths in the fake cacher; nothing is
    // downloaded.
    for (const auto& url : handler->GetUrlsToCache(feature)) cacher->files.insert(cacher->GetCachePath(url));
    manager->ApplicationWillEnterForeground();
    UpdateOffers();
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"pictured"});
}

// The offers over a loader that answers one fixed texture.
class ArtworkTest : public OffersTest {
public:
    ArtworkTest() {
        // Must come before Build, which hands the loader to the module. The member is already set
        // although it is declared further down, since member initializers run before the
        // constructor's body.
        textureLoader = loader;
        Build();
    }
    std::shared_ptr<FixedTextureLoader> loader = std::make_shared<FixedTextureLoader>();
};

TEST_F(ArtworkTest, ThePopupAndTheButtonAskForTheirOwnArtwork) {
    OfferMeta pictured;
    pictured.extraOverview = R"(,"textureURL":"https://cdn.example/p.png","buttonTextureURL":"https://cdn.example/b.png")";
    const auto feature = Scheduled("pictured", pictured);
    const auto cacher = cacherFactory->Cacher("special-offer");
    // The files are in the cache before the offer is scheduled, so it can be found at once without
    // a return to the foreground.
    for (const auto& url : handler->GetUrlsToCache(feature)) cacher->files.insert(cacher->GetCachePath(url));
    ScheduleOffers({feature});
    const auto offer = OfferOf("pictured");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->LoadTexture(), loader->texture);
    EXPECT_EQ(offer->LoadButtonTexture(), loader->texture);
    // Both loads answer the same texture, so only the recorded addresses, in order of the calls,
    // tell the popup's picture from the button's.
    EXPECT_EQ(loader->asked, (std::vector<std::string>{"https://cdn.example/p.png", "https://cdn.example/b.png"}));
}

TEST_F(FeatureTest, TheNotificationTextCountsHoursOrElseMinutes) {
    ScheduleOffers({Scheduled("a")});
    // Activated directly through the manager, since the text is made from the activated instance
    // this call returns.
    const auto instance = manager->ActivateFeature(*handler, manager->GetFeature(*handler, "a"));
    ASSERT_NE(instance, nullptr);
    struct Case {
        const char* what;
        int seconds;
        const char* expected;
    };
    // The text uses the parts of the time span, not its totals. 2 h 30 min has the hours part 2
    // and drops the minutes; 87600 seconds split into 1 day, 0 hours and 20 minutes, so the day is
    // passed over and the minutes are shown.
    const Case cases[] = {
        {"2 h 30 min", 2 * 3600 + 30 * 60, "The Spring Sale will expire in 2 hours!"},
        {"45 min", 45 * 60, "The Spring Sale will expire in 45 minutes!"},
        {"1 day 20 min: the hours part is 0", 24 * 3600 + 20 * 60, "The Spring Sale will expire in 20 minutes!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handler->GetNotificationText(runtime::util::TimeSpan::FromSeconds(c.seconds), instance), c.expected) << c.what;
}

TEST_F(FeatureTest, OneUpdateActivatesEveryOfferHighestPriorityFirstAndLogsThemAsTheCallsReturn) {
    // One notification for each offer, 3600 seconds before its end; that lead time is what the
    // text below reads as 1 hour.
    section->section->FeatureNotificationSettings = FM::FeatureNotificationSettings{true, {3600}};
    OfferMeta low, high;
    low.priority = 1;
    low.analyticsId = "low";
    high.priority = 9;
    high.analyticsId = "high";
    // Scheduled with the low priority first, so the order of activation can only come from the
    // priorities.
    ScheduleOffers({Scheduled("low", low), Scheduled("high", high)});
    UpdateOffers();
    EXPECT_EQ(ActivatedIds(), (std::vector<std::string>{"high", "low"}));
    const auto activated = Events("specialOfferActivated");
    ASSERT_EQ(activated.size(), 2u);
    // The events come in the reverse order of the activations: "high" is activated first, but the
    // activation of "low" returns, and is logged, before it.
    EXPECT_EQ(activated[0]->Param("AnalyticsId"), "low");
    EXPECT_EQ(activated[1]->Param("AnalyticsId"), "high");
    EXPECT_EQ(activated[1]->Param("FeatureInstanceId"), "high");
    EXPECT_EQ(activated[1]->Param("SpecialOfferType"), "special-offer");
    EXPECT_EQ(activated[1]->Param("Location"), "MapIdle");
    ASSERT_EQ(scheduler->scheduled.size(), 2u) << "each activated offer's expiry notification";
    EXPECT_EQ(scheduler->scheduled[0].Body, "The Spring Sale will expire in 1 hours!");

    UpdateOffers();
    EXPECT_EQ(Events("specialOfferActivated").size(), 2u) << "an activated offer is left alone";
}

TEST_F(FeatureTest, AnExpiredOfferIsDeactivatedWithItsEvent) {
    // The third argument is the end in server time: "short" ends at 2000, and the 2500 set below
    // is past it.
    ScheduleOffers({Scheduled("short", {}, 2000), Scheduled("long")});
    UpdateOffers();
    ASSERT_EQ(ActivatedIds().size(), 2u);
    manager->ServerTimeUpdated(2500);
    UpdateOffers();
    EXPECT_EQ(ActivatedIds(), std::vector<std::string>{"long"});
    const auto ended = Events("specialOfferDeactivated");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]->Param("FeatureInstanceId"), "short");
    EXPECT_EQ(ended[0]->Param("DeactivationReason"), "Expiration");
    // The parameter is present but empty, unlike in the activation event, which names the offer's
    // id and location.
    EXPECT_EQ(ended[0]->Param("AnalyticsId"), "");
    EXPECT_EQ(ended[0]->Param("Location"), "");
}

TEST_F(FeatureTest, AnOfferWithdrawnFromTheScheduleIsDeactivatedAtTheNextSyncPoint) {
    const auto feature = Scheduled("gone");
    ScheduleOffers({feature});
    UpdateOffers();
    ASSERT_EQ(ActivatedIds(), std::vector<std::string>{"gone"});
    auto data = std::make_shared<FM::SynchronizationData>();
    // The server's answer: "gone" was reported as running, yet it appears in none of the lists,
    // which are all set and all empty.
    data->reportedRunningFeatureInstances = {"gone"};
    data->cloudAvailableFeatures = FM::SynchronizationData::FeatureList{};
    data->cloudUnavailableFeatures = data->cloudUpcomingFeatures = data->cloudUnsupportedFeatures = FM::SynchronizationData::FeatureList{};
    manager->OnReceiveFeaturesFromServer(data);
    // The answer alone does not end the offer here; the result is read after the fade to black and
    // the safe sync point, in that order.
    manager->FadedToBlack();
    syncPoints.safe.Invoke();
    EXPECT_TRUE(ActivatedIds().empty());
    ASSERT_EQ(Events("specialOfferDeactivated").size(), 1u);
}

TEST_F(FeatureTest, EachDeliveredMarkerAppendsItsInstanceToThePendingPurchases) {
    ScheduleOffers({Scheduled("a")});
    UpdateOffers();
    const auto offer = OfferOf("a");
    const auto items = offer->GetRewardsAsGameItems();
    // The last item is the marker: the feature type as its type, the instance id as its name and
    // an amount of 0. Its delivery is what records the purchase.
    EXPECT_EQ(items, (std::vector<GI::GameItem>{{"Inventory", "Coin", 500}, {"Inventory", "BoosterShield", 2}, {"special-offer", "a", 0}}));
    gameItems->GiveItems(items, {});
    gameItems->GiveItems(items, {});
    EXPECT_EQ(TypeData()->PendingPurchases, (std::vector<std::string>{"a", "a"}));
    EXPECT_TRUE(offer->PendingPurchaseExists());
    // Takes out a single entry, so two deliveries need two acknowledgements.
    offer->ConsumePendingPurchase();
    EXPECT_EQ(TypeData()->PendingPurchases, std::vector<std::string>{"a"}) << "one delivery acknowledged";
    EXPECT_EQ(gameItems->handlers.size(), 1u) << "only the offers' own delivery hook";
}

TEST_F(FeatureTest, AnOfferShowsItsPricesForItsWayOfPayment) {
    struct Case {
        const char* what;
        OfferMeta meta;
        const char* now;
        const char* before;
        const char* iapNow;
        int coinsNow;
    };
    auto meta = [](const char* type, const char* iapNow, const char* coinNow, const char* oldPrice) {
        OfferMeta s;
        s.type = type;
        s.iapNow = iapNow;
        s.coinNow = coinNow;
        // A JSON fragment with the old price fields; it may be empty, and then the offer shows no
        // old price.
        s.extraOldPrice = oldPrice;
        return s;
    };
    // An old price named as a product wins over one in coins: with "900" and "offer_before" both
    // set, the shown price is $4.99. The price in coins is 0 for anything not sold for coins.
    const Case cases[] = {
        {"IAP with an old product", meta("IAP", "offer_small", "", R"("IapPriceBefore":"offer_before")"), "$1.99", "$4.99",
         "com.bubbles.offer_small", 0},
        {"coins with an old price as a product", meta("Coins", "", "300", R"("CoinPriceBefore":"900","CoinPriceBeforeAsIAP":"offer_before")"),
         "300", "$4.99", "", 300},
        {"coins with an old price in coins", meta("Coins", "", "300", R"("CoinPriceBefore":"900")"), "300", "900", "", 300},
        {"free", meta("Free", "", "", ""), "", "", "", 0},
    };
    for (const Case& c : cases) {
        // The same id is scheduled again in each pass with other metadata, so the offer has to be
        // fetched anew.
        ScheduleOffers({Scheduled("offer", c.meta)});
        const auto offer = OfferOf("offer");
        EXPECT_EQ(offer->GetPriceNow(), c.now) << c.what;
        EXPECT_EQ(offer->GetPriceBefore(), c.before) << c.what;
        EXPECT_EQ(offer->GetIAPIdentifierNow(), c.iapNow) << c.what;
        EXPECT_EQ(offer->GetCoinPriceNow(), c.coinsNow) << c.what;
    }
    // The marker is left out of this list, though it is part of the game items.
    EXPECT_EQ(OfferOf("offer")->GetCommaSeparatedRewardList(), "500xCoin,2xBoosterShield");
}

TEST_F(FeatureTest, TheTimeLeftReadsEndedOnceTheOfferIsOver) {
    // The clock stands at 1000, so the end lies 10805 seconds ahead, which is 3 hours and 5
    // seconds.
    ScheduleOffers({Scheduled("a", {}, 1000 + 3 * 3600 + 5)});
    UpdateOffers();
    EXPECT_EQ(OfferOf("a")->GetTimeLeft(), "03:00:05");
    // Advances exactly to the end: with 0 seconds left the offer already counts as over.
    Advance(3 * 3600 + 5);
    EXPECT_EQ(OfferOf("a")->GetTimeLeft(), "Ended");
}

}  // namespace
}  // namespace offers_test
