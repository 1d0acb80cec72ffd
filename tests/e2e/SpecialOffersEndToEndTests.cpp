// A special offer end to end, headless against the loopback game web service: the feature manager
// composed as start-up composes it, the offers built over it as the boot builds them, an offer
// scheduled by the service, activated by the refresh, its expiry notification scheduled, its side
// button's model reporting it, and its stored state read back by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/web/WebRequest.h"
#include "game/boot/economy/OfferAdapters.h"
#include "game/liveops/FeatureSyncPoints.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/timers/TimeTrackingSystemBuilder.h"
#include "services/liveops/features/system/FeatureManagerSystem.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/screens/flows/hooks/HooksOnlyFullScreenManager.h"
#include "tests/game/store/offers/OfferFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace {

using namespace offers_test;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace CS = VantrelModules::CloudSynchronization;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;

// Runs the same app start twice against one peer that lives as long as the fixture, so that
// whatever the second run knows must have come through saved settings or the service. Boot tears
// down the previous run, rebuilds the store, request core, synchronizer, feature manager and
// offers in dependency order, and then signals the end of the boot. NewSessionAndScreenChange
// pulls the schedule from the peer and lets the feature manager act on it. The peer, the analytics
// recorder, the products and the offers section outlive a Boot; the objects that hold a run's
// state do not.
class SpecialOffersEndToEndTest : public ::testing::Test {
protected:
    SpecialOffersEndToEndTest() {
        Api::RegisterWebRecordsTypes(types.registry.Get());
        Vantrel::RegisterSyncSettingsTypes(types.registry.Get());
        CS::RegisterSyncCloudTypes(types.registry.Get());
        FM::RegisterFeatureManagerSystemTypes(types.registry.Get());
        SO::RegisterStoreOffersTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        // The text runtime here and the store prefix on the next line are set through static
        // functions, so they reach beyond this fixture; the destructor sets both again for the
        // tests that follow in the same process.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix(kStorePrefix);
        products->Add("offer_small", "$1.99");
        section->self = section;
        section->section->GlobalCooldown = 3600;
        section->section->MinimumLevel = 1;
        // This one 3600 is behind the single notification the test expects after activation;
        // another entry in the list would change the count it asserts.
        section->section->FeatureNotificationSettings = FM::FeatureNotificationSettings{true, {3600}};
        // The peer is given this folder, so leftovers are cleared before it is created rather than
        // after.
        std::filesystem::remove_all(folder);
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
        peer->ServeScheduledFeatures();
        peer->SetTime(kNow);
        peer->Start(0);
    }
    ~SpecialOffersEndToEndTest() override {
        // The run goes first, while the peer it talks to and the text runtime are still there; the
        // folder is deleted only once the peer using it has stopped.
        Shutdown();
        peer->Stop();
        std::filesystem::remove_all(folder);
        IAP::InAppProductVantrelInfo::SetIdentifierPrefix("");
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // One start of the app: store, request core, synchronizer, sync points, the feature manager,
    // then the special offers over it.
    void Boot() {
        // Makes a second Boot a restart: the old run is saved and released before its replacement
        // exists. On the first call there is no store yet, and Shutdown skips the save.
        Shutdown();
        device.Start().SetHttpTransport(std::make_shared<engine::CurlTransport>());
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        // The feature settings have to be registered before the next line, which moves the
        // registry into the store.
        FM::RegisterFeatureSettings(settings);
        store = std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
        // Replaced only after Shutdown has dropped the core and synchronizer built on the previous
        // fakes. The install id is the same in each run, so the service meets the same install
        // again.
        fakes = std::make_unique<webrequest_test::CoreOverPeerFakes>();
        fakes->installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), *fakes);
        lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
        timeSystem = std::static_pointer_cast<VantrelModules::TimeTracking::TimeTrackingSystem>(
            VantrelModules::TimeTracking::TimeTrackingSystemBuilder(lifeCycle).Build());
        cloud = CS::CloudSynchronizableSystemBuilder(fakes->repository, analytics, std::make_shared<synccloud_test::FakeApplication>())
                    .BuildSystem();
        fullScreen = std::make_shared<screens_test::HooksOnlyFullScreenManager>();
        // One instance serves both the feature manager and the offers below, and it is built over
        // the full screen manager whose mid-change step the test triggers by hand.
        syncPoints = std::make_shared<Fablewick::FeatureManager::FeatureSyncPoints>(fullScreen);
        scheduler = std::make_shared<FM::RecordingNotificationScheduler>();
        // The same store goes in twice, once behind the getter factory and once directly, so
        // settings read and written by the feature manager meet in the one object that Shutdown
        // saves.
        FM::FeatureManagerSystemBuilder builder(timeSystem->TimeTracker, std::make_shared<Vantrel::UserSettingsGetterFactory>(store), targeting,
                                                analytics, std::make_shared<features_test::FakeBundleDownloader>(),
                                                std::make_shared<features_test::FakeBundleList>(), store, syncPoints, lifeCycle,
                                                std::make_shared<Api::RequestFactory>(core), fakes->resultHandler, cloud->cloudSynchronizer,
                                                scheduler);
        system = builder.BuildSystem();
        Fablewick::Economy::SpecialOffersServices services;
        services.products = products;
        // The offers work on this run's feature manager, which is why the system is built before
        // them and released after them.
        services.featureManager = system->featureManager;
        services.configurationGetterFactory = section;
        services.analytics = analytics;
        services.supportedGameItemsRegistry = gameItems;
        services.mainLevels = mainLevels;
        services.lifeCycleEvents = lifeCycle;
        services.featureSyncPoints = syncPoints;
        offers = Fablewick::Economy::BuildSpecialOffers(services);
        // Comes last because the time system, the feature manager and the offers were all handed
        // this life cycle; signalled earlier, it would reach a run that is only partly built.
        lifeCycle->BootWasCompleted();
    }
    void Shutdown() {
        // Teardown goes against the build order: the offers before the feature manager they use,
        // and the store only after both.
        offers.reset();
        // A new recorder for each run, so items given in one run cannot be mistaken for something
        // the next run restored.
        gameItems = std::make_shared<RecordingGameItems>();
        system.reset();
        syncPoints.reset();
        cloud.reset();
        // Without this save the next Boot would build its store without the state this run left
        // only in memory, such as the cooldown timestamp.
        if (store) store->SaveLocalSettings();
        store.reset();
        core.reset();
        timeSystem.reset();
    }
    // A synchronisation run of a new session, its data delivered, then a screen change.
    void NewSessionAndScreenChange() {
        // The flag starts as false, so a synchronisation that ends without reporting success fails
        // the check below.
        Fibers::EnumeratorResult<bool> result(false);
        webrequest_test::RunOverPeer(cloud->cloudSynchronizer->Synchronize(result, true));
        ASSERT_TRUE(result.value());
        // Delivery has to come between the synchronisation and the screen change, so that the new
        // schedule is already with its receivers when the mid-change step runs.
        cloud->cloudSynchronizableDataDistributor->Deliver();
        ASSERT_TRUE(fullScreen->RunMidChange());
    }
    void ScheduleOffer() {
        OfferSpec spec;
        spec.analyticsId = "spring";
        // The window runs from 1699999000 to 1700100000, so the offer is already open at
        // 1700000000, the time the peer is set to. The schedule stays with the peer, and the
        // second run gets it without another call.
        peer->SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::Hashtable::Make(
                               {{"id", "offer-1"}, {"type", "special-offer"}, {"name", "spring"}, {"startAt", kNow - 1000},
                                {"endAt", kNow + 100000}, {"maxDuration", 0}, {"minDuration", 0},
                                {"meta", JSON::MiniJSON::jsonDecode(OfferJson(spec)).asHashtable()}, {"metaVersion", 8}})})}}));
    }
    std::shared_ptr<SOC::SpecialOfferCustomData> TypeData() {
        // Looked up through the current system on each call, so after a second Boot it reads the
        // new run's data. The cast gives null if the data is of another type.
        return std::dynamic_pointer_cast<SOC::SpecialOfferCustomData>(
            system->featureManager->GetFeatureTypeCustomData(*offers->system->specialOffersHandler));
    }
    int ActivatedEvents() const {
        int count = 0;
        // Adds one for each matching event. The recorder is not replaced by Boot, so the count
        // covers both runs together.
        for (const auto& record : analytics->events) count += record.EventName == "specialOfferActivated";
        return count;
    }

    static constexpr std::int64_t kNow = 1700000000;
    features_test::FeatureTypes types;
    config_test::Device device;
    // The test name and process id keep tests that run in parallel out of each other's folder.
    // GoogleTest builds the fixture while its test is current, so the test info is available here.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("special-offers-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-" + std::to_string(::getpid()));
    std::unique_ptr<peers::GameWebServicePeer> peer;
    std::unique_ptr<webrequest_test::CoreOverPeerFakes> fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle;
    std::shared_ptr<VantrelModules::TimeTracking::TimeTrackingSystem> timeSystem;
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    std::shared_ptr<screens_test::HooksOnlyFullScreenManager> fullScreen;
    std::shared_ptr<Fablewick::FeatureManager::FeatureSyncPoints> syncPoints;
    std::shared_ptr<FM::RecordingNotificationScheduler> scheduler;
    std::shared_ptr<FM::FeatureManagerSystem> system;
    std::shared_ptr<CatalogueProducts> products = std::make_shared<CatalogueProducts>();
    std::shared_ptr<FarthestLevel> mainLevels = std::make_shared<FarthestLevel>();
    std::shared_ptr<OffersSection> section = std::make_shared<OffersSection>();
    std::shared_ptr<RecordingGameItems> gameItems = std::make_shared<RecordingGameItems>();
    std::shared_ptr<Fablewick::Economy::SpecialOffersBuilt> offers;
};

