// Events of a device without an install id: stored texts sent together with the unknown install
// id, removed (and saved) on acceptance, kept otherwise; and the session summary.
#include "engine/scene/Engine.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/upload/UnregisteredDevices.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

#include <gtest/gtest.h>

namespace A = VantrelModules::Analytics;
namespace JSON = VantrelModules::JSON;
namespace VP = VantrelModules::VantrelPrefs;
using namespace upload_test;

namespace {

// Uploader signs with this key and each collector is built with it too, along with the same app
// id, key name and signature. Change a value on one side alone and the two no longer match.
const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";

// Record(1) gives {"eventName":"u1"}. Tests compare request bodies with this text character for
// character, so it has to stay in the compact form the uploader stores, without spaces.
std::string Record(int n) { return R"({"eventName":"u)" + std::to_string(n) + R"("})"; }
JSON::HashtablePtr RecordTable(int n) { return JSON::MiniJSON::jsonDecode(Record(n)).tryHashtable(); }

// The stored object and the collector belong to the fixture, not to an uploader, so both keep
// their contents when a test builds a second uploader.
class UnregisteredOverPeer : public ::testing::Test {
protected:
    UnregisteredOverPeer() { collector.Start(0); }

    // Each call makes a new uploader and a new storage over the same `stored` object. A second
    // call therefore stands for a restart: what was saved is there, what the first uploader held
    // in memory is not.
    std::shared_ptr<A::UnregisteredDeviceEventsUploader> Uploader(std::vector<std::string> urls) {
        auto generator = std::make_shared<A::AndroidSignatureHeadersGenerator>(A::SigningSecret{"vantrel", kSecret}, "TESTSIG");
        auto headers = std::make_shared<A::UploadHeadersBuilderWithoutInstallId>(A::PackageFacts{"com.example.bubbles", "5.1.3", "412", "TESTSIG"},
                                                                                 generator);
        auto runner = std::make_shared<A::UploadRequestRunner>(headers, "production", 10.0);
        return A::UnregisteredDeviceEventsUploader::Create(runner, "production", "fablewick", "device-b", std::move(urls),
                                                           std::make_shared<A::UnregisteredDeviceEventsStorage>(stored));
    }

    // Declared first, so it is constructed before the collector and destroyed after it.
    engine::Engine eng;
    std::shared_ptr<MemoryObject<A::UnregisteredDeviceEvents>> stored = std::make_shared<MemoryObject<A::UnregisteredDeviceEvents>>();
    peers::AnalyticsCollectorPeer collector{{"fablewick", "vantrel", kSecret, "TESTSIG"}};
};

}  // namespace

TEST_F(UnregisteredOverPeer, StoredTextsGoInOneRequestInOrderWithTheUnknownInstallId) {
    auto uploader = Uploader({collector.CollectUrl()});
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(1))));
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(2))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_EQ(collector.Posts().size(), 1u);
    EXPECT_EQ(collector.Posts()[0].body, "{\"eventList\":[" + Record(1) + "," + Record(2) + "]}");
    EXPECT_EQ(collector.Posts()[0].rc, 0);
    // One post carrying two events counts as 2, so this counts events, not requests.
    EXPECT_EQ(collector.CountOfInstallId("UNKNOWN"), 2);

    // Removed and saved: a restart over the same stored entry sends nothing again.
    EXPECT_EQ(uploader->Storage().Get().Count, 0);
    auto restarted = Uploader({collector.CollectUrl()});
    EXPECT_EQ(restarted->Storage().Get().Count, 0);
    ASSERT_TRUE(RunToEnd(restarted->UploadEvents()));
    // A run with nothing stored still ends normally, but makes no request: the count stays at the
    // one post from before.
    EXPECT_EQ(collector.Posts().size(), 1u);
}

