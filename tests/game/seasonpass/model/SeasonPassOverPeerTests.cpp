// A season scheduled by the loopback game web service, over real HTTP, taken up by the real
// feature manager: activated, its record stored in "fmps", and read back after a restart.
#include <gtest/gtest.h>

#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "services/liveops/features/manager/FeatureMetaDataCache.h"
#include "services/liveops/features/sync/FeaturesCloud.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/seasonpass/model/SeasonPassFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace seasonpass_test {
namespace {

namespace Api = VantrelModules::VantrelCloud::Api;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;

// Puts the season pass model over the real manager of the base fixture, with the schedule fetched
// from a peer over HTTP. Boot, Shutdown and Restart rebuild the model and manager, while the peer,
// the cloud client and the metadata cache live on.
class SeasonPassOverPeerTest : public features_test::ManagerTest {
public:
    SeasonPassOverPeerTest() {
        // The season pass classes join the base fixture's registry before anything is stored,
        // because the stored state names its record classes and has to find them again when read.
        SP::RegisterSeasonPassModelTypes(types.registry.Get());
        Api::RegisterWebRecordsTypes(types.registry.Get());
        VantrelModules::CloudSynchronization::RegisterSyncCloudTypes(types.registry.Get());
        device.running->SetHttpTransport(std::make_shared<engine::CurlTransport>());
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret);
        peer->ServeScheduledFeatures();
        // Port 0 lets the system pick a free one, so the base URL can be asked for only after the
        // start.
        peer->Start(0);
        fakes.installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes);
        cloud = std::make_shared<FM::FeaturesCloud>(std::make_shared<Api::RequestFactory>(core), targeting);
        Boot();
    }
    // The model's parts go before the peer stops, and the base fixture's manager outlives them
    // all.
    ~SeasonPassOverPeerTest() override {
        Shutdown();
        peer->Stop();
    }

    // The season pass's start-up part over the current manager.
    void Boot() {
        // The order follows the dependencies: the provider and the activation take the handler,
        // and the progression takes both of them.
        handler = std::make_shared<SP::SeasonPassFeatureHandler>(manager, config, upgrader);
        manager->RegisterFeatureHandler(handler);
        provider = std::make_shared<SP::SeasonPassFeatureDataProvider>(manager, handler);
        activation = std::make_shared<SP::SeasonPassActivation>(manager, handler, settings, requirements, config);
        progression = std::make_shared<SP::SeasonPassProgression>(settings, activation, provider);
        // Time 1000 lies between the schedule's start at 100 and its end at 500000, so a scheduled
        // season is current.
        manager->ServerTimeUpdated(1000);
    }
    void Shutdown() {
        // This and the parts below hold the manager. All must be released, or the manager reset in
        // Restart would only drop one reference and the old manager would live on beside the new.
        metaDataUpdating.reset();
        progression.reset();
        activation.reset();
        provider.reset();
        handler.reset();
    }
    // A kill and a new start over what "fmps" stored: its text read back into a new object.
    void Restart() {
        const auto descriptor = FM::FeatureManagerPersistableState::Descriptor();
        // Encoded while the old manager is still there, so the state is the one at the moment of
        // the kill.
        const JSON::JsonValue stored = descriptor.encode(*State());
        Shutdown();
        manager.reset();
        // The new manager gets a decoded object, so nothing can survive the restart merely by
        // being shared in memory.
        getter->Set(std::dynamic_pointer_cast<FM::FeatureManagerPersistableState>(descriptor.decode(stored)));
        // A failed assertion here leaves Restart only; the calling test goes on.
        ASSERT_NE(getter->Get(), nullptr);
        manager = std::make_shared<FM::FeatureManager>(timeSystem->TimeTracker, getter, settings, assetBundles, urlFiles, availabilityModel,
                                                       featuresCloud, managerAnalytics, scheduler, cache);
        Boot();
    }
    // One scheduled-features request, handed to the manager as a synchronisation delivers it, then
    // the manager's update at the next sync point; the metadata cache follows the list as the
    // composition wires it.
    void Synchronize() {
        // Built anew at each call, because Restart replaces the manager it is tied to.
        metaDataUpdating = std::make_shared<FM::FeatureMetaDataUpdating>(manager, manager, cache, std::make_shared<FM::FeatureMetaDataPruning>(cache));
        auto data = std::make_shared<FM::SynchronizationData>();
        webrequest_test::RunOverPeer(cloud->RefreshFeatures(*manager, data, [](const FM::SynchronizationDataPtr&) {}));
        // Tells a failed request from an empty schedule, which would otherwise look alike in the
        // later checks.
        ASSERT_FALSE(data->cloudError);
        manager->OnReceiveFeaturesFromServer(data);
        manager->FadedToBlack();
    }
    // Puts a single season on the peer's schedule, replacing nothing but its metadata between
    // tests. The metadata version 7 equals the one the handler declares.
    void Schedule(const std::string& metaJson) {
        peer->SetSchedule(JSON::Hashtable::Make(
            {{"available", JSON::ArrayList::Make({JSON::Hashtable::Make({{"id", "season-7"}, {"type", "season-pass"}, {"name", "spring"},
                                                                          {"startAt", 100}, {"endAt", 500000}, {"maxDuration", 0},
                                                                          {"minDuration", 0}, {"meta", Table(metaJson)}, {"metaVersion", 7}})})}}));
    }
    // Encodes the state through the same descriptor as Restart, so the text shows what a restart
    // would read.
    std::string StoredText() { return JSON::MiniJSON::jsonEncode(FM::FeatureManagerPersistableState::Descriptor().encode(*State())); }

    std::unique_ptr<peers::GameWebServicePeer> peer;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<FM::FeaturesCloud> cloud;
    std::shared_ptr<SettableConfig> config = std::make_shared<SettableConfig>();
    std::shared_ptr<RecordingRequirements> requirements = std::make_shared<RecordingRequirements>();
    std::shared_ptr<RecordingMetadataUpgrader> upgrader = std::make_shared<RecordingMetadataUpgrader>();
    std::shared_ptr<SP::SeasonPassFeatureHandler> handler;
    std::shared_ptr<SP::SeasonPassFeatureDataProvider> provider;
    std::shared_ptr<SP::SeasonPassActivation> activation;
    std::shared_ptr<SP::SeasonPassProgression> progression;
    std::shared_ptr<FM::FeatureMetaDataUpdating> metaDataUpdating;
};

