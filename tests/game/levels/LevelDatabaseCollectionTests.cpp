// The database collection's find rules: themes, downloaded bundles and their failures, shipped
// databases.
#include "game/levels/LevelDatabaseCollection.h"
#include "game/levels/LevelProxy.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"

#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/bundles/StandInAssetBundleManager.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

using VantrelModules::Analytics::RecordingAnalytics;
using VantrelModules::Content::AssetBundleInfo;
using VantrelModules::Content::StandInAssetBundleManager;
using State = VantrelModules::Content::ManagedAssetbundle::State;

// A one-entry "Main" database whose stub names `levelPath`, as a bundle's asset text.
std::string DatabaseText(const std::string& levelPath, int humanNumber) {
    // The path goes between the raw string pieces as it is, with no JSON escaping, so a quote or
    // backslash in it would break the text. The number tells copies apart: the shipped first level
    // reads 1, the delivered ones 77 or 5.
    return R"({"_type_":"MainLevelDatabase","levelStubs":[{"metaClassType":"LevelAsset+MetaData","assetResourcePath":")" + levelPath +
           R"(","humanNumber":)" + std::to_string(humanNumber) + R"(,"index":0,"starThresholds":[1,2,3]}]})";
}

// A playable level's text (the first shipped level's).
std::string LevelText() { return engine::Resources::LoadText("Levels/level-01")->text; }

class LevelDatabaseCollectionTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the engine, the bundle manager and the
    // analytics recorder exist by the time the collection takes them. The current collection and
    // the loaded level assets are static state, which is why the constructor and destructor both
    // clear them.
    LevelDatabaseCollectionTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        LoadedLevelAssets::Reset();
        LevelDatabaseClassRegistry classes;
        RegisterStandInLevelDatabases(classes);
        collection = std::make_shared<LevelDatabaseCollection>(bundles, analytics, nullptr, classes);
        // Proxies in these tests are built from a map id alone, so they can reach this collection
        // only once it is the current one.
        ILevelDatabaseCollection::SetCurrent(collection);
        collection->RegisterLevelDatabaseListener("Main");
        // The repeat is deliberate: the first test expects the two calls to reach the bundle
        // manager as one registration.
        collection->RegisterLevelDatabaseListener("Main");
        // Subscribed before any lookup, so the list would also show an event raised for a shipped
        // database.
        subscription = collection->OnLevelDatabaseLoaded().Subscribe([this](const MapIdentifier& map, const auto&) { loaded.push_back(map); });
    }
    ~LevelDatabaseCollectionTest() override {
        // Without this the next test's proxies could still find this fixture's collection through
        // the static accessor.
        ILevelDatabaseCollection::Reset();
        LoadedLevelAssets::Reset();
    }

    // Delivers a bundle for "Main" and consumes it.
    void Deliver(std::map<std::string, std::string> assets, const char* filename = "LevelDatabase-android-Main-r-512-x.assetbundle") {
        // The bundle is left waiting, not consumed. The default file name carries the revision 512
        // that the first test reads back.
        bundles->SetState("Main", State::AWAITING_CONSUMPTION, engine::AssetBundle::FromAssets("Main", std::move(assets)),
                          AssetBundleInfo{"https://cdn/main", filename, std::nullopt, std::nullopt});
        // This call takes the bundle from AWAITING_CONSUMPTION to CONSUMED; a test that skipped it
        // would still be looking at a waiting bundle.
        collection->UpdateLevelDatabasesIfAvailable();
    }
    // Builds a new proxy per call, so the number comes from whichever database the collection
    // finds at that moment. A change of source shows up as a change of number.
    int HumanNumberOfFirst() { return LevelProxy(MapIdentifier("Main"), std::vector<int>{0}).HumanNumber(); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    engine::Engine engine;
    std::shared_ptr<StandInAssetBundleManager> bundles = std::make_shared<StandInAssetBundleManager>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<LevelDatabaseCollection> collection;
    engine::Subscription subscription;
    std::vector<MapIdentifier> loaded;
};

// Follows one map through its sources: shipped (1), downloaded (77), then shipped again after the
// unload. Analytics must stay empty throughout, since nothing here is a failure.
TEST_F(LevelDatabaseCollectionTest, ADownloadedDatabaseWinsOnceConsumedAndGoesWithItsBundle) {
    EXPECT_EQ(bundles->registrations, 1);
    EXPECT_EQ(HumanNumberOfFirst(), 1) << "shipped";
    // The database is looked up under the map id followed by "leveldatabase". Its stub path
    // "Assets/Bundle/extra.asset" is matched to the bundle entry "extra", without folder or
    // extension.
    Deliver({{"Mainleveldatabase", DatabaseText("Assets/Bundle/extra.asset", 77)}, {"extra", LevelText()}});
    EXPECT_EQ(bundles->Bundle("Main")->CurrentState(), State::CONSUMED);
    const auto downloaded = collection->GetLevelDatabase(MapIdentifier("Main"));
    EXPECT_EQ(downloaded->DatabaseRevision(), 512);
    EXPECT_EQ(downloaded->AssetBundleURL(), "https://cdn/main");
    EXPECT_EQ(HumanNumberOfFirst(), 77);
    EXPECT_NE(std::dynamic_pointer_cast<LevelAsset>(LevelProxy(MapIdentifier("Main"), std::vector<int>{0}).LevelAsset()), nullptr);
    // The shipped lookup, the delivery and several later requests leave a single entry.
    EXPECT_EQ(loaded, (std::vector<MapIdentifier>{MapIdentifier("Main")})) << "raised once: cached after";
    // The typed lookup returns the very object the untyped one gave, not a second decoded copy.
    EXPECT_EQ(collection->GetLevelDatabase<MapLevelDatabase>(MapIdentifier("Main")), downloaded);

    bundles->SetState("Main", State::UNLOADED);
    // Written straight to the field instead of through SetState, so the following lookup meets a
    // bundle in state NONE.
    bundles->Bundle("Main")->currentState = State::NONE;
    EXPECT_EQ(HumanNumberOfFirst(), 1) << "the unloaded bundle's copy is dropped";
    EXPECT_TRUE(analytics->events.empty());
}