TEST_F(UnregisteredOverPeer, ATextStoredDuringTheRequestStaysBehindTheAcceptedOnes) {
    auto uploader = Uploader({collector.CollectUrl()});
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(1))));
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(2))));
    collector.SetSteer(peers::AnalyticsCollectorPeer::Steer::Stall);
    // Stepped by hand, because RunToEnd would not come back before the request ended, and the
    // third record has to be stored while it is open.
    Fibers::Fiber run(uploader->UploadEvents(), Fibers::FiberBucket::Manual);
    // Stops as soon as the post has arrived. The limit of 5000 frames, at least 2.5 seconds of
    // sleep, keeps a request that never arrives from hanging the test.
    for (int frame = 0; frame < 5000 && collector.Posts().empty(); ++frame) {
        run.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(collector.Posts().size(), 1u);
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(3))));
    // The stall ends with 503 (-10000): nothing changes, no failover.
    collector.ReleaseStalled();
    ASSERT_TRUE(StepUntilDone(run));
    // The two texts that were sent and the one added meanwhile: 2 + 1 = 3.
    EXPECT_EQ(uploader->Storage().Get().Count, 3);

    collector.SetSteer(peers::AnalyticsCollectorPeer::Steer::Check);
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    EXPECT_EQ(collector.Posts().back().body, "{\"eventList\":[" + Record(1) + "," + Record(2) + "," + Record(3) + "]}");
    EXPECT_EQ(uploader->Storage().Get().Count, 0);
}

TEST_F(UnregisteredOverPeer, AnAcceptedBatchRemovesOnlyWhatItSent) {
    A::UnregisteredDeviceEventsStorage storage(stored);
    storage.Add(Record(1));
    storage.Add(Record(2));
    // The batch is a snapshot, so its Count stays 2 after the next Add.
    const A::UnregisteredDeviceEventsBatch batch = storage.Get();
    storage.Add(Record(3));  // stored while the request is under way
    // Removal goes by count from the front: of three texts the first two go and Record(3) stays.
    // This relies on Add appending at the end.
    storage.Remove(batch.Count);
    EXPECT_EQ(stored->value->StoredRawEvents, (std::vector<std::string>{Record(3)}));
    // A new storage over the same object reads the shortened list, so the removal was saved and
    // not just made in memory.
    EXPECT_EQ(A::UnregisteredDeviceEventsStorage(stored).Get().Events, (std::vector<std::string>{Record(3)}));
}

TEST_F(UnregisteredOverPeer, RetryLaterChangesNothing) {
    peers::AnalyticsCollectorPeer other({"fablewick", "vantrel", kSecret, "TESTSIG"});
    other.Start(0);
    auto uploader = Uploader({collector.CollectUrl(), other.CollectUrl()});
    // The starting collector may be either of the two, so the test asks for the index and forces
    // the answer on that one.
    const int index = uploader->ActiveCollectorIndex();
    peers::AnalyticsCollectorPeer& active = index == 0 ? collector : other;
    active.SetForcedCode(-1000);
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(1))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    // Both runs went to the same collector; a failover after the first answer would have left this
    // at 1.
    EXPECT_EQ(active.Posts().size(), 2u);
    EXPECT_EQ(uploader->ActiveCollectorIndex(), index);
    EXPECT_EQ(uploader->Storage().Get().Count, 1);
}

TEST_F(UnregisteredOverPeer, TheStoredFormKeepsTheTextsInOrder) {
    // The second text holds quotes and a comma, which would break a form that joined texts with
    // commas without escaping them.
    A::UnregisteredDeviceEvents events{{Record(1), "{\"x\":\"a,b\"}"}};
    const std::string text = VP::JsonObjectCodec<A::UnregisteredDeviceEvents>::Encode(events);
    EXPECT_EQ(text, R"({"storedRawEvents":[")" + std::string(R"({\"eventName\":\"u1\"})") + R"(","{\"x\":\"a,b\"}"]})");
    EXPECT_EQ(VP::JsonObjectCodec<A::UnregisteredDeviceEvents>::Decode(text)->StoredRawEvents, events.StoredRawEvents);
    // Unreadable text decodes to an empty result instead of throwing.
    EXPECT_FALSE(VP::JsonObjectCodec<A::UnregisteredDeviceEvents>::Decode("not json"));
}

