// Event upload over real HTTP against loopback collectors: pools sent oldest first and deleted on
// acceptance, rejections kept until the store is rebuilt, failover by return code, the body as
// stored, records logged during a send, the wait for the install id, and storage failures.
#include "engine/scene/Engine.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/upload/EventsUploader.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

#include <gtest/gtest.h>

namespace A = VantrelModules::Analytics;
namespace JSON = VantrelModules::JSON;
namespace fs = std::filesystem;
using namespace upload_test;

namespace {

// The collectors and the uploader's signing are built from this same value, and the names
// "vantrel" and "TESTSIG" are repeated on both sides as well. Change one side alone and the two no
// longer agree.
const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";
const std::string kAppId = "fablewick";

peers::AnalyticsCollectorPeer::Settings CollectorSettings() { return {kAppId, "vantrel", kSecret, "TESTSIG"}; }

// Record(1) is {"eventName":"e1","n":1}. Files and request bodies are compared with this text
// character by character, so its key order and lack of spaces must match what the uploader stores
// for the same event.
std::string Record(int n) { return R"({"eventName":"e)" + std::to_string(n) + R"(","n":)" + std::to_string(n) + "}"; }

// Parsed from the text of Record(n), so a record that went in as a table can be looked for as
// Record(n) in a file or a body.
JSON::HashtablePtr RecordTable(int n) { return JSON::MiniJSON::jsonDecode(Record(n)).tryHashtable(); }

// Each test gets its own temporary folder, two running collectors and a clock that stands still.
// Whatever a test needs on disk has to be written before it calls Uploader, because the store
// reads the existing pool files when it opens.
class UploadOverPeer : public ::testing::Test {
protected:
    UploadOverPeer() {
        first.Start(0);
        second.Start(0);
        installId->id = "install-1";
        clock->ticks = runtime::util::DateTime(2024, 3, 31, 12, 0, 0, runtime::util::DateTimeKind::Utc).Ticks();
    }

    // Every call builds a new uploader over the same folder, clock and install id, so a second
    // call in one test acts like a restart of the app. A facade passed in replaces the plain file
    // system, which lets a test make appends fail.
    std::shared_ptr<A::EventsUploader> Uploader(std::vector<std::string> urls, std::shared_ptr<RT::IFileSystem> facade = nullptr) {
        auto generator = std::make_shared<A::AndroidSignatureHeadersGenerator>(A::SigningSecret{"vantrel", kSecret}, "TESTSIG");
        auto headers = std::make_shared<A::UploadHeadersBuilderWithInstallId>(A::PackageFacts{"com.example.bubbles", "5.1.3", "412", "TESTSIG"},
                                                                               generator, installId);
        A::EventsUploader::Setup setup;
        setup.uploadRunner = std::make_shared<A::UploadRequestRunner>(headers, "production", 10.0);
        setup.installId = installId;
        setup.environment = "production";
        setup.appId = kAppId;
        setup.userId = "abc";  // starts on the first of two endpoints
        setup.collectUrls = std::move(urls);
        setup.fileSystem = facade ? facade : fileSystem;
        setup.clock = clock;
        return A::EventsUploader::Create(std::move(setup));
    }
    std::vector<std::string> BothCollectors() const { return {first.CollectUrl(), second.CollectUrl()}; }

    fs::path Folder() const { return folder.path / "VantrelAnalytics" / "production" / "PersistedEvents"; }
    // A pool file made before the store opens; `index` orders them by age.
    fs::path WritePool(int index, const std::string& text) {
        // Index 0 is the very time the fixture's clock shows and each further index is 100 ns
        // later. Pools written with 0, 1 and 2 therefore load in that order, and a pool the store
        // adds meanwhile needs a name of its own.
        const fs::path file = Folder() / (std::to_string(133563600000000000LL + index) + ".rawevents");
        WriteFile(file, text);
        return file;
    }
    // Keeps the order of Posts(), which the tests compare with the order the pools should go out
    // in.
    static std::vector<std::string> Bodies(const peers::AnalyticsCollectorPeer& peer) {
        std::vector<std::string> bodies;
        for (const auto& post : peer.Posts()) bodies.push_back(post.body);
        return bodies;
    }

