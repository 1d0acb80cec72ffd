// The map's bundle service: one download per kind at a time, element bundles shared by count,
// requesters that go away, bundles that do not exist, and which manager users take.
#include "tests/game/map/streaming/MapStreamingFakes.h"
#include "tests/services/content/bundles/BundleFakes.h"

namespace map_streaming_test {
namespace {

// One requester: its fiber and what its callback heard.
struct Requester {
    // A success has a bundle and no error; a failure has an error text and a null bundle.
    struct Answer {
        std::optional<std::string> error;
        std::shared_ptr<engine::AssetBundle> bundle;
    };
    // The callback captures this requester's address, so the requester must stay in place and
    // outlive its request. Answers are appended and not overwritten, which lets the tests prove
    // that a callback ran exactly once.
    BundleCallback Callback() {
        return [this](std::optional<std::string> error, std::shared_ptr<engine::AssetBundle> bundle) { answers.push_back({error, bundle}); };
    }
    Fibers::Fiber fiber;
    std::vector<Answer> answers;
};

class MapAssetBundlesTest : public ::testing::Test {
protected:
    // One service object fills both roles that the manager takes as parameters. It is created by
    // its member initializer, which runs before this body.
    MapAssetBundlesTest() { manager = MapAutomaticAssetBundleManager::Make(service, service, analytics); }

    // Starting the fiber runs the request at once up to its first wait, so a request that needs no
    // waiting has been answered when this returns.
    void RequestElement(Requester& requester, const std::string& name) {
        requester.fiber.Start(manager->DownloadAssetBundleElement(name, requester.Callback()));
    }
    void RequestSegment(Requester& requester, const std::string& name) {
        requester.fiber.Start(manager->DownloadBigMapSegment(name, requester.Callback()));
    }

    engine::Engine engine;
    std::shared_ptr<FolderBundleService> service = std::make_shared<FolderBundleService>(FixturePath("bundles"));
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<MapAutomaticAssetBundleManager> manager;
};

// The left marks give 1 and 2 and the right ones 3 and 4, with the digit added to the side's first
// number: R1 is 3 + 1 = 4. A name without a mark gives 0, and so does "l1", as case counts.
TEST(MapImageQuadrantTest, NamesTheQuadrantByTheFirstMarkInOrder) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"worldmap_3_L1", 2}, {"worldmap_3_L0", 1}, {"worldmap_3_R1", 4}, {"worldmap_3_R0", 3}, {"worldmap_3", 0},
        // "L1" is looked for before "R0", wherever they stand.
        {"R0_L1", 2}, {"R1_L0", 1}, {"l1", 0}};
    for (const auto& [name, quadrant] : cases) EXPECT_EQ(MapAssetBundles::GetMapImageQuadrant(name), quadrant) << name;
}

