// The loopback server every peer runs on: a stop lets stalled answers go rather than hanging on
// them, the same peer starts again after a stop, kept connections neither fail nor hold up a stop,
// a request sent a while after its connect is still answered, and a second start while it
// listens is refused.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// Requests after the transport idled go through, and a stop does not wait on the connection the
// transport keeps: the server would wait its keep-alive time, a second, for that connection's next
// request.
TEST(LoopbackServer, AKeptConnectionNeitherFailsAfterIdlingNorHoldsUpAStop) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    peer.Start(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");

    const auto stopping = std::chrono::steady_clock::now();
    peer.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(500));
    peer.Start(0);
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
}

// A client that connects and sends its request a while later, as a loaded machine's client may,
// gets its answer: the server's short wait for a kept connection's next request once closed such a
// new connection unanswered ("Empty reply from server").
TEST(LoopbackServer, ARequestSentAWhileAfterItsConnectIsAnswered) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    const int port = peer.Start(0);
    for (const int pause : {0, 50, 300}) {
        SCOPED_TRACE(pause);
        const int sock = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(sock, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        const std::string request = "GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        ASSERT_EQ(send(sock, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        std::string answer;
        char buffer[4096];
        for (ssize_t got; (got = recv(sock, buffer, sizeof(buffer), 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
        close(sock);
        EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << "answered: \"" << answer << "\"";
        EXPECT_NE(answer.find("bytes"), std::string::npos);
    }
}

TEST(LoopbackServer, RefusesASecondStartWhileListening) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    peer.Start(0);
    EXPECT_THROW(peer.Start(0), std::logic_error);
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
}

}  // namespace