    // Members are built in the order they are declared and destroyed in reverse, so the engine
    // exists before the collectors and outlives them. Likewise the folder must stay above the file
    // system, whose initializer reads its path.
    engine::Engine eng;
    TempFolder folder;
    std::shared_ptr<RT::FileSystem> fileSystem = FileSystemOver(folder.path);
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
    // Shared with the uploader rather than copied, so a test can take the id away or set another
    // one after the uploader is built.
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    peers::AnalyticsCollectorPeer first{CollectorSettings()};
    peers::AnalyticsCollectorPeer second{CollectorSettings()};
};

}  // namespace

// One call to UploadEvents goes through all waiting pools, one request for each. The stored text
// "r1,r2," becomes {"eventList":[r1,r2]}: the last comma goes and the records themselves are
// unchanged.
TEST_F(UploadOverPeer, ThreePoolsAcceptedGoOutOldestFirstAsStoredAndTheirFilesGo) {
    const fs::path files[] = {WritePool(0, Record(1) + "," + Record(2) + ","), WritePool(1, Record(3) + ","), WritePool(2, Record(4) + ",")};
    auto uploader = Uploader(BothCollectors());
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));

    EXPECT_EQ(Bodies(first), (std::vector<std::string>{"{\"eventList\":[" + Record(1) + "," + Record(2) + "]}",
                                                       "{\"eventList\":[" + Record(3) + "]}", "{\"eventList\":[" + Record(4) + "]}"}));
    for (const auto& post : first.Posts()) EXPECT_EQ(post.rc, 0);
    for (const fs::path& file : files) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(uploader->Store().Pools().empty());
    EXPECT_EQ(first.CountOfEvent("e1"), 1);
    // Three requests carried four records, so the count follows the records and not the requests.
    EXPECT_EQ(first.CountOfInstallId("install-1"), 4);
    EXPECT_TRUE(second.Posts().empty());
    EXPECT_FALSE(uploader->UploadInProgress());
}

// This pool was written by the running store itself, so acceptance empties it and keeps it as the
// newest. Pools loaded from files, as in the test before, are deleted instead.
TEST_F(UploadOverPeer, RecordsStoredAfterAnAcceptedPoolGoOutAloneThroughTheSameEmptiedFile) {
    auto uploader = Uploader(BothCollectors());
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(1))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_EQ(uploader->Store().Pools().size(), 1u);
    const auto pool = uploader->Store().Pools()[0];
    EXPECT_TRUE(pool->IsEmpty());
    EXPECT_FALSE(pool->IsLocked);

    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(2))));
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(3))));
    // Compares the pointers, so it holds only if both records went into the very pool that was
    // emptied, not into a new one with equal contents.
    EXPECT_EQ(uploader->Store().Pools(), std::vector<std::shared_ptr<A::EventsPool>>{pool});
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    // The second body must not begin with record 1: a file that was not really emptied would send
    // it twice.
    EXPECT_EQ(Bodies(first), (std::vector<std::string>{"{\"eventList\":[" + Record(1) + "]}",
                                                       "{\"eventList\":[" + Record(2) + "," + Record(3) + "]}"}));
    for (const auto& post : first.Posts()) EXPECT_EQ(post.rc, 0);
    EXPECT_EQ(ReadFile(pool->FilePath()), "");
    // Built again, as after a kill: nothing is sent a second time, and the empty file goes.
    auto rebuilt = Uploader(BothCollectors());
    ASSERT_TRUE(RunToEnd(rebuilt->UploadEvents()));
    EXPECT_EQ(first.Posts().size(), 2u);
    EXPECT_TRUE(rebuilt->Store().Pools().empty());
    EXPECT_FALSE(fs::exists(pool->FilePath()));
}