// Follows one season from the schedule to the stored state and back. With stages at 0, 100 and
// 250, 120 points reach stage 1 but not stage 2, and this must hold again after the restart.
TEST_F(SeasonPassOverPeerTest, AScheduledSeasonActivatesIsStoredAndReadBackAfterARestart) {
    Schedule(MetadataJson({0, 100, 250}, "spring-26"));
    Synchronize();
    ASSERT_TRUE(activation->ShouldActivateFeature());
    // Compared as a difference, since the synchronisation may already have saved.
    const int savesBefore = settings->saves;
    activation->ActivateFeature();
    EXPECT_GT(settings->saves, savesBefore);
    EXPECT_EQ(activation->FeatureID(), "season-7");
    ASSERT_NE(provider->GetSeasonPassMetadata(), nullptr);
    EXPECT_EQ(provider->GetSeasonPassMetadata()->SeasonId, "spring-26");
    EXPECT_EQ(handler->GetFeatureEndTime(), 500000);

    progression->OnPointsAdded(120);
    progression->OnSeasonPassPurchased();
    progression->OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum::Free, 0);
    const std::string stored = StoredText();
    // The class name has to be stored with the record, as it tells the reader which class to
    // create.
    EXPECT_NE(stored.find(std::string(SP::SeasonPassInstanceCustomData::QualifiedName)), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"("ap":120)"), std::string::npos) << stored;

    Restart();
    // The schedule offers season-7 again. The running season must be kept with its points,
    // purchase and claimed reward, not begun afresh.
    Synchronize();
    EXPECT_EQ(activation->FeatureID(), "season-7");
    EXPECT_EQ(progression->GetPoints(), 120);
    EXPECT_EQ(progression->GetStage(), 1);
    EXPECT_TRUE(progression->HasPurchasedSeasonPass());
    EXPECT_TRUE(progression->HasCollectedFreeReward(0));
    ASSERT_NE(provider->GetSeasonPassMetadata(), nullptr);
    EXPECT_EQ(provider->GetSeasonPassMetadata()->Rewards.size(), 3u);
    EXPECT_NE(provider->GetSeasonPassTypeCustomData(), nullptr);
}

