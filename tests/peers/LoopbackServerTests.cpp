// The loopback server every peer runs on: a stop lets stalled answers go rather than hanging on
// them, the same peer starts again after a stop, kept connections neither fail nor hold up a stop,
// and a second start while it listens is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/web/WebRequest.h"
#include "peers/ContentPeer.h"
#include "peers/GameWebServicePeer.h"

namespace {

engine::HttpResponse Get(const std::string& url) {
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeoutSeconds = 10;
    std::atomic<bool> aborted{false};
    return engine::CurlTransport().Send(request, aborted);
}

TEST(LoopbackServer, StopLetsStalledAnswersGoAndThePeerStartsAgain) {
    peers::GameWebServicePeer peer("shared");
    peer.Start(0);
    peers::PeerScript stall;
    stall.stall = true;
    peer.Script("/slow", stall);
    const std::string url = peer.BaseUrl() + "/slow";
    auto stalled = std::async(std::launch::async, [&] { return Get(url); });
    ASSERT_EQ(stalled.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    peer.Stop();
    const engine::HttpResponse cut = stalled.get();
    EXPECT_TRUE(cut.status == 503 || !cut.transportError.empty()) << cut.status;

    peer.Start(0);
    peer.ClearScript("/slow");
    EXPECT_EQ(Get(peer.BaseUrl() + "/slow").status, 404);
}

// The transport keeps its connection to the peer between requests: one the peer closed while idle
// is replaced, and a stop does not wait for the one still held.
TEST(LoopbackServer, AKeptConnectionNeitherFailsAfterIdlingNorHoldsUpAStop) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    peer.Start(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");

    const auto stopping = std::chrono::steady_clock::now();
    peer.Stop();
    // A server that kept an idle connection for its keep-alive time (seconds) would wait it out here.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(2));
    peer.Start(0);
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
}

TEST(LoopbackServer, RefusesASecondStartWhileListening) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    peer.Start(0);
    EXPECT_THROW(peer.Start(0), std::logic_error);
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
}

}  // namespace