TEST_F(SpecialOffersEndToEndTest, AScheduledOfferIsActivatedNotifiedShownOnItsButtonAndRememberedByTheNextRun) {
    ScheduleOffer();
    Boot();
    NewSessionAndScreenChange();
    // Declared outside the block because the values must survive it, while the feature pointers
    // inside must be gone before the second Boot.
    std::int32_t gct = 0, shown = 0;
    {
        const auto activated = system->featureManager->GetActivatedFeatures(*offers->system->specialOffersHandler);
        ASSERT_EQ(activated.size(), 1u);
        EXPECT_EQ(activated[0]->Id(), "offer-1");
        EXPECT_EQ(ActivatedEvents(), 1);
        ASSERT_EQ(scheduler->scheduled.size(), 1u);
        // The 3600 seconds from the notification settings appear in the text as 1 hour.
        EXPECT_EQ(scheduler->scheduled[0].Body, "The Spring Sale will expire in 1 hours!");

        const auto buttons = offers->sideButtonOffers->GetValidOffers();
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_TRUE(buttons[0]->IsActivated());
        EXPECT_NE(buttons[0]->GetTimeLeft(), "Ended");

        // A showing and a delivery leave state of both kinds.
        const auto offer = std::dynamic_pointer_cast<SO::SpecialOffer>(offers->system->availableSpecialOffers->GetValidOffers().at(0));
        // The cooldown belongs to the offer type as a whole and the showing timestamp to this one
        // offer, so the restart is checked for both places where state is kept.
        offers->system->globalCoolDown->Reset();
        offer->SetLastShowingTimeStamp();
        // Handing over the rewards is what the second run is expected to remember as a pending
        // purchase of offer-1.
        gameItems->GiveItems(offer->GetRewardsAsGameItems(), {});
        gct = TypeData()->GlobalCooldownTimestamp;
        shown = offer->GetLastShowingTimeStamp();
        // A zero here could make the comparison after the restart pass against a field that was
        // never written.
        ASSERT_GT(gct, 0);
        EXPECT_EQ(shown, gct);
    }  // the offers of this run hold its feature manager

    Boot();
    NewSessionAndScreenChange();
    const auto again = offers->system->availableSpecialOffers->GetValidOffers();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(again[0]->IsActivated()) << "still running, not activated a second time";
    // Still the first run's event; had the restart activated the offer again, the shared recorder
    // would hold two.
    EXPECT_EQ(ActivatedEvents(), 1);
    EXPECT_EQ(TypeData()->GlobalCooldownTimestamp, gct);
    // Read from the type's shared data, while the last check asks the restored offer itself, so
    // the two views of the pending purchase must agree.
    EXPECT_EQ(TypeData()->PendingPurchases, std::vector<std::string>{"offer-1"});
    EXPECT_EQ(again[0]->GetLastShowingTimeStamp(), shown);
    EXPECT_TRUE(again[0]->PendingPurchaseExists());
}

}  // namespace
