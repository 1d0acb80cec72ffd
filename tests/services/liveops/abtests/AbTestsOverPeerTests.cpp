// The A/B module, its two game tests and the configuration download composed by the bootstrapper
// over the request core and the loopback game web service, as start-up composes them: an assignment made by the service reaches the
// beehive flag, survives a restart with the service down and is named in the next refresh; server
// tests and a newer configuration travel through a synchronisation run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "RefreshFixture.h"
#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "services/liveops/abtests/AbTestSystemBuilder.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "services/liveops/config/CloudConfiguration.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/sync/cloud/SyncFakes.h"

namespace {

using namespace abtests_test;
using ::testing::ElementsAre;
using Entry = AB::ActiveTestsPersistableState::PersistedActiveAbTest;
namespace CS = VantrelModules::CloudSynchronization;
namespace CC = VantrelModules::CloudConfiguration;

// The configuration side as the update controller and repository show it to the download.
class MemoryConfiguration final : public VantrelModules::Configuration::IConfigurationRepository,
                                  public VantrelModules::Configuration::IConfigurationUpdateController {
public:
    // With nothing stored the version is 1, which is what the first download reports. After the
    // service's {"Version":3} has been stored it is 3.
    int GetVersion() override { return stored ? static_cast<int>(stored->getInt64("Version")) : 1; }
    VantrelModules::Foundation::EventView<> ConfigurationUpdated() override { return updated; }
    // Does nothing; only the overload that brings a raw configuration changes what is stored.
    void UpdateRepository() override {}
    // Replaces the whole configuration and merges nothing, so the version comes from the new data
    // alone.
    void UpdateRepository(const JSON::HashtablePtr& rawConfiguration) override { stored = rawConfiguration; }
    // After this GetVersion() answers 1 again.
    void ResetRepository() override { stored.reset(); }
    JSON::HashtablePtr stored;
    engine::Event<> updated;
};

// Keeps two lifetimes apart. The peer, the request core and the analytics belong to the test,
// while Boot and Shutdown make and drop all that belongs to one run of the app. A restart is
// simply a second Boot.
class AbTestsOverPeerTest : public ::testing::Test {
protected:
    AbTestsOverPeerTest() {
        // Preferences outlive a test, so they are emptied before anything can read them.
        engine::PlayerPrefs::DeleteAll();
        VantrelPrefStore::ResetForNewRun();
        // The secret stays the same for all boots of a test, since a restart has to read what the
        // run before it stored.
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        // These types come on top of those AbTestsRegistry has registered already, and have to be
        // there before Boot composes the modules.
        CS::RegisterSyncCloudTypes(registry.Get());
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(registry.Get());
        CC::RegisterLiveOpsConfigTypes(registry.Get());
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        // Removes what an earlier run may have left in the folder, before the peer is opened over
        // it.
        std::filesystem::remove_all(folder);
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
        ServeAll();
        // The routes are set before the start, and the address is asked for only after it, when
        // the core is made.
        peer->Start(0);
        // The same id is used when a test is assigned to this installation. If the two differed,
        // the service would have no assignment for it.
        fakes.installId->Set("install-7");
        core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes);
        webFactory = std::make_shared<Api::RequestFactory>(core);
    }
    // The app goes first, while the service it talks to still exists. The folder goes last,
    // because the peer works on it until it is stopped.
    ~AbTestsOverPeerTest() override {
        Shutdown();
        peer->Stop();
        VantrelPrefsExtensions::SetGameSecretSource({});
        VantrelPrefStore::ResetForNewRun();
        std::filesystem::remove_all(folder);
    }

    // Has to be called for each new peer, since the routes belong to the peer object and not to
    // the folder. The configuration served has version 3 and is thus newer than the 1 the client
    // starts with.
    void ServeAll() {
        peer->ServeAbTests(assignments);
        peer->ServeConfiguration(JSON::MiniJSON::jsonDecode(R"({"Version":3,"Counter":{"Count":9}})").tryHashtable());
    }

