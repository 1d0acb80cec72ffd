// The loopback analytics collector: what it checks of a post and which rc each failure gets, what
// it keeps and counts, and how it can be steered.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/encoding/Hashes.h"
#include "engine/web/WebRequest.h"
#include "peers/AnalyticsCollectorPeer.h"

namespace {

// Posts event lists and count packages over real HTTP to an AnalyticsCollectorPeer on the
// loopback, then checks the answer and the peer's own records. SignedHeaders makes a header set
// the peer accepts for one exact body, and With, Without and Capitalised return altered copies of
// it. Send blocks until there is an answer or a transport error, so the records can be read
// straight after it. Each peer is started before its URLs are used, and each test builds its own
// peers, so counts start from zero.
const std::string kSecret = "01234567-89ab-cdef-0123-456789abcdef";
const std::string kBody = R"({"eventList":[{"eventName":"gameStarted"},{"eventName":"clientDevice"}]})";

// The signature is the HMAC of the exact body text, so headers made for one body do not fit
// another. The apk signature is the MD5 of "TESTSIG" followed by that signature, and "TESTSIG"
// must equal the fourth value the peer is constructed with. A change of body or secret therefore
// changes both headers.
engine::HeaderList SignedHeaders(const std::string& body, const std::string& secret = kSecret) {
    const std::string signature = engine::Hashes::HmacSha256Hex(secret, body);
    return {{"Content-Type", "application/json"},
            {"x-vantrel-analytics-bundle-identifier", "com.example.bubbles"},
            {"x-vantrel-analytics-app-version-name", "5.1.3"},
            {"x-vantrel-analytics-app-version-code", "412"},
            {"x-vantrel-analytics-secret-id", "vantrel"},
            {"x-vantrel-analytics-signature", signature},
            {"x-vantrel-analytics-apk-signature", engine::Hashes::Md5Hex("TESTSIG" + signature)},
            {"x-vantrel-install-id", "install-1"}};
}

engine::HttpResponse Send(const std::string& url, const std::string& body, engine::HeaderList headers) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.headers = std::move(headers);
    request.timeoutSeconds = 10;
    // The transport takes an abort flag by reference. Nothing sets it here, so a request ends by
    // its answer, an error or the ten-second limit.
    std::atomic<bool> aborted{false};
    return engine::CurlTransport().Send(request, aborted);
}

// Only a header with exactly this name is changed, and none is added. A misspelt name would return
// the list as it was, and the case using it would send headers that are accepted.
engine::HeaderList With(engine::HeaderList headers, const std::string& name, const std::string& value) {
    for (auto& [key, current] : headers)
        if (key == name) current = value;
    return headers;
}

// The same headers with their names in capitals: names compare without case.
engine::HeaderList Capitalised(engine::HeaderList headers) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (auto& [key, value] : headers)
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return headers;
}

// Works on its own copy and, like With, leaves the list unchanged when the name is not found.
engine::HeaderList Without(engine::HeaderList headers, const std::string& name) {
    std::erase_if(headers, [&](const auto& header) { return header.first == name; });
    return headers;
}

}  // namespace

