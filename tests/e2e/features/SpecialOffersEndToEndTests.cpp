// A special offer end to end, headless against the loopback game web service: the feature manager
// composed as start-up composes it, the offers built over it as the boot builds them, an offer
// scheduled by the service, activated by the refresh, its expiry notification scheduled, its side
// button's model reporting it, and its stored state read back by the next run.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/boot/economy/OfferAdapters.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "peers/GameWebServicePeer.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/e2e/support/FeatureRunOverPeer.h"
#include "tests/game/store/offers/OfferFakes.h"

namespace {

using namespace offers_test;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace CS = VantrelModules::CloudSynchronization;

// Runs the special offers twice over one feature manager set-up, so that the second start can be
// compared with what the first left behind. The fixture holds the fakes that stand for store
// products, level progress, the offers' configuration and item delivery; Boot hands them, with the
// newly started feature manager, to the offers' builder. ScheduleOffer has to come before Boot,
// and the checks follow NewSession and ScreenChange. Shutdown drops the offers before the feature
// manager they hold, and Boot calls it first, so booting again is a restart.
class SpecialOffersEndToEndTest : public e2e_test::FeatureRunTest {
protected:
    SpecialOffersEndToEndTest() : FeatureRunTest("special-offers-e2e") {
        SO::RegisterStoreOffersTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix(kStorePrefix);
        products->Add("offer_small", "$1.99");
        section->self = section;
        section->section->GlobalCooldown = 3600;
        section->section->MinimumLevel = 1;
        // One lead time of 3600 seconds gives one notification per offer, and 3600 / 3600 is the
        // "1 hours" the test expects in its body.
        section->section->FeatureNotificationSettings = FM::FeatureNotificationSettings{true, {3600}};
    }
    // The prefix and the localization runtime are static, so they are put back for later tests,
    // and only after Shutdown has let go of the offers that were built while they were set.
    ~SpecialOffersEndToEndTest() override {
        Shutdown();
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix("");
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // One start of the app: store, request core, synchronizer, sync points, the feature manager,
    // then the special offers over it.
    void Boot() {
        Shutdown();
        // A new recorder for each start, so its list holds that run's notifications alone.
        scheduler = std::make_shared<FM::RecordingNotificationScheduler>();
        StartFeatureManager(scheduler);
        Fablewick::Economy::SpecialOffersServices services;
        services.products = products;
        services.featureManager = system->featureManager;
        services.configurationGetterFactory = section;
        services.analytics = analytics;
        services.supportedGameItemsRegistry = gameItems;
        services.mainLevels = mainLevels;
        services.lifeCycleEvents = lifeCycle;
        services.featureSyncPoints = syncPoints;
        offers = Fablewick::Economy::BuildSpecialOffers(services);
        // Raised last, once the offers that were given this life cycle exist.
        lifeCycle->BootWasCompleted();
    }
    void Shutdown() {
        offers.reset();
        // The next offers get a new item registry, so nothing the old ones left on it carries
        // over.
        gameItems = std::make_shared<RecordingGameItems>();
        StopFeatureManager();
    }
    void ScheduleOffer() {
        // The window runs from kNow - 1000 to kNow + 100000, so the offer is already running at
        // the first start and has well over the 3600 seconds of notification lead time left.
        OfferMeta meta;
        meta.analyticsId = "spring";
        peer->SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::Hashtable::Make(
                               {{"id", "offer-1"}, {"type", "special-offer"}, {"name", "spring"}, {"startAt", kNow - 1000},
                                {"endAt", kNow + 100000}, {"maxDuration", 0}, {"minDuration", 0},
                                {"meta", JSON::MiniJSON::jsonDecode(OfferJson(meta)).asHashtable()}, {"metaVersion", 8}})})}}));
    }
    // State shared by the whole offer type, not by one offer. It needs a finished Boot, since it
    // reads both system and offers; the cast gives null if the stored data is of another type.
    std::shared_ptr<SOC::SpecialOfferCustomData> TypeData() {
        return std::dynamic_pointer_cast<SOC::SpecialOfferCustomData>(
            system->featureManager->GetFeatureTypeCustomData(*offers->system->specialOffersHandler));
    }
    int ActivatedEvents() const {
        int count = 0;
        // Each comparison adds 1 or 0, so this is a total over the whole list, not a count since
        // the last call.
        for (const auto& record : analytics->events) count += record.EventName == "specialOfferActivated";
        return count;
    }

    std::shared_ptr<FM::RecordingNotificationScheduler> scheduler;
    std::shared_ptr<CatalogueProducts> products = std::make_shared<CatalogueProducts>();
    std::shared_ptr<FarthestLevel> mainLevels = std::make_shared<FarthestLevel>();
    std::shared_ptr<OffersSection> section = std::make_shared<OffersSection>();
    std::shared_ptr<RecordingGameItems> gameItems = std::make_shared<RecordingGameItems>();
    std::shared_ptr<Fablewick::Economy::SpecialOffersBuilt> offers;
};