TEST_F(MapAssetBundlesTest, TwoElementsOfOneBundleInOneFrameDownloadItOnce) {
    // The delay keeps the first download open while the second request arrives. Without an overlap
    // the test would not show that the second one waits.
    service->delayFrames = 3;
    Requester first, second;
    RequestElement(first, "assetBundleElement_Lantern");
    RequestElement(second, "assetBundleElement_Lantern");
    EXPECT_TRUE(manager->mapViewElementRequestInProgress);
    ASSERT_TRUE(StepUntil(engine, [&] { return first.fiber.IsTerminated() && second.fiber.IsTerminated(); }));

    EXPECT_EQ(service->downloads, std::vector<std::string>{"assetBundleElement_Lantern"});
    ASSERT_EQ(first.answers.size(), 1u);
    ASSERT_EQ(second.answers.size(), 1u);
    EXPECT_FALSE(first.answers[0].error);
    EXPECT_FALSE(second.answers[0].error);
    ASSERT_NE(first.answers[0].bundle, nullptr);
    // Both requesters hold the very same bundle object, not two copies of it.
    EXPECT_EQ(second.answers[0].bundle, first.answers[0].bundle) << "the second is served from the table";
    ASSERT_EQ(manager->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Lantern"), 1u);
    // Downloading puts the bundle in the table but does not count as using it. Users have to call
    // AcquireAssetBundle themselves, and the count starts at 0 until they do.
    EXPECT_EQ(manager->uniqueAssetBundleElementPrefabs["assetBundleElement_Lantern"].refCount, 0);
    EXPECT_FALSE(manager->mapViewElementRequestInProgress);
}

// The count goes 0, 2, 1, 0. The bundle stays loaded at 1, and reaching 0 both unloads it and
// removes its entry.
TEST_F(MapAssetBundlesTest, TheLastReleaseUnloadsTheBundleOnce) {
    Requester requester;
    RequestElement(requester, "assetBundleElement_Lantern");
    ASSERT_TRUE(StepUntil(engine, [&] { return requester.fiber.IsTerminated(); }));
    ASSERT_EQ(requester.answers.size(), 1u);
    const auto bundle = requester.answers[0].bundle;
    ASSERT_NE(bundle, nullptr);

    manager->AcquireAssetBundle("assetBundleElement_Lantern");
    manager->AcquireAssetBundle("assetBundleElement_Lantern");
    manager->ReleaseAssetBundle("assetBundleElement_Lantern");
    EXPECT_FALSE(bundle->IsUnloaded());
    EXPECT_EQ(manager->uniqueAssetBundleElementPrefabs["assetBundleElement_Lantern"].refCount, 1);
    manager->ReleaseAssetBundle("assetBundleElement_Lantern");
    EXPECT_TRUE(bundle->IsUnloaded());
    // The entry has to go together with the bundle; otherwise the next request would be served an
    // unloaded bundle from the table.
    EXPECT_EQ(manager->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Lantern"), 0u);
    // A release without an entry is only logged.
    manager->ReleaseAssetBundle("assetBundleElement_Lantern");
    EXPECT_TRUE(analytics->clientErrors.empty());
}

TEST_F(MapAssetBundlesTest, ACountReachingZeroOnANullBundleIsReported) {
    // The entry is put in by hand with a null bundle. Acquire raises its count to 1 and Release
    // brings it back to 0, which is when the manager tries to unload.
    manager->uniqueAssetBundleElementPrefabs["assetBundleElement_Ghost"] = {nullptr, 0};
    manager->AcquireAssetBundle("assetBundleElement_Ghost");
    manager->ReleaseAssetBundle("assetBundleElement_Ghost");
    ASSERT_EQ(analytics->clientErrors.size(), 1u);
    EXPECT_EQ(analytics->clientErrors[0].name, "attemptingToUnloadNullAssetBundle");
    EXPECT_EQ(analytics->clientErrors[0].data0, "assetBundleElement_Ghost");
    EXPECT_TRUE(analytics->clientErrors[0].hasStackTrace);
    // The entry is removed in spite of the error, so the name can be requested again.
    EXPECT_EQ(manager->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Ghost"), 0u);
}

TEST_F(MapAssetBundlesTest, ATerminatedRequesterHearsNothingAndTheLateBundleIsUnloaded) {
    service->delayFrames = 3;
    Requester gone;
    RequestElement(gone, "assetBundleElement_Lantern");
    // One step of the three-frame delay: the download is under way but has not delivered when the
    // requester goes.
    engine.Step();
    ASSERT_TRUE(manager->mapViewElementRequestInProgress);
    gone.fiber.Terminate();
    // The download runs on without its requester. The flag has to fall when it ends, or later
    // element requests would wait forever.
    ASSERT_TRUE(StepUntil(engine, [&] { return !manager->mapViewElementRequestInProgress; }));

    EXPECT_TRUE(gone.answers.empty());
    ASSERT_EQ(service->delivered.size(), 1u);
    EXPECT_TRUE(service->delivered[0]->IsUnloaded()) << "the late bundle is not leaked";
    // Nobody is left to acquire the bundle, so it must not enter the table, where no release would
    // ever bring its count back to zero.
    EXPECT_TRUE(manager->uniqueAssetBundleElementPrefabs.empty());

    Requester next;
    RequestElement(next, "assetBundleElement_Lantern");
    ASSERT_TRUE(StepUntil(engine, [&] { return next.fiber.IsTerminated(); }));
    ASSERT_EQ(next.answers.size(), 1u);
    EXPECT_NE(next.answers[0].bundle, nullptr);
    // The second download proves that the new requester got a fresh bundle and not the one that
    // was unloaded.
    EXPECT_EQ(service->downloads.size(), 2u);
}

// Availability is checked before the request joins the queue, so a miss neither waits for a
// running download nor sets an in-progress flag.
TEST_F(MapAssetBundlesTest, AMissingBundleAnswersAtOnceWithoutTakingTheQueue) {
    struct Case {
        bool segment;
        std::string name, text;
    };
    const std::vector<Case> cases = {
        {false, "assetBundleElement_Nothing", "Map Element not present in available asset bundles."},
        {true, "worldmap_9", "Big map segment not present in available asset bundles."},
        // A name that would reach outside the bundle folder is a miss, never a path.
        {true, "../outside", "Big map segment not present in available asset bundles."},
        {false, "assetBundleElement_..\\outside", "Map Element not present in available asset bundles."},
    };
    for (const Case& c : cases) {
        Requester requester;
        if (c.segment) RequestSegment(requester, c.name);
        else RequestElement(requester, c.name);
        // No engine step has been made, so the answer must have come during the call itself.
        EXPECT_TRUE(requester.fiber.IsTerminated()) << c.name;
        ASSERT_EQ(requester.answers.size(), 1u) << c.name;
        EXPECT_EQ(requester.answers[0].error, c.text);
        EXPECT_EQ(requester.answers[0].bundle, nullptr);
        EXPECT_FALSE(manager->mapViewElementRequestInProgress);
        EXPECT_FALSE(manager->bigMapSegmentRequestInProgress);
    }
    // None of the four names got as far as the service's download.
    EXPECT_TRUE(service->downloads.empty());
    // Without a callback nothing is called.
    Fibers::Fiber quiet;
    // The caller may leave out the callback, and the fiber must still end on the miss.
    quiet.Start(manager->DownloadAssetBundleElement("assetBundleElement_Nothing", nullptr));
    EXPECT_TRUE(quiet.IsTerminated());
}

// Elements and segments have a queue each, so one of each kind may load side by side, while two of
// the same kind follow one another.
TEST_F(MapAssetBundlesTest, EachKindDownloadsOneAtATimeAndSegmentsAreNotShared) {
    service->delayFrames = 2;
    Requester element, segmentA, segmentB;
    RequestElement(element, "assetBundleElement_Lantern");
    RequestSegment(segmentA, "worldmap_3_L1");
    RequestSegment(segmentB, "worldmap_3_L1");
    // Three requests were made, but the second segment waits for the first, which leaves one
    // element and one segment active.
    EXPECT_EQ(service->active, 2) << "an element and a segment at once";
    int mostAtOnce = 0;
    ASSERT_TRUE(StepUntil(engine, [&] {
        // The highest number is taken over all the frames, because a brief overlap of the two
        // segments would not show in the final state.
        mostAtOnce = std::max(mostAtOnce, service->active);
        return element.fiber.IsTerminated() && segmentA.fiber.IsTerminated() && segmentB.fiber.IsTerminated();
    }));
    EXPECT_EQ(mostAtOnce, 2);
    // Both segment requests use the same name and still cause two downloads with two separate
    // bundles. Segments do not enter the shared table, so the manager keeps no count for them.
    EXPECT_EQ(std::count(service->downloads.begin(), service->downloads.end(), "worldmap_3_L1"), 2);
    ASSERT_EQ(segmentA.answers.size(), 1u);
    ASSERT_EQ(segmentB.answers.size(), 1u);
    EXPECT_NE(segmentA.answers[0].bundle, segmentB.answers[0].bundle);
    EXPECT_EQ(manager->uniqueAssetBundleElementPrefabs.count("worldmap_3_L1"), 0u);
}

// A failed download has to undo as much as a successful one does: the flag falls, and no entry is
// left that would serve a null bundle to the next requester.
TEST_F(MapAssetBundlesTest, ADownloadErrorReachesTheRequesterAndFreesTheQueue) {
    service->failing = {"assetBundleElement_Lantern"};
    service->delayFrames = 1;
    Requester requester;
    RequestElement(requester, "assetBundleElement_Lantern");
    ASSERT_TRUE(StepUntil(engine, [&] { return requester.fiber.IsTerminated(); }));
    ASSERT_EQ(requester.answers.size(), 1u);
    EXPECT_EQ(requester.answers[0].error, "Download of assetBundleElement_Lantern failed");
    EXPECT_EQ(requester.answers[0].bundle, nullptr);
    EXPECT_FALSE(manager->mapViewElementRequestInProgress);
    EXPECT_TRUE(manager->uniqueAssetBundleElementPrefabs.empty());
}

// The same question is asked before and after a download, so a fixed answer could not pass.
TEST_F(MapAssetBundlesTest, CachedQueriesAskTheService) {
    EXPECT_FALSE(manager->IsAssetBundleElementCached("assetBundleElement_Lantern"));
    Requester requester;
    RequestElement(requester, "assetBundleElement_Lantern");
    ASSERT_TRUE(StepUntil(engine, [&] { return requester.fiber.IsTerminated(); }));
    EXPECT_TRUE(manager->IsAssetBundleElementCached("assetBundleElement_Lantern"));
}

// The manager over the offered list: URLs from the list, its own texts, the same sharing.
class ListedMapAssetBundlesTest : public ::testing::Test {
protected:
    // The list is filled before the manager is made, so the lantern is on offer from the start.
    ListedMapAssetBundlesTest() {
        list->list["assetBundleElement_Lantern"] = bundles_test::Info("https://cdn.test/lantern");
        listed = MapAssetBundleManager::Make(list, downloader, analytics);
    }
    engine::Engine engine;
    std::shared_ptr<bundles_test::FakeList> list = std::make_shared<bundles_test::FakeList>();
    std::shared_ptr<bundles_test::FakeDownloader> downloader = std::make_shared<bundles_test::FakeDownloader>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<MapAssetBundleManager> listed;
};

TEST_F(ListedMapAssetBundlesTest, DownloadsTheListedUrlOnceForTwoElements) {
    Requester first, second;
    first.fiber.Start(listed->DownloadAssetBundleElement("assetBundleElement_Lantern", first.Callback()));
    second.fiber.Start(listed->DownloadAssetBundleElement("assetBundleElement_Lantern", second.Callback()));
    ASSERT_TRUE(StepUntil(engine, [&] { return first.fiber.IsTerminated() && second.fiber.IsTerminated(); }));
    // The downloader is asked for the address from the list and not for the bundle's name. The
    // table below still uses the name as its key.
    EXPECT_EQ(downloader->asked, std::vector<std::string>{"https://cdn.test/lantern"});
    ASSERT_EQ(second.answers.size(), 1u);
    ASSERT_NE(second.answers[0].bundle, nullptr);
    EXPECT_EQ(second.answers[0].bundle, first.answers[0].bundle);
    EXPECT_EQ(listed->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Lantern"), 1u);
    EXPECT_TRUE(listed->IsAssetBundleElementCached("assetBundleElement_Lantern"));
    EXPECT_FALSE(listed->IsAssetBundleElementCached("assetBundleElement_Nothing"));
}

// These texts differ from the automatic manager's, down to the missing full stop, so code that
// compares them must know which manager answered. Both answers come without an engine step.
TEST_F(ListedMapAssetBundlesTest, MissingBundlesHaveTheirOwnTexts) {
    Requester element, segment;
    element.fiber.Start(listed->DownloadAssetBundleElement("assetBundleElement_Nothing", element.Callback()));
    segment.fiber.Start(listed->DownloadBigMapSegment("worldmap_1", segment.Callback()));
    ASSERT_EQ(element.answers.size(), 1u);
    EXPECT_EQ(element.answers[0].error, "MapViewElement Assetbundle not present in available asset bundles");
    ASSERT_EQ(segment.answers.size(), 1u);
    EXPECT_EQ(segment.answers[0].error, "Big map segment not present in available asset bundles");
    EXPECT_TRUE(downloader->asked.empty());
}

// The listed manager wins even though the automatic one was created after it, so the choice does
// not depend on the order of creation.
TEST_F(ListedMapAssetBundlesTest, UsersTakeTheListedManagerWhenOneExists) {
    auto service = std::make_shared<FolderBundleService>(FixturePath("bundles"));
    auto automatic = MapAutomaticAssetBundleManager::Make(service, service, analytics);
    EXPECT_EQ(CurrentMapAssetBundles(), listed);
    // The fixture held the last reference. That the manager is gone afterwards shows that the
    // lookup does not keep it alive, so its owner must hold on to it for as long as the map needs
    // it.
    listed.reset();
    EXPECT_EQ(CurrentMapAssetBundles(), automatic);
    automatic.reset();
    EXPECT_EQ(CurrentMapAssetBundles(), nullptr);
}

}  // namespace
}  // namespace map_streaming_test