TEST(AnalyticsCollectorPeer, AnswersTheRcOfEachCheckAndKeepsOnlyWhatItAccepts) {
    // The first value must match the last part of the collect URL and the second the secret id
    // header; the cases below break each in turn.
    peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", kSecret, "TESTSIG"});
    peer.Start(0);
    const std::string url = peer.CollectUrl() + "fablewick";
    struct Case {
        const char* name;
        std::string url;
        std::string body;
        engine::HeaderList headers;
        const char* answer;
    };
    // Where a case is about the body itself, as with the empty one or the one without an event
    // list, the body is signed afresh, so the signature cannot be the reason for the answer. In
    // the cases with capitals, a header that was not found would give -3, so -4 and -5 show that
    // the lookup succeeded.
    const Case cases[] = {
        {"accepted", url, kBody, SignedHeaders(kBody), R"({"rc":0})"},
        {"no body", url, "", SignedHeaders(""), R"({"rc":-1})"},
        {"another app id", peer.CollectUrl() + "otherapp", kBody, SignedHeaders(kBody), R"({"rc":-2})"},
        {"a header missing", url, kBody, Without(SignedHeaders(kBody), "x-vantrel-analytics-app-version-code"), R"({"rc":-3})"},
        {"no install id", url, kBody, Without(SignedHeaders(kBody), "x-vantrel-install-id"), R"({"rc":-3})"},
        {"another secret id", url, kBody, With(SignedHeaders(kBody), "x-vantrel-analytics-secret-id", "other"), R"({"rc":-4})"},
        // Every header found by its name in capitals, up to the secret id's value.
        {"names in capitals, another secret id", url, kBody, Capitalised(With(SignedHeaders(kBody), "x-vantrel-analytics-secret-id", "other")),
         R"({"rc":-4})"},
        {"names in capitals, signed with another secret", url, kBody, Capitalised(SignedHeaders(kBody, "ffffffff-89ab-cdef-0123-456789abcdef")),
         R"({"rc":-5})"},
        {"signed with another secret", url, kBody, SignedHeaders(kBody, "ffffffff-89ab-cdef-0123-456789abcdef"), R"({"rc":-5})"},
        {"signed other bytes", url, kBody, SignedHeaders(R"({"eventList": []})"), R"({"rc":-5})"},
        {"bad package digest", url, kBody, With(SignedHeaders(kBody), "x-vantrel-analytics-apk-signature", std::string(32, '0')), R"({"rc":-5})"},
        {"signed, but no event list", url, R"({"events":[]})", SignedHeaders(R"({"events":[]})"), R"({"rc":-1})"},
    };
    for (const Case& c : cases) {
        const engine::HttpResponse response = Send(c.url, c.body, c.headers);
        // A refusal is still HTTP 200; the verdict is only in the rc of the body.
        EXPECT_EQ(response.status, 200) << c.name;
        EXPECT_EQ(response.body, c.answer) << c.name;
    }
    // Refused posts are recorded as well, so all twelve cases are in Posts, while the accepted
    // events below come from the first case alone.
    EXPECT_EQ(peer.Posts().size(), std::size(cases));
    EXPECT_EQ(peer.AcceptedEvents(), (std::vector<std::string>{R"({"eventName":"gameStarted"})", R"({"eventName":"clientDevice"})"}));
    EXPECT_EQ(peer.CountOfEvent("gameStarted"), 1);
    // The install id is counted per accepted event, not per post: the single accepted post carried
    // two events, which gives 2.
    EXPECT_EQ(peer.CountOfInstallId("install-1"), 2);
}

TEST(AnalyticsCollectorPeer, CanBeSteeredPerInstance) {
    // Both peers get the same settings, so a difference between their answers can come only from
    // the steering.
    peers::AnalyticsCollectorPeer steered({"fablewick", "vantrel", kSecret, "TESTSIG"}), plain({"fablewick", "vantrel", kSecret, "TESTSIG"});
    steered.Start(0);
    plain.Start(0);
    using Steer = peers::AnalyticsCollectorPeer::Steer;
    struct Case {
        Steer steer;
        long status;
        const char* body;
    };
    // The post is correctly signed each time, so these answers come from the steer and not from a
    // failed check.
    for (const Case& c : {Case{Steer::NotJson, 200, "<html><body>Bad gateway</body></html>"}, Case{Steer::EmptyObject, 200, "{}"},
                          Case{Steer::ServerError, 500, "scripted failure"}}) {
        steered.SetSteer(c.steer);
        const engine::HttpResponse response = Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody));
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
    }
    steered.SetSteer(Steer::Reset);
    // A reset connection yields no HTTP response, so it can be seen only in transportError.
    EXPECT_FALSE(Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).transportError.empty());
    // The forced code takes the place of the Reset steer and, with a count of 1, covers one post:
    // the next one is checked as usual and gets 0.
    steered.SetForcedCode(-1000, 1);
    EXPECT_EQ(Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).body, R"({"rc":-1000})");
    EXPECT_EQ(Send(steered.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).body, R"({"rc":0})");
    EXPECT_EQ(Send(plain.CollectUrl() + "fablewick", kBody, SignedHeaders(kBody)).body, R"({"rc":0})");
    // Each peer kept the two events of its one post answered with rc 0. The steered answers and
    // the forced -1000 kept nothing.
    EXPECT_TRUE(steered.AcceptedEvents().size() == 2u && plain.AcceptedEvents().size() == 2u);
}

namespace {

std::string EventList(const std::vector<std::string>& events) {
    std::string list;
    // The comma goes in only once the list has text, so no events give an empty array. The records
    // are spliced in unchanged, which lets the tests compare them as strings with what the peer
    // returns.
    for (const std::string& event : events) list += (list.empty() ? "" : ",") + event;
    return R"({"eventList":[)" + list + "]}";
}

}  // namespace