TEST_F(UploadOverPeer, ARejectedPoolStaysAndIsSentAgainOnlyAfterTheStoreIsRebuilt) {
    const fs::path oldest = WritePool(0, Record(1) + ",");
    const fs::path newer = WritePool(1, Record(2) + ",");
    auto uploader = Uploader(BothCollectors());
    // The forced code covers one post only: the first pool is answered with -5 and the second
    // normally with 0.
    first.SetForcedCode(-5, 1);
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_EQ(first.Posts().size(), 2u);  // the run went on with the next pool
    EXPECT_EQ(first.Posts()[0].rc, -5);
    EXPECT_EQ(first.Posts()[1].rc, 0);
    EXPECT_TRUE(fs::exists(oldest));
    EXPECT_FALSE(fs::exists(newer));
    // A rejection concerns the pool and not the collector, so -5 does not move the uploader to the
    // other address, unlike the codes in the next test.
    EXPECT_EQ(uploader->ActiveCollectorIndex(), 0);

    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    EXPECT_EQ(first.Posts().size(), 2u);  // not again in this run of the app

    // A new store loads the files that are still there without any locks, which makes the rejected
    // pool available again.
    uploader->CreateEventsStore();
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_EQ(first.Posts().size(), 3u);
    EXPECT_EQ(first.Posts()[2].body, "{\"eventList\":[" + Record(1) + "]}");
    EXPECT_FALSE(fs::exists(oldest));
}

// Each of these answers says that the collector is of no use, not that the pool is bad. The run
// stops at once, the pool stays unlocked on disk, and the uploader moves to the next address for
// its next run.
TEST_F(UploadOverPeer, AnUnusableCollectorUnlocksThePoolAndTheNextRunGoesToTheNext) {
    struct Case {
        const char* name;
        std::function<void(peers::AnalyticsCollectorPeer&)> steer;
    };
    const Case cases[] = {
        {"rc -1000", [](auto& peer) { peer.SetForcedCode(-1000); }},
        {"rc -1001", [](auto& peer) { peer.SetForcedCode(-1001); }},
        {"not JSON (-20000)", [](auto& peer) { peer.SetSteer(peers::AnalyticsCollectorPeer::Steer::NotJson); }},
        {"{} without a numeric rc (-20000)", [](auto& peer) { peer.SetSteer(peers::AnalyticsCollectorPeer::Steer::EmptyObject); }},
        {"HTTP 500 (-10000)", [](auto& peer) { peer.SetSteer(peers::AnalyticsCollectorPeer::Steer::ServerError); }},
        {"connection reset (-10000)", [](auto& peer) { peer.SetSteer(peers::AnalyticsCollectorPeer::Steer::Reset); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New collectors for each case, so that neither the post counts nor the steering of an
        // earlier case carry over.
        peers::AnalyticsCollectorPeer failing(CollectorSettings()), backup(CollectorSettings());
        failing.Start(0);
        backup.Start(0);
        c.steer(failing);
        // Pools left by a case that failed would otherwise be sent in the next one and spoil its
        // counts.
        fs::remove_all(Folder());
        const fs::path pool = WritePool(0, Record(1) + ",");
        WritePool(1, Record(2) + ",");
        auto uploader = Uploader({failing.CollectUrl(), backup.CollectUrl()});

        ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
        EXPECT_EQ(failing.Posts().size(), 1u);  // the run ended at the failure
        EXPECT_TRUE(fs::exists(pool));
        EXPECT_FALSE(uploader->Store().Pools().front()->IsLocked);
        EXPECT_EQ(uploader->ActiveCollectorIndex(), 1);

        // The switch to the second address lasts into this run, which starts again from the oldest
        // pool, so the backup gets both in their order.
        ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
        EXPECT_EQ(Bodies(backup), (std::vector<std::string>{"{\"eventList\":[" + Record(1) + "]}", "{\"eventList\":[" + Record(2) + "]}"}));
        EXPECT_FALSE(fs::exists(pool));
        EXPECT_EQ(failing.Posts().size(), 1u);
    }
}

// With a single address, moving on to the next one leads back to the same collector, so the pool
// is tried there again and not given up.
TEST_F(UploadOverPeer, ANoResponseOnASingleCollectorSendsTheSamePoolThereNextRun) {
    const fs::path pool = WritePool(0, Record(1) + ",");
    auto uploader = Uploader({first.CollectUrl()});
    first.SetSteer(peers::AnalyticsCollectorPeer::Steer::ServerError);
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    first.SetSteer(peers::AnalyticsCollectorPeer::Steer::Check);
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_EQ(first.Posts().size(), 2u);
    EXPECT_EQ(first.Posts()[1].rc, 0);
    EXPECT_FALSE(fs::exists(pool));
}

TEST_F(UploadOverPeer, ARecordLoggedDuringASendGoesToANewPool) {
    const fs::path pool = WritePool(0, Record(1) + ",");
    auto uploader = Uploader(BothCollectors());
    first.SetSteer(peers::AnalyticsCollectorPeer::Steer::Stall);
    // Stepped by hand, so the test can stop in the middle of a request and store a record while
    // the pool is being sent.
    Fibers::Fiber run(uploader->UploadEvents(), Fibers::FiberBucket::Manual);
    // Ends as soon as the collector has the post. The limit of 5000 rounds with 500 microseconds
    // of sleep each, at least 2.5 seconds, keeps a request that never arrives from hanging the
    // test; the assertion after the loop then fails.
    for (int frame = 0; frame < 5000 && first.Posts().empty(); ++frame) {
        run.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(first.Posts().size(), 1u);
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(2))));
    // The pool being sent is locked and its body has already gone out. A record added to it now
    // would be deleted unsent if the pool were accepted.
    ASSERT_EQ(uploader->Store().Pools().size(), 2u);
    EXPECT_EQ(ReadFile(pool), Record(1) + ",");
    EXPECT_EQ(ReadFile(uploader->Store().Pools().back()->FilePath()), Record(2) + ",");

    // A released stall counts as a failure, not as an acceptance: the uploader moves to the second
    // collector, which receives both pools in the next run.
    first.ReleaseStalled();
    ASSERT_TRUE(StepUntilDone(run));
    EXPECT_EQ(uploader->ActiveCollectorIndex(), 1);
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    EXPECT_EQ(Bodies(second), (std::vector<std::string>{"{\"eventList\":[" + Record(1) + "]}", "{\"eventList\":[" + Record(2) + "]}"}));
}