    // One start of the app: the settings store, the synchronizer, both modules and the beehive test.
    void Boot() {
        // Ends the previous run first, which writes its settings out. On the first call there is
        // nothing to save and the store is skipped.
        Shutdown();
        // Must come after the shutdown's save. From here the new store has to load from the
        // preferences and cannot lean on values held in memory.
        VantrelPrefStore::ResetForNewRun();
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        // The module's settings must be in the registry before it is moved into the manager on the
        // next line.
        AB::RegisterLiveOpsAbTestsSettings(settings);
        store = std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
        // The synchronizer is new in each run but the analytics object is not, so events add up
        // over a restart.
        cloud = CS::CloudSynchronizableSystemBuilder(fakes.repository, analytics, application).BuildSystem();
        Compose();
    }
    // The four builders as the bootstrapper composes them, over what the other modules offer.
    void Compose() {
        using core::reflection::TypeOf;
        namespace RM = VantrelModules::VantrelCloud::RequestManagement;
        composition = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
        const std::vector<const core::reflection::TypeInfo*> composers{
            TypeOf<AB::EndlessChallengeAbTestSystemBuilder>(), TypeOf<AB::BeehiveAbTestSystemBuilder>(), TypeOf<CC::CloudConfigurationSystemBuilder>(),
            TypeOf<AB::AbTestSystemBuilder>()};
        composition.composerRepository->AddComposerTypes(composers);
        auto& boot = *composition.automaticBootstrapper;
        // Each result is cast to the interface under which it is offered. This is why the
        // configuration object is added twice, once for each of its two interfaces.
        boot.AddBuildResult(std::shared_ptr<CS::ICloudSynchronizer>(cloud->cloudSynchronizer));
        boot.AddBuildResult(std::shared_ptr<Api::IRequestFactory>(webFactory));
        boot.AddBuildResult(std::shared_ptr<TP::ITargetingParametersHandler>(targeting));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository>(configuration));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Configuration::IConfigurationUpdateController>(configuration));
        boot.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
        boot.AddBuildResult(std::shared_ptr<RM::ICloudResponseEvents>(fakes.resultHandler));
        boot.AddBuildResult(std::shared_ptr<RM::IRequestMetaDataDecoratorRegistry>(fakes.metaDataRegistry));
        boot.AddBuildResult(std::shared_ptr<Vantrel::IUserSettingsGetterFactory>(std::make_shared<Vantrel::UserSettingsGetterFactory>(store)));
        // Composes everything at once, so whatever the builders need has to be added before this
        // call.
        const auto results = boot.Boot();
        abTestModel = VantrelModules::Foundation::GetBuildResult<AB::IAbTestModel>(*results);
        beehive = VantrelModules::Foundation::GetBuildResult<AB::IBeehiveAbTest>(*results);
        endlessGroup = VantrelModules::Foundation::GetBuildResult<AB::IEndlessChallengeAbTestGroup>(*results);
        // ASSERT leaves only this function and not the test that called Boot, but the test is
        // still marked as failed.
        ASSERT_TRUE(abTestModel && beehive && endlessGroup);
    }
    // Drops the handles to the modules first, then the composition and the synchronizer, and only
    // then saves and releases the store they worked on. Calling it twice does no harm, since all
    // handles are then empty.
    void Shutdown() {
        beehive.reset();
        endlessGroup.reset();
        abTestModel.reset();
        composition = {};
        cloud.reset();
        if (store) store->SaveLocalSettings();
        store.reset();
        // BeehiveEnabled() is static and outlives the objects. Without the reset a true from the
        // run before could pass for the result of the restart.
        AB::BeehiveAbTest::ResetForNewRun();
    }

    // One synchronisation as the app does it: run, then deliver. The flag decides whether the A/B
    // refresh takes part.
    void Synchronize(bool isNewSession) {
        Fibers::EnumeratorResult<bool> result(false);
        webrequest_test::RunOverPeer(cloud->cloudSynchronizer->Synchronize(result, isNewSession));
        ASSERT_TRUE(result.value());
        // Downloaded data is handed out in this second step, so the configuration repository is
        // not filled before it.
        cloud->cloudSynchronizableDataDistributor->Deliver();
    }

    // The bodies the service received on that path, oldest first.
    std::vector<JSON::HashtablePtr> BodiesOf(const std::string& path) const {
        // Other paths are skipped, so an empty result means that the service was not asked there
        // at all.
        std::vector<JSON::HashtablePtr> bodies;
        for (const auto& request : peer->Requests()) {
            if (request.path == path) bodies.push_back(JSON::MiniJSON::jsonDecode(request.body).tryHashtable());
        }
        return bodies;
    }
    int Received() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the text. "abTestReceived:server
        // srv-1" adds one, "abTestActivated bee-1" adds nothing.
        for (const auto& name : EventsOf(*analytics)) n += name.rfind("abTestReceived", 0) == 0;
        return n;
    }

    // Declared first and so destroyed last: the objects below may need the registered types until
    // they are gone.
    AbTestsRegistry registry;
    engine::Engine eng;
    // The test's name and the process id keep tests that run side by side out of each other's
    // folder.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("abtests-over-peer-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                          "-" + std::to_string(::getpid()));
    // Its initializer reads folder, so it has to stay declared after it.
    std::shared_ptr<peers::AbTestAssignments> assignments = std::make_shared<peers::AbTestAssignments>((folder / "service").string());
    std::unique_ptr<peers::GameWebServicePeer> peer;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<Api::RequestFactory> webFactory;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<synccloud_test::FakeApplication> application = std::make_shared<synccloud_test::FakeApplication>();
    std::shared_ptr<MemoryConfiguration> configuration = std::make_shared<MemoryConfiguration>();
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<CS::CloudSynchronizableSystem> cloud;
    VantrelModules::Bootstrapping::BootstrapperObjects composition;
    std::shared_ptr<AB::IAbTestModel> abTestModel;
    std::shared_ptr<AB::IBeehiveAbTest> beehive;
    std::shared_ptr<AB::IEndlessChallengeAbTestGroup> endlessGroup;
};