TEST_F(SpecialOffersEndToEndTest, AScheduledOfferIsActivatedNotifiedShownOnItsButtonAndRememberedByTheNextRun) {
    ScheduleOffer();
    Boot();
    NewSession();
    ScreenChange();
    // Kept as plain numbers outside the block, so they can be compared after the first run's
    // objects are gone.
    std::int32_t gct = 0, shown = 0;
    {
        const auto activated = system->featureManager->GetActivatedFeatures(*offers->system->specialOffersHandler);
        ASSERT_EQ(activated.size(), 1u);
        EXPECT_EQ(activated[0]->Id(), "offer-1");
        EXPECT_EQ(ActivatedEvents(), 1);
        ASSERT_EQ(scheduler->scheduled.size(), 1u);
        EXPECT_EQ(scheduler->scheduled[0].Body, "The Spring Sale will expire in 1 hours!");

        const auto buttons = offers->sideButtonOffers->GetValidOffers();
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_TRUE(buttons[0]->IsActivated());
        EXPECT_NE(buttons[0]->GetTimeLeft(), "Ended");

        // A showing and a delivery leave state of both kinds.
        const auto offer = std::dynamic_pointer_cast<SO::SpecialOffer>(offers->system->availableSpecialOffers->GetValidOffers().at(0));
        // Reset starts the cooldown at the current time instead of clearing it: the timestamp is
        // expected above 0 and equal to the showing's.
        offers->system->globalCoolDown->Reset();
        offer->SetLastShowingTimeStamp();
        // Delivering the rewards through the registry given to the offers is what leaves "offer-1"
        // among the pending purchases read back below.
        gameItems->GiveItems(offer->GetRewardsAsGameItems(), {});
        gct = TypeData()->GlobalCooldownTimestamp;
        shown = offer->GetLastShowingTimeStamp();
        // With zeros on both sides, the comparisons after the restart would pass without anything
        // having been stored.
        ASSERT_GT(gct, 0);
        EXPECT_EQ(shown, gct);
    }  // the offers of this run hold its feature manager

    Boot();
    NewSession();
    ScreenChange();
    const auto again = offers->system->availableSpecialOffers->GetValidOffers();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0]->IsActivated()) << "still running, not activated a second time";
    EXPECT_EQ(ActivatedEvents(), 1);
    // The cooldown and the pending list belong to the offer type, the last showing to the single
    // offer, so both kinds of stored state are checked.
    EXPECT_EQ(TypeData()->GlobalCooldownTimestamp, gct);
    EXPECT_EQ(TypeData()->PendingPurchases, std::vector<std::string>{"offer-1"});
    EXPECT_EQ(again[0]->GetLastShowingTimeStamp(), shown);
    EXPECT_TRUE(again[0]->PendingPurchaseExists());
}

}  // namespace