// Metadata and record are independent: a season whose metadata cannot be read still activates and
// collects points.
TEST_F(SeasonPassOverPeerTest, MetadataThatDoesNotDecodeLeavesTheSeasonUnreadableAndTheRecordStored) {
    // The stage is a word and the points an object where numbers belong, so decoding fails
    // although the JSON itself is well formed.
    Schedule(R"({"seasonId":"broken","rewards":[{"stage":"first","points":{}}]})");
    Synchronize();
    ASSERT_TRUE(activation->ShouldActivateFeature());
    activation->ActivateFeature();
    EXPECT_EQ(activation->FeatureID(), "season-7");
    EXPECT_EQ(provider->GetSeasonPassMetadata(), nullptr);
    // Without metadata there are no stages to measure the points against, and the stage falls back
    // to 0.
    EXPECT_EQ(progression->GetStage(), 0);
    progression->OnPointsAdded(30);
    EXPECT_EQ(progression->GetPoints(), 30) << "the record itself is sound";

    Restart();
    Synchronize();
    EXPECT_EQ(provider->GetSeasonPassMetadata(), nullptr);
    EXPECT_EQ(progression->GetPoints(), 30) << "the stored record survives";
}

TEST_F(SeasonPassOverPeerTest, ARecordOfAnotherClassLeavesTheSeasonUnreadableAndIsKept) {
    Schedule(MetadataJson({0, 100}));
    Synchronize();
    activation->ActivateFeature();
    // A reference to the stored pointer itself, so the assignment below swaps the record inside
    // the manager's state. The activation data is carried over, which keeps the season
    // recognisable as season-7.
    auto& running = State()->FeatureTypeDatas.at("season-pass")->ActivatedFeatureInstanceDatas.at(0);
    running = std::make_shared<FM::ActivatedFeatureInstanceData>(std::make_shared<FM::FeatureInstanceCustomData>(),
                                                                 running->FeatureInstanceActivationData);
    Restart();
    Synchronize();
    EXPECT_EQ(activation->FeatureID(), "season-7");
    // The record is of the base class, so the typed lookup gives null while the season still
    // counts as active.
    EXPECT_EQ(activation->GetInstanceCustomData(), nullptr);
    int events = 0;
    // The subscription is held in a variable so that it lasts through the call below.
    auto added = progression->SeasonPassPointsAdded().Subscribe([&] { ++events; });
    // With no readable record the points have nowhere to go: they are dropped, and no event
    // announces them.
    progression->OnPointsAdded(10);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(progression->GetPoints(), 0);
    ASSERT_NE(provider->GetSeasonPassMetadata(), nullptr) << "the metadata is still read";
    // The state is fetched again because Restart put a newly decoded object in place; the earlier
    // reference belongs to the old one.
    const auto& kept = State()->FeatureTypeDatas.at("season-pass")->ActivatedFeatureInstanceDatas;
    ASSERT_EQ(kept.size(), 1u) << "the stored record is not removed";
    EXPECT_NE(kept.at(0)->GetCustomInstanceData(), nullptr);
}

}  // namespace
}  // namespace seasonpass_test