TEST(UnregisteredDeviceSession, ThreeEventsGiveASummedCountOneCountPerNameAndTheDuration) {
    auto stored = std::make_shared<MemoryObject<A::PersistedUnregisteredDeviceSession>>();
    A::UnregisteredDeviceSession session("session-1", stored);
    EXPECT_FALSE(session.LastSession());
    // The id passed here does not reach the summary, which keeps the constructor's "session-1".
    // The time does count: the duration runs from it to the last event, 1012.25 - 1000.0 = 12.25.
    session.StartNew("session-ignored", 1000.0);
    session.AddEventLoggedData("gameStarted", 1000.5);
    session.AddEventLoggedData("clientDevice", 1001.0);
    session.AddEventLoggedData("gameStarted", 1012.25);

    ASSERT_TRUE(stored->value);
    EXPECT_EQ(stored->value->LastSessionSummedCount, 3);
    EXPECT_EQ(stored->value->Events, (std::map<std::string, int>{{"clientDevice", 1}, {"gameStarted", 2}}));
    EXPECT_DOUBLE_EQ(stored->value->SessionDuration, 12.25);
    EXPECT_EQ(stored->value->LastSessionId, "session-1");

    // The next start reads the summary back, reports it, and begins an empty one.
    A::UnregisteredDeviceSession next("session-2", stored);
    // Read before StartNew, which deletes the stored summary.
    const auto last = next.LastSession();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->sessionId, "session-1");
    EXPECT_EQ(last->totalEvents, 3);
    EXPECT_DOUBLE_EQ(last->sessionDuration, 12.25);
    next.StartNew("resumed-session", 2000.0);
    // Starting saves nothing by itself, so the entry stays absent until an event is logged.
    EXPECT_FALSE(stored->value);
    EXPECT_FALSE(next.LastSession());
    EXPECT_EQ(next.GetLogs().LastSessionId, "session-2");
    EXPECT_EQ(next.GetLogs().LastSessionSummedCount, 0);

    const A::PersistedUnregisteredDeviceSession summary{std::string("s"), 2, {{"a", 2}}, 1.5};
    const std::string text = VP::JsonObjectCodec<A::PersistedUnregisteredDeviceSession>::Encode(summary);
    // The saved keys differ from the member names, as with LastSessionSummedCount and
    // "summedCount". Changing a key would leave summaries saved earlier unreadable under the new
    // one.
    EXPECT_EQ(text, R"({"sessionId":"s","summedCount":2,"events":{"a":2},"sessionDuration":1.5})");
    const auto decoded = VP::JsonObjectCodec<A::PersistedUnregisteredDeviceSession>::Decode(text);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Events, summary.Events);
    EXPECT_EQ(decoded->LastSessionSummedCount, 2);
}

TEST_F(UnregisteredOverPeer, TextsLeftFromBeforeTheInstallIdGoOutOnceInTheRunStartedWhenItArrives) {
    // Unregistered: the collector is busy, so the texts stay stored.
    auto uploader = Uploader({collector.CollectUrl()});
    collector.SetForcedCode(-1000);
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(1))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    ASSERT_TRUE(RunToEnd(uploader->DoStoreEvent(RecordTable(2))));
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    EXPECT_EQ(uploader->Storage().Get().Count, 2);

    // The install id arrives (nothing new is stored from now on) and the module starts a run; a
    // restart later starts another.
    collector.SetSteer(peers::AnalyticsCollectorPeer::Steer::Check);
    ASSERT_TRUE(RunToEnd(uploader->UploadEvents()));
    auto restarted = Uploader({collector.CollectUrl()});
    ASSERT_TRUE(RunToEnd(restarted->UploadEvents()));
    // Record 1 was also posted while the collector refused it, yet each text is listed once:
    // refused posts do not count as accepted, and the restarted uploader found nothing left to
    // send.
    EXPECT_EQ(collector.AcceptedEvents(), (std::vector<std::string>{Record(1), Record(2)}));
    EXPECT_EQ(collector.CountOfInstallId("UNKNOWN"), 2);
}