// A collector that is down for a few posts, of events or counts, answers an HTTP failure, keeps
// nothing of them, counts them apart, and then accepts again.
TEST(AnalyticsCollectorPeer, FailsTheNextPostsAndThenAcceptsAgain) {
    peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", kSecret, "TESTSIG"});
    peer.Start(0);
    const std::string events = peer.CollectUrl() + "fablewick";
    // Counts go to a base URL and path of their own, but to the same peer with the same signing.
    const std::string counts = peer.CountUrl() + "/count/v2/fablewick";
    const std::string package = R"({"eventCounts":[]})";
    peer.SetForcedCode(-5);  // the failure comes before any steer
    peer.FailNext(3, 503);
    struct Case {
        const char* what;
        std::string url;
        std::string body;
        long status;
    };
    // One allowance is shared by both kinds of post: events, counts and events again use up the
    // three failures.
    const Case down[] = {{"events", events, kBody, 503}, {"counts", counts, package, 503}, {"events again", events, kBody, 503}};
    for (const Case& c : down) {
        const engine::HttpResponse response = Send(c.url, c.body, SignedHeaders(c.body));
        EXPECT_EQ(response.status, c.status) << c.what;
        EXPECT_EQ(response.body, "collector unavailable") << c.what;
    }
    EXPECT_EQ(peer.FailedPosts(), 3);
    EXPECT_TRUE(peer.AcceptedEvents().empty());
    EXPECT_TRUE(peer.AcceptedCountPackages().empty());

    // Going back to Check puts the forced -5 out of effect, so the next posts are judged by their
    // content.
    peer.SetSteer(peers::AnalyticsCollectorPeer::Steer::Check);
    EXPECT_EQ(Send(events, kBody, SignedHeaders(kBody)).body, R"({"rc":0})");
    EXPECT_EQ(Send(counts, package, SignedHeaders(package)).body, R"({"rc":0})");
    EXPECT_EQ(peer.FailedPosts(), 3);
    EXPECT_EQ(peer.AcceptedEvents().size(), 2u);
    EXPECT_EQ(peer.AcceptedCountPackages().size(), 1u);
    const auto posts = peer.Posts();
    ASSERT_EQ(posts.size(), 5u);
    // Posts keeps failed and accepted posts together in order of arrival: entries 0 to 2 are the
    // 503 answers, 3 and 4 the accepted ones.
    for (std::size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].failed, i < 3) << i;
        EXPECT_EQ(posts[i].httpStatus, i < 3 ? 503 : 200) << i;
    }

    // A later call replaces the one before; none ends it.
    peer.FailNext(5);
    // The 1 replaces the 5 and is not added to it, so one post fails and the next passes. Without
    // a status argument the failure is a 500.
    peer.FailNext(1);
    EXPECT_EQ(Send(events, kBody, SignedHeaders(kBody)).status, 500);
    EXPECT_EQ(Send(events, kBody, SignedHeaders(kBody)).status, 200);
    peer.FailNext(2);
    // A count of zero cancels the failures still pending, so the next post is accepted.
    peer.FailNext(0);
    EXPECT_EQ(Send(events, kBody, SignedHeaders(kBody)).status, 200);
    // Three from the first outage and one from FailNext(1); the cancelled ones were never counted.
    EXPECT_EQ(peer.FailedPosts(), 4);

    // 399 and 600 lie just outside the HTTP error range of 400 to 599, so both of its edges are
    // tried.
    for (int status : {200, 302, 399, 600, -1})
        EXPECT_THROW(peer.FailNext(1, status), std::invalid_argument) << status << " does not read as a failure";
}

// Down until the collector's clock reads the given second, moved by the test as the game moves its
// clock; once up it stays up.
TEST(AnalyticsCollectorPeer, FailsUntilItsClockReachesTheGivenSecond) {
    // Atomic because the peer reads the clock while answering on another thread. It is declared
    // before the peer so that it outlives the lambda that refers to it.
    std::atomic<std::int64_t> now{1000};
    peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", kSecret, "TESTSIG"}, [&now] { return now.load(); });
    peer.Start(0);
    const std::string url = peer.CollectUrl() + "fablewick";
    peer.FailUntil(1060);
    struct Case {
        std::int64_t now;
        long status;
    };
    // The given second is itself no longer down: 1059 fails and 1060 passes. The last case sets
    // the clock back to 1000 and still passes, because reaching 1060 ended the outage for good.
    for (const Case& c : {Case{1000, 500}, Case{1059, 500}, Case{1060, 200}, Case{1000, 200}}) {
        now = c.now;
        EXPECT_EQ(Send(url, kBody, SignedHeaders(kBody)).status, c.status) << "at " << c.now;
    }
    EXPECT_EQ(peer.FailedPosts(), 2);

    // Through the setter, and replaced by a count of posts.
    peer.SetClock([] { return std::int64_t{0}; });
    // The new clock reads 0, which is before 10, so the collector is down and answers the status
    // given here.
    peer.FailUntil(10, 502);
    EXPECT_EQ(Send(url, kBody, SignedHeaders(kBody)).status, 502);
    // This also drops the time limit: the clock still reads 0, yet the next post is accepted.
    peer.FailNext(0);
    EXPECT_EQ(Send(url, kBody, SignedHeaders(kBody)).status, 200);
}