// A missing id is no error: the run ends normally and leaves the pool unlocked, so the same
// uploader can send it once an id is there.
TEST_F(UploadOverPeer, WithoutAnInstallIdNothingIsReadOrSent) {
    WritePool(0, Record(1) + ",");
    installId->id.reset();
    auto uploader = Uploader(BothCollectors());
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    EXPECT_TRUE(first.Posts().empty());
    EXPECT_FALSE(uploader->Store().Pools().front()->IsLocked);

    installId->id = "install-2";
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_EQ(first.Posts().size(), 1u);
    EXPECT_EQ(first.CountOfInstallId("install-2"), 1);
}

TEST_F(UploadOverPeer, APoolCutShortSendsItsCompleteRecordsAndTheNextAddFollowsThem) {
    // An older pool with a damaged end is read only up to its last complete record.
    WritePool(0, Record(1) + "," + Record(2) + ",{\"x\":");
    // The newest pool is the one that takes further records, so its torn end is cut off when the
    // store opens. Otherwise record 5 would be written right behind {"x": and be lost inside the
    // broken record.
    WritePool(1, Record(3) + "," + Record(4) + ",{\"x\":");
    auto uploader = Uploader(BothCollectors());
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(5))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    EXPECT_EQ(Bodies(first), (std::vector<std::string>{"{\"eventList\":[" + Record(1) + "," + Record(2) + "]}",
                                                       "{\"eventList\":[" + Record(3) + "," + Record(4) + "," + Record(5) + "]}"}));
    for (const auto& post : first.Posts()) EXPECT_EQ(post.rc, 0);
}

