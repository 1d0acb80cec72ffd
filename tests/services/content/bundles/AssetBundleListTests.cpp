// The offered list against the loopback game web service: what the first sync sends and stores,
// an answer that the list is current, a failed request, an app update and a tampered entry; and the
// list and the managed bundles composed by the bootstrapper, the new list starting a load pass that
// waits for start-up's pause check.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/bootstrap/AutomaticBootstrapperFactory.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"
#include "services/content/bundles/RegisterContentBundlesTypes.h"
#include "tests/services/content/bundles/BundleFakes.h"
#include "tests/services/sync/cloud/CloudOverPeer.h"

using namespace synccloud_test;

namespace {

namespace Content = VantrelModules::Content;
// The preference key of the stored list state. The tamper test writes over this same entry, so the
// name has to stay equal to the key that PersistableStateCache::OverStoredPreference() reads.
const std::string kStoredName = "AssetBundleManagerPersistedState";

JSON::HashtablePtr Entry(const std::string& url, const std::string& externalId) {
    return JSON::Hashtable::Make({{"URL", url}, {"Filename", url + ".file"}, {"UpdatedAt", "2026-12-01T10:00:00Z"}, {"ExternalId", externalId}});
}

class AssetBundleListTest : public CloudOverPeerTest {
protected:
    // The order counts: the base fixture sets up the peer and the cloud first, the pool then
    // finishes the device registration, and the offer of version 7 is in place before Build() and
    // the first sync.
    void SetUp() override {
        CloudOverPeerTest::SetUp();
        VantrelModules::VantrelLogging::Log::SetLogLevel(VantrelModules::VantrelLogging::Level::Trace);
        ASSERT_NO_FATAL_FAILURE(PumpPool());  // the device is registered
        std::random_device random;
        // A random folder name for each test keeps bundles cached by one run from being found by
        // another.
        folder = (std::filesystem::temp_directory_path() / ("bundle-list-" + std::to_string(random()))).string();
        peer.ServeAssetBundles(7, JSON::Hashtable::Make({{"LocalizedTranslations", Entry("https://cdn/t1", "ext-t")},
                                                         {"Map1", Entry("https://cdn/m1", "ext-m")}}));
        Build();
    }
    // A new synchronizer, as the next start of the app makes one; the device stays registered.
    void RestartSynchronizer() { cloud = CS::CloudSynchronizableSystemBuilder(providers, analytics, application).BuildSystem(); }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failure, such as a folder that cannot be removed,
        // without throwing out of the teardown.
        std::filesystem::remove_all(folder, ec);
        CloudOverPeerTest::TearDown();
    }

    // Builds the list system over whatever synchronizer `cloud` holds now, so a restart is
    // RestartSynchronizer() followed by Build(). The cache folder and the stored preference carry
    // over between the two systems; the version code is asked through a callback, so a test
    // changes versionCode before it builds.
    void Build() {
        system = Content::AssetBundleSystemBuilder(analytics, cloud->cloudSynchronizer, factory, targeting)
                     .WithCache(engine::BundleCache::Open(folder))
                     .WithVersionCode([this] { return versionCode; })
                     .BuildSystem();
        // Assigning `updated` drops the subscription to the former system, while `events` keeps
        // counting across builds.
        updated = system->availableAssetBundleHandler->AvailableAssetBundlesUpdated().Subscribe([this](const Content::AssetBundleList&) { ++events; });
    }
    // A new session's run, its results delivered.
    void Sync() {
        // A failed ASSERT here leaves just this helper, which is why the tests wrap Sync() in
        // ASSERT_NO_FATAL_FAILURE. Deliver() must follow the run, since it hands the results to
        // the list.
        ASSERT_TRUE(Synchronize(true));
        cloud->cloudSynchronizableDataDistributor->Deliver();
    }
    // Lists the version of each list request in the order sent. A body that is no JSON object, or
    // has no version, counts as -1, so a malformed request shows up as a wrong element and not as
    // a missing one.
    std::vector<int> SentVersions() const {
        std::vector<int> versions;
        for (const auto& request : peer.Requests()) {
            if (request.path != peers::GameWebServicePeer::kAssetBundlesPath) continue;
            const JSON::HashtablePtr body = JSON::MiniJSON::jsonDecode(request.body).tryHashtable();
            versions.push_back(body ? body->getInt("version", -1) : -1);
        }
        return versions;
    }
    const Content::AssetBundleList& List() const { return system->availableAssetBundleHandler->AvailableAssetBundles(); }