// The failure is not remembered: two requests give two events, and both still answer from the
// shipped database.
TEST_F(LevelDatabaseCollectionTest, ABundleWithoutTheDatabaseIsReportedOnEveryRequest) {
    Deliver({{"other", "{}"}});
    EXPECT_EQ(HumanNumberOfFirst(), 1);
    EXPECT_EQ(HumanNumberOfFirst(), 1);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].EventName, "clientError");
    EXPECT_EQ(analytics->events[0].Params.at("errorName"), "[LevelDatabaseCollection] Cant find Level database in asset bundle ");
    EXPECT_EQ(analytics->events[0].Params.at("data0"), "Mainleveldatabase");
    EXPECT_FALSE(analytics->events[0].Params.contains("data1"));
    EXPECT_FALSE(analytics->events[0].Params.at("stackTrace").empty());
    // An unknown map gives null, so callers must check the result before using it.
    EXPECT_EQ(collection->GetLevelDatabase(MapIdentifier("Nowhere")), nullptr);
    EXPECT_EQ(collection->GetLevelDatabase<LevelDatabase>(MapIdentifier("EndlessChallenge"))->NumberOfAvailableLevels(), 1);
}

// A downloaded level that cannot be loaded costs the map its downloaded database: the request
// reports one error, answers with the shipped level, and later lookups stay on the shipped copy.
TEST_F(LevelDatabaseCollectionTest, BrokenDownloadedLevelsFallBackToTheShippedDatabase) {
    struct Case {
        const char* path;
        const char* error;
    };
    // A bundled stub loads by file name, so an empty path fails as a missing asset does.
    for (const Case c : {Case{"", "Failed loading level!"}, Case{"Assets/Bundle/missing.asset", "Failed loading level!"},
                         Case{"Assets/Bundle/broken.asset", "Failed loading level!"}}) {
        // Events are counted per round, so those of the previous round have to go first.
        analytics->events.clear();
        Deliver({{"Mainleveldatabase", DatabaseText(c.path, 77)}, {"broken", "{\"_type_\":\"LevelAsset\"}"}});
        // The human number is stored in the stub, so it reads correctly even though the level
        // behind it cannot be loaded. The fault shows only when the asset is requested below.
        ASSERT_EQ(HumanNumberOfFirst(), 77) << c.path;
        const auto asset = LevelProxy(MapIdentifier("Main"), std::vector<int>{0}).LevelAsset();
        EXPECT_NE(std::dynamic_pointer_cast<LevelAsset>(asset), nullptr) << "level-01, shipped";
        EXPECT_EQ(HumanNumberOfFirst(), 1) << "the broken copy is not read again";
        ASSERT_EQ(analytics->events.size(), 1u);
        EXPECT_EQ(analytics->events[0].Params.at("errorName"), c.error);
        // Ends the round. The next delivery must read 77 again, although this round's copy was
        // rejected.
        bundles->SetState("Main", State::UNLOADED);
    }
}

// The fallback is for downloaded content. A shipped stub with a bad path throws to the caller and
// records no event.
TEST_F(LevelDatabaseCollectionTest, ShippedContentKeepsItsErrors) {
    auto broken = std::make_shared<MapLevelDatabase>("DailyQuestLevelDatabase", MapIdentifier("Daily"));
    LevelStub stub;
    stub.assetResourcePath = "Assets/NotResources/x.asset";
    broken->levelStubs.push_back(stub);
    collection->AddShippedDatabase(broken);
    EXPECT_THROW((void)LevelProxy(MapIdentifier("Daily"), std::vector<int>{0}).LevelAsset(), LevelStubPathError);
    EXPECT_TRUE(analytics->events.empty());
}

// A theme's database is looked up under the theme's name, "Winterleveldatabase", yet answers for
// "Main". The second theme has no database and must not hide the first.
TEST_F(LevelDatabaseCollectionTest, AThemeBundleStandsInForAMap) {
    collection->AddThemeAssetBundle(MapIdentifier("Main"), MapIdentifier("Winter"),
                                    engine::AssetBundle::FromAssets("Winter", {{"Winterleveldatabase", DatabaseText("W/winter-1.asset", 5)}}));
    collection->AddThemeAssetBundle(MapIdentifier("Main"), MapIdentifier("Other"), engine::AssetBundle::FromAssets("Other", {}));
    EXPECT_EQ(HumanNumberOfFirst(), 5);
    const auto themed = collection->GetLevelDatabase(MapIdentifier("Main"));
    // A themed database has bundle info, but without a file name, so code reading the name must
    // allow for its absence.
    ASSERT_TRUE(themed->assetBundleInfo);
    EXPECT_FALSE(themed->assetBundleInfo->Filename);
    // Two lookups give two objects, so a caller cannot compare pointers to tell whether the themed
    // database has changed.
    EXPECT_NE(themed, collection->GetLevelDatabase(MapIdentifier("Main"))) << "read anew each time";
    // Removal names the map and not the theme; afterwards the shipped number 1 is back.
    collection->RemoveThemeAssetBundle(MapIdentifier("Main"));
    EXPECT_EQ(HumanNumberOfFirst(), 1);
}

}  // namespace
}  // namespace levels
