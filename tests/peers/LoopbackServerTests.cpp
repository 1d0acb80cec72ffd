// The loopback server every peer runs on: a stop lets stalled answers go rather than hanging on
// them, the same peer starts again after a stop, and a second start while it listens is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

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

TEST(LoopbackServer, RefusesASecondStartWhileListening) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    peer.Start(0);
    EXPECT_THROW(peer.Start(0), std::logic_error);
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
}

}  // namespace