    std::string folder;
    std::string versionCode = "120";
    std::shared_ptr<Content::AssetBundleSystem> system;
    engine::Subscription updated;
    int events = 0;
};

TEST_F(AssetBundleListTest, TheFirstSyncSendsVersionZeroAndStoresBothBundlesOnceThenHearsItIsCurrent) {
    ASSERT_NO_FATAL_FAILURE(Sync());
    // Nothing is stored yet, so the request carries 0 although the peer offers 7.
    EXPECT_EQ(SentVersions(), (std::vector<int>{0}));
    EXPECT_EQ(events, 1);
    ASSERT_EQ(List().size(), 2u);
    const Content::AssetBundleInfo& map = List().at("Map1");
    EXPECT_EQ(map.Url, "https://cdn/m1");
    EXPECT_EQ(map.Filename, "https://cdn/m1.file");
    EXPECT_EQ(map.UpdatedAt, "2026-12-01T10:00:00Z");
    EXPECT_EQ(map.ExternalId, "ext-m");
    EXPECT_TRUE(::VantrelPrefStore::HasKey(kStoredName));
    // Read through a new state object over the preference, so the checks see what was written and
    // not what the running system holds in memory.
    const auto stored = Content::PersistableStateCache::OverStoredPreference();
    EXPECT_EQ(stored->Get().AvailableAssetBundlesVersion, 7);
    // The version code is the text "120" in the fixture and is stored as the number 120.
    EXPECT_EQ(stored->Get().LastSeenBundleVersion, 120);
    EXPECT_EQ(stored->Get().AvailableAssetBundles.size(), 2u);
    // back() is the last request on any path, so this check relies on the list request being the
    // one that ends the run.
    const JSON::HashtablePtr sent = JSON::MiniJSON::jsonDecode(peer.Requests().back().body).tryHashtable();
    ASSERT_NE(sent, nullptr);
    EXPECT_NE(sent->getHashtable("targetingParameters"), nullptr);

    // The next session sends 7 and hears that it is current: logged, nothing changed or raised.
    log->lines.clear();
    ASSERT_NO_FATAL_FAILURE(Sync());
    EXPECT_EQ(SentVersions(), (std::vector<int>{0, 7}));
    EXPECT_TRUE(log->Contains("Available asset bundle list already up to date. Version: 7"));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(AssetBundleListTest, AFailedRequestKeepsTheList) {
    ASSERT_NO_FATAL_FAILURE(Sync());
    peer.Script(peers::GameWebServicePeer::kAssetBundlesPath, Http500());
    // Called directly and not through Sync(), whose ASSERT_TRUE would demand a successful run.
    // What matters here is that list, event count and stored version 7 are the same after the 500.
    Synchronize(true);
    cloud->cloudSynchronizableDataDistributor->Deliver();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(List().size(), 2u);
    EXPECT_EQ(Content::PersistableStateCache::OverStoredPreference()->Get().AvailableAssetBundlesVersion, 7);
}

TEST_F(AssetBundleListTest, AnAppUpdateEmptiesTheListAndAsksFromVersionZero) {
    ASSERT_NO_FATAL_FAILURE(Sync());
    // Set before Build(), so the new system meets the stored 120 with 121. The list is empty at
    // once, before any sync, and the next request starts from 0 again, which makes the peer send
    // both bundles anew.
    versionCode = "121";
    RestartSynchronizer();
    Build();
    EXPECT_TRUE(List().empty());
    ASSERT_NO_FATAL_FAILURE(Sync());
    EXPECT_EQ(SentVersions(), (std::vector<int>{0, 0}));
    EXPECT_EQ(List().size(), 2u);

    // The same version code again keeps what is stored.
    RestartSynchronizer();
    // The stored code is now 121 as well, so both bundles are there without another sync.
    Build();
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(AssetBundleListTest, ATamperedEntryReadsAsAnEmptyState) {
    ASSERT_NO_FATAL_FAILURE(Sync());
    ::VantrelPrefStore::SetString(kStoredName, R"({"AvailableAssetBundles":{"X":{"URL":"u"}},"AvailableAssetBundlesVersion":9})" +
                                                   std::string(64, '0'));
    // The text written above claims version 9 and a bundle X, followed by 64 zeros. Neither claim
    // comes through: the state reads as empty with version 0.
    const auto state = Content::PersistableStateCache::OverStoredPreference();
    EXPECT_TRUE(state->Get().AvailableAssetBundles.empty());
    EXPECT_EQ(state->Get().AvailableAssetBundlesVersion, 0);
}

TEST_F(AssetBundleListTest, ComposedWithTheManagedBundlesANewListLoadsOnlyOnceThePauseCheckLetsIt) {
    using State = Content::ManagedAssetbundle::State;
    VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(registry.Get());
    Content::RegisterContentBundlesTypes(registry.Get());
    // Offered at the peer itself, which has no such file: the download fails at once.
    peer.ServeAssetBundles(8, JSON::Hashtable::Make({{"Map1", Entry(peer.BaseUrl() + "/bundles/m1", "ext-m")}}));
    // A synchronizer of its own: the fixture's list is not to answer for the composed one.
    RestartSynchronizer();
    // Declared before the composition, whose pause check refers to it, so that it outlives the
    // objects that ask it.
    bool blocked = true;
    auto composition = VantrelModules::Bootstrapping::AutomaticBootstrapperFactory::Create();
    // The managed builder is named first although it needs the downloader and the list handler
    // that the other one builds; the boot has to order them by what they need.
    const std::vector<const core::reflection::TypeInfo*> composers{core::reflection::TypeOf<Content::ManagedAssetBundleSystemBuilder>(),
                                                                   core::reflection::TypeOf<Content::AssetBundleSystemBuilder>()};
    composition.composerRepository->AddComposerTypes(composers);
    auto& boot = *composition.automaticBootstrapper;
    boot.AddBuildResult(std::make_shared<Content::PauseLoadingCheck>([&blocked] { return blocked; }));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::Analytics::IAnalytics>(analytics));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizer>(cloud->cloudSynchronizer));
    boot.AddBuildResult(std::shared_ptr<Api::IRequestFactory>(factory));
    boot.AddBuildResult(std::shared_ptr<VantrelModules::VantrelCloud::TargetingParameters::ITargetingParametersHandler>(targeting));
    const auto results = boot.Boot();
    const auto manager = VantrelModules::Foundation::GetBuildResult<Content::IManagedAssetBundleManager>(*results);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(VantrelModules::Foundation::GetBuildResult<Content::IAssetBundleDownloader>(*results), nullptr);
    ASSERT_NE(VantrelModules::Foundation::GetBuildResult<Content::IAvailableAssetBundleHandler>(*results), nullptr);
    auto handler = std::make_shared<bundles_test::Recorder>();
    const auto registration = manager->RegisterManagedAssetBundleHandler("Map1", handler);

    ASSERT_NO_FATAL_FAILURE(Sync());
    // A fixed number of frames, because the load stays held for as long as `blocked` is true.
    for (int frame = 0; frame < 10; ++frame) Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(handler->heard, (std::vector<State>{State::AVAILABLE})) << "queued, and held while loading is paused";
    EXPECT_EQ(CountOf("/bundles/m1"), 0);
    // Clearing the flag is enough: no new pass is started by hand, and the held one goes on when
    // the pool is stepped.
    blocked = false;
    ASSERT_NO_FATAL_FAILURE(PumpPool());
    // The file does not exist at the peer, so the test looks for LOADING among the states and
    // expects no finished load.
    EXPECT_NE(std::find(handler->heard.begin(), handler->heard.end(), State::LOADING), handler->heard.end());
    EXPECT_EQ(CountOf("/bundles/m1"), 1) << "the composed downloader went for the offered address";
}

}  // namespace