// Three runs of the app: the assignment arrives, the service is down, the service is back. The
// flag has to hold through all of them.
TEST_F(AbTestsOverPeerTest, AnAssignmentSurvivesARestartWithTheServiceDownAndIsNamedInTheNextRefresh) {
    // The game's own definition, so the assigned hash is the one the real listener looks for.
    AB::BeehiveAbTestDefinition definition(std::make_shared<AB::MetaDataDefinitionGenerator>());
    peers::PeerAbTest test;
    test.id = "bee-1";
    test.publishId = "pub-1";
    test.definitionHash = definition.GetTypeId();
    test.definitionName = "BeehiveAbTest";
    test.group = "hive-on";
    test.config = JSON::Hashtable::Make({{"Enabled", true}});
    // Stored at the service before the first boot; the client learns of it only through a refresh.
    assignments->Assign("install-7", test);

    Boot();
    // Booting alone brings no assignment, so the flag still has its default.
    EXPECT_FALSE(beehive->IsBeehiveEnabled());
    EXPECT_FALSE(endlessGroup->ShouldUseAlternativeLevel()) << "the endless challenge's test is not assigned";
    Synchronize(true);
    EXPECT_TRUE(beehive->IsBeehiveEnabled());
    // The static reading has to follow the object's.
    EXPECT_TRUE(AB::BeehiveAbTest::BeehiveEnabled());
    EXPECT_EQ(Received(), 1);

    // The service goes down; the app starts again over the same stored preferences.
    peer->Stop();
    // The second boot makes no synchronisation, so all it knows comes from the stored preferences.
    Boot();
    EXPECT_TRUE(beehive->IsBeehiveEnabled());
    // This record keeps the test's id and group and nothing else, here "bee-1" and "hive-on".
    EXPECT_THAT(store->GetSettings<AB::ActiveTestsPersistableState>()->ActiveTests, ElementsAre(Entry{"bee-1", "hive-on"}));

    // The service comes back over its folders.
    peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
    // Nothing is assigned again. The new object has to find the assignment of the first run in the
    // service's folder.
    assignments = std::make_shared<peers::AbTestAssignments>((folder / "service").string());
    ServeAll();
    peer->Start(0);
    fakes.fixedDeviceProviders = false;  // registered by the first core already
    // The old core was made for the address of the peer that was stopped. The request factory is
    // rebuilt over the new core, and the next Boot passes it to the modules.
    core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes);
    webFactory = std::make_shared<Api::RequestFactory>(core);
    Boot();
    Synchronize(true);
    const auto bodies = BodiesOf(peers::GameWebServicePeer::kAbTestsGetPath);
    // The peer object is new and its list of requests too, so only the refresh of this last run is
    // counted.
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(bodies[0]->get("running")), R"(["bee-1"])");
    // Still one over all three runs: a test that is running already is not reported as received
    // again.
    EXPECT_EQ(Received(), 1);
    EXPECT_TRUE(beehive->IsBeehiveEnabled());
}