// An event accepted in one post and again in a later one was sent twice; equal records within one
// post are events of their own; what was refused or failed was not accepted.
TEST(AnalyticsCollectorPeer, TellsAnEventAcceptedTwice) {
    peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", kSecret, "TESTSIG"});
    peer.Start(0);
    const std::string url = peer.CollectUrl() + "fablewick";
    const std::string first = R"({"eventName":"levelStarted","eventTimestamp":1767258000.25})";
    const std::string second = R"({"eventName":"levelEnded","eventTimestamp":1767258060.5})";
    const std::string tap = R"({"eventName":"tap","eventTimestamp":1767258061})";
    const std::string pool = EventList({first, second});
    // Signs whatever it sends, so a post made through it is not refused for its signature.
    const auto post = [&](const std::string& body) { return Send(url, body, SignedHeaders(body)).body; };

    peer.FailNext(1);
    post(pool);                                                                     // failed
    EXPECT_EQ(Send(url, pool, SignedHeaders(pool, "ffffffff-89ab-cdef-0123-456789abcdef")).body, R"({"rc":-5})");  // refused
    EXPECT_EQ(post(pool), R"({"rc":0})");
    EXPECT_TRUE(peer.DuplicateEvents().empty()) << "the first acceptance is no repeat";
    EXPECT_EQ(post(EventList({tap, tap})), R"({"rc":0})");
    EXPECT_TRUE(peer.DuplicateEvents().empty()) << "two equal records in one post are two events";

    // The pool again, with a new event appended, and one tap again.
    const std::string later = R"({"eventName":"levelStarted","eventTimestamp":1767258100})";
    // The new event has the same name as the first but another timestamp, so it is not a repeat:
    // whole records are compared, not names.
    EXPECT_EQ(post(EventList({first, second, later})), R"({"rc":0})");
    EXPECT_EQ(post(EventList({tap})), R"({"rc":0})");
    // Repeats are listed in the order they were accepted again. The tap appears once, for its
    // later post, although it was accepted three times in all.
    EXPECT_EQ(peer.DuplicateEvents(), (std::vector<std::string>{first, second, tap}));
    // Accepted posts of 2, 2, 3 and 1 events make 8; the failed and the refused pool add nothing.
    EXPECT_EQ(peer.AcceptedEvents().size(), 8u);
    EXPECT_EQ(peer.CountOfEvent("levelStarted"), 3) << "the counts take every acceptance";
}

TEST(AnalyticsCollectorPeer, SettlingPutsThePostsOfOneFrameInOneOrderWhicheverCameFirst) {
    const std::string unregistered = R"({"eventName":"gameStartedUnregisteredDevice","eventTimestamp":1767258000})";
    const std::string started = R"({"eventName":"newPlayer","eventTimestamp":1767258000})";
    const std::string device = R"({"eventName":"clientDevice","eventTimestamp":1767258000})";
    const std::string later = R"({"eventName":"installIdSet","eventTimestamp":1767258001})";
    const std::vector<std::string> a = {started, device}, b = {unregistered};
    // The same frame's two posts in either order, a post of a frame settled before, and one of the
    // frame after, not yet settled.
    std::vector<std::vector<std::string>> seen;
    // Each round has a fresh peer and differs only in which of the two posts arrives first.
    for (bool aFirst : {true, false}) {
        peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", kSecret, "TESTSIG"});
        peer.Start(0);
        const std::string url = peer.CollectUrl() + "fablewick";
        const auto post = [&](const std::vector<std::string>& events) {
            const std::string body = EventList(events);
            ASSERT_EQ(Send(url, body, SignedHeaders(body)).body, R"({"rc":0})");
        };
        // This event has the latest timestamp but is settled before the others arrive, so it must
        // stay in front: settling reorders only what came since the last settling.
        post({later});
        peer.SettleArrivals();
        post(aFirst ? a : b);
        post(aFirst ? b : a);
        peer.SettleArrivals();
        // Posted after the last settling, so it stays at the end in arrival order.
        post({later});
        seen.push_back(peer.AcceptedEvents());
    }
    // Equal lists show that arrival order within a frame has no effect; the check below pins down
    // which order that is.
    EXPECT_EQ(seen[0], seen[1]);
    // A post's events stay together and in their order, the frames in theirs.
    EXPECT_EQ(seen[0], (std::vector<std::string>{later, unregistered, started, device, later}));
}