// The file system starts with its appends failing. DoStoreEvent tries MAX_TRIES times, then gives
// the record up and still ends normally.
TEST_F(UploadOverPeer, AFullDiskDropsTheRecordAfterTenAttemptsWithoutRaising) {
    auto fullDisk = std::make_shared<FullDiskFileSystem>(folder.path);
    auto uploader = Uploader(BothCollectors(), fullDisk);
    EXPECT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(1))));
    EXPECT_EQ(fullDisk->failedAppends, A::EventsUploader::MAX_TRIES);
    // StoreEvent has made a single attempt by the time it returns, so the count of failed appends
    // grows by one and not by another MAX_TRIES.
    EXPECT_NO_THROW(uploader->StoreEvent(RecordTable(2)));
    EXPECT_EQ(fullDisk->failedAppends, A::EventsUploader::MAX_TRIES + 1);

    // Once there is room again, records are stored and sent as usual.
    fullDisk->failAppends = false;
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(3))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    // Only record 3 arrives: the two dropped records left nothing behind that could be sent.
    EXPECT_EQ(Bodies(first), (std::vector<std::string>{"{\"eventList\":[" + Record(3) + "]}"}));
}

// A failed write makes DoStoreEvent rebuild the store before it tries again. The running upload
// still works with a pool of the old store, so the rebuild has to wait until that run is over.
TEST_F(UploadOverPeer, AStoreRebuildWaitsForTheRunningUpload) {
    WritePool(0, Record(1) + ",");
    auto fullDisk = std::make_shared<FullDiskFileSystem>(folder.path);
    fullDisk->failAppends = false;
    auto uploader = Uploader(BothCollectors(), fullDisk);
    first.SetSteer(peers::AnalyticsCollectorPeer::Steer::Stall);
    Fibers::Fiber run(uploader->UploadEvents(), Fibers::FiberBucket::Manual);
    for (int frame = 0; frame < 5000 && first.Posts().empty(); ++frame) {
        run.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(uploader->UploadInProgress());
    const A::EventsStore* before = &uploader->Store();
    fullDisk->failAppends = true;
    Fibers::Fiber store(uploader->DoStoreEvent(RecordTable(2)), Fibers::FiberBucket::Manual);
    // Each step returns true, as the fiber is still waiting. The first attempt has failed, and the
    // count of 1 below shows that no second one is made during the wait.
    for (int frame = 0; frame < 5; ++frame) EXPECT_TRUE(store.Step());
    EXPECT_EQ(&uploader->Store(), before);  // not replaced under the run
    EXPECT_EQ(fullDisk->failedAppends, 1);
    fullDisk->failAppends = false;
    first.ReleaseStalled();
    // The upload has to be finished first. Both fibers move only when the test steps them, so
    // stepping the store fiber alone would wait for a run that never ends.
    ASSERT_TRUE(StepUntilDone(run));
    ASSERT_TRUE(StepUntilDone(store));
    EXPECT_EQ(fullDisk->failedAppends, 1);
    // Rebuilt after the run: the pool it unlocked takes the record again, and the empty pool of
    // the failed write is gone.
    ASSERT_EQ(uploader->Store().Pools().size(), 1u);
    EXPECT_EQ(ReadFile(uploader->Store().Pools()[0]->FilePath()), Record(1) + "," + Record(2) + ",");
}

// A fraction is cut towards zero, so -1000.7 reads as -1000. The text "0" is not a number and must
// not pass for an acceptance, and 1e12 does not fit into 32 bits, so both give -20000, as does a
// null table.
TEST(ReadReturnCode, ReadsANumericRcAndTakesAnythingElseAsUnexpected) {
    struct Case {
        const char* answer;
        std::int32_t rc;
    };
    const Case cases[] = {
        {R"({"rc":0})", 0},          {R"({"rc":-5})", -5},      {R"({"rc":-1000.7})", -1000},
        {R"({"rc":"0"})", -20000},   {R"({})", -20000},         {R"({"rc":1e12})", -20000},
        {R"({"rc":null})", -20000},
    };
    for (const Case& c : cases) EXPECT_EQ(A::ReadReturnCode(JSON::MiniJSON::jsonDecode(c.answer).tryHashtable()), c.rc) << c.answer;
    EXPECT_EQ(A::ReadReturnCode(nullptr), -20000);
}