// Server tests reach the client in the metadata of an ordinary response, here the configuration's,
// and the client names them in its next configuration request.
TEST_F(AbTestsOverPeerTest, ServerTestsAndANewerConfigurationTravelThroughSynchronisationRuns) {
    peer->SetResponseMetaData(peers::GameWebServicePeer::kConfigurationGetPath,
                              JSON::MiniJSON::jsonDecode(R"({"abTests":[{"testId":"srv-1","groupId":"b","publishId":"p","config":"cfg-b"}]})").tryHashtable());
    Boot();
    // Not a new session, so the A/B refresh has to stay out of this run.
    Synchronize(false);
    // The refresh runs only in new sessions; the configuration in every run, its data delivered.
    EXPECT_TRUE(BodiesOf(peers::GameWebServicePeer::kAbTestsGetPath).empty());
    ASSERT_NE(configuration->stored, nullptr);
    // The 3 comes from the data ServeAll has put up, so it can be there only after delivery.
    EXPECT_EQ(configuration->GetVersion(), 3);
    EXPECT_THAT(EventsOf(*analytics), ElementsAre("abTestReceived:server srv-1"));

    Synchronize(true);
    const auto configurationBodies = BodiesOf(peers::GameWebServicePeer::kConfigurationGetPath);
    ASSERT_EQ(configurationBodies.size(), 2u);
    // The first request went out before anything was stored and so reports 1 and no tests; the
    // second reports what the first one brought.
    EXPECT_EQ(configurationBodies[0]->getInt("version"), 1);
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(configurationBodies[0]->get("abTests")), "[]");
    EXPECT_EQ(configurationBodies[1]->getInt("version"), 3);
    // The service named four fields. The two it left out are sent back as explicit nulls.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(configurationBodies[1]->get("abTests")),
              R"([{"testId":"srv-1","groupId":"b","publishId":"p","config":"cfg-b","assetbundle":null,"scheduledFeature":null}])");
    // Within one run the configuration goes first.
    const auto requests = peer->Requests();
    std::vector<std::string> paths;
    for (const auto& request : requests) paths.push_back(request.path);
    // The first path belongs to the first run and the other two to the second, which shows the
    // configuration ahead of the refresh there.
    EXPECT_THAT(paths, ElementsAre(peers::GameWebServicePeer::kConfigurationGetPath, peers::GameWebServicePeer::kConfigurationGetPath,
                                   peers::GameWebServicePeer::kAbTestsGetPath));
    // The refresh of the second run brought no client test, and still srv-1 stays: a server test
    // is not ended by being absent from that answer.
    EXPECT_THAT(store->GetSettings<AB::ActiveTestsPersistableState>()->ActiveTests, ElementsAre(Entry{"srv-1", "b"}));
}

}  // namespace
