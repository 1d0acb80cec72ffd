// The loopback server every peer runs on: a stop lets stalled answers go rather than hanging on
// them, the same peer starts again after a stop, kept connections neither fail nor hold up a stop,
// a request sent a while after its connect is still answered, and a second start while it
// listens is refused. Its own connection loop: answers and request bodies of every size arrive
// whole, requests sent
// together are answered in order, a streamed answer's headers go before its provider writes, the
// handler reads the connection's addresses on every request, a kept connection waits its
// keep-alive time for the next request, and a connection closes after its last allowed request.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <poll.h>

#include "engine/web/WebRequest.h"
#include "peers/AnalyticsCollectorPeer.h"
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

// A client connection spoken to byte by byte.
class RawConnection {
public:
    explicit RawConnection(int port) : sock_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = sock_ >= 0 && connect(sock_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~RawConnection() {
        if (sock_ >= 0) close(sock_);
    }
    bool connected() const { return connected_; }
    int LocalPort() const {
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        getsockname(sock_, reinterpret_cast<sockaddr*>(&local), &length);
        return ntohs(local.sin_port);
    }
    bool Send(const std::string& bytes) { return send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
    // The status line and headers of the next answer; empty when they do not come within 5 s.
    std::string Head() {
        while (pending_.find("\r\n\r\n") == std::string::npos)
            if (!Receive(5000)) return {};
        const std::size_t end = pending_.find("\r\n\r\n") + 4;
        std::string head = pending_.substr(0, end);
        pending_.erase(0, end);
        return head;
    }
    // The next `size` bytes of body.
    std::string Body(std::size_t size) {
        while (pending_.size() < size)
            if (!Receive(5000)) break;
        std::string body = pending_.substr(0, size);
        pending_.erase(0, body.size());
        return body;
    }
    // The next answer, its body read by its Content-Length.
    std::pair<std::string, std::string> Answer() {
        std::string head = Head();
        const std::size_t at = head.find("Content-Length: ");
        const std::size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
        return {head, Body(length)};
    }
    // Whether the server closed the connection, with nothing more sent.
    bool Closed() { return pending_.empty() && !Receive(5000); }

private:
    bool Receive(int timeoutMs) {
        pollfd entry{sock_, POLLIN, 0};
        if (poll(&entry, 1, timeoutMs) <= 0) return false;
        char buffer[65536];
        const ssize_t got = recv(sock_, buffer, sizeof(buffer), 0);
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    int sock_;
    bool connected_ = false;
    std::string pending_;
};

std::string GetLine(const std::string& path, bool close = false) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + (close ? "Connection: close\r\n" : "") + "\r\n";
}

// Bodies around the size up to which an answer is written in one piece, through the game's
// transport and byte by byte.
TEST(LoopbackServer, AnswersOfEverySizeArriveWhole) {
    peers::ContentPeer peer;
    struct Case {
        const char* path;
        std::size_t size;
    };
    const Case cases[] = {{"/empty", 0},           {"/one-byte", 1},          {"/small", 300},
                          {"/under-64k", 65000}, {"/over-64k", 66000}, {"/large", 700000}};
    for (const Case& c : cases) {
        std::string content(c.size, '\0');
        for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
        peer.Serve(c.path, content);
    }
    const int port = peer.Start(0);
    RawConnection raw(port);
    ASSERT_TRUE(raw.connected());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::HttpResponse response = Get(peer.UrlOf(c.path));
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body.size(), c.size);
        ASSERT_TRUE(raw.Send(GetLine(c.path)));
        const auto [head, body] = raw.Answer();
        EXPECT_EQ(head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << head;
        EXPECT_NE(head.find("Content-Length: " + std::to_string(c.size) + "\r\n"), std::string::npos) << head;
        EXPECT_TRUE(body == response.body) << "the bytes differ";
    }
}

// The server takes a request's head a byte at a time from what it read ahead and the body in
// pieces, what is left of the read-ahead first: bodies that end before the read-ahead does, at it,
// or well past it arrive as sent, one after the other on a kept connection.
TEST(LoopbackServer, RequestBodiesOfEverySizeArriveWhole) {
    peers::AnalyticsCollectorPeer peer({"fablewick", "vantrel", "secret", "TESTSIG"});
    peer.Start(0);
    const std::size_t sizes[] = {0, 1, 300, 16000, 16200, 16300, 16384, 16500, 70000, 700000};
    std::vector<std::string> sent;
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        std::string body(size, '\0');
        for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
        engine::HttpRequest request;
        request.method = "POST";
        request.url = peer.CollectUrl() + "fablewick";
        request.body = body;
        request.headers = {{"Content-Type", "application/json"}};
        request.timeoutSeconds = 10;
        std::atomic<bool> aborted{false};
        EXPECT_EQ(engine::CurlTransport().Send(request, aborted).status, 200);
        sent.push_back(std::move(body));
    }
    const std::vector<peers::AnalyticsCollectorPeer::Post> posts = peer.Posts();
    ASSERT_EQ(posts.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_TRUE(posts[i].body == sent[i]) << "the bytes of body " << i << " differ";
}

// Requests sent in one piece are all answered, in order: what the server read ahead of the first
// one stays for the next.
TEST(LoopbackServer, RequestsSentTogetherAreAnsweredInOrder) {
    peers::ContentPeer peer;
    peer.Serve("/a", "first");
    peer.Serve("/b", "second");
    RawConnection raw(peer.Start(0));
    ASSERT_TRUE(raw.connected());
    ASSERT_TRUE(raw.Send(GetLine("/a") + GetLine("/b") + GetLine("/missing") + GetLine("/a", true)));
    for (const char* expected : {"first", "second", "not found", "first"}) EXPECT_EQ(raw.Answer().second, expected);
    EXPECT_TRUE(raw.Closed());
}

// An answer whose body a provider writes is not held back for it: a stalled body's headers are
// there while it stalls.
TEST(LoopbackServer, AStreamedAnswersHeadersGoBeforeItsBody) {
    peers::ContentPeer peer;
    peer.Serve("/slow", "late bytes");
    peers::ContentScript stall;
    stall.stall = true;
    peer.Script("/slow", stall);
    RawConnection raw(peer.Start(0));
    ASSERT_TRUE(raw.connected());
    ASSERT_TRUE(raw.Send(GetLine("/slow")));
    const std::string head = raw.Head();
    EXPECT_EQ(head.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << head;
    peer.ReleaseStalled();
    EXPECT_EQ(raw.Body(10), "late bytes");
}

// The handler sees the connection's two ends in the request's headers, on its first request and on
// the ones after it over the same connection.
TEST(LoopbackServer, EveryRequestCarriesTheConnectionsAddresses) {
    peers::AnalyticsCollectorPeer peer({"app", "vantrel", "secret", "SIG"});
    const int port = peer.Start(0);
    RawConnection raw(port);
    ASSERT_TRUE(raw.connected());
    const std::string body = R"({"eventList":[]})";
    const std::string post = "POST /collect/v4/app HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(raw.Send(post));
        EXPECT_EQ(raw.Answer().second, R"({"rc":-3})");
    }
    const auto posts = peer.Posts();
    ASSERT_EQ(posts.size(), 2u);
    for (const auto& received : posts) {
        const auto header = [&](const std::string& name) {
            for (const auto& [key, value] : received.headers)
                if (key == name) return value;
            return std::string("(none)");
        };
        EXPECT_EQ(header("REMOTE_ADDR"), "127.0.0.1");
        EXPECT_EQ(header("REMOTE_PORT"), std::to_string(raw.LocalPort()));
        EXPECT_EQ(header("LOCAL_ADDR"), "127.0.0.1");
        EXPECT_EQ(header("LOCAL_PORT"), std::to_string(port));
    }
}

// A kept connection carries a hundred requests; the last one's answer says it closes, and it does.
TEST(LoopbackServer, AConnectionClosesAfterItsLastAllowedRequest) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    RawConnection raw(peer.Start(0));
    ASSERT_TRUE(raw.connected());
    for (int i = 1; i <= 100; ++i) {
        ASSERT_TRUE(raw.Send(GetLine("/a")));
        const auto [head, body] = raw.Answer();
        ASSERT_EQ(body, "bytes") << i;
        EXPECT_EQ(head.find("Connection: close\r\n") != std::string::npos, i == 100) << i << ": " << head;
    }
    EXPECT_TRUE(raw.Closed());
}

// A kept connection waits its keep-alive time, a second, for the next request: one sent within
// it is answered over the same connection, and once the time passes idle the server closes it,
// well before its read time-out (five seconds).
TEST(LoopbackServer, AKeptConnectionWaitsItsKeepAliveTimeForTheNextRequest) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    RawConnection raw(peer.Start(0));
    ASSERT_TRUE(raw.connected());
    for (const int pause : {0, 300}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        ASSERT_TRUE(raw.Send(GetLine("/a")));
        EXPECT_EQ(raw.Answer().second, "bytes") << pause;
    }
    const auto idle = std::chrono::steady_clock::now();
    EXPECT_TRUE(raw.Closed());
    const auto waited = std::chrono::steady_clock::now() - idle;
    EXPECT_GT(waited, std::chrono::milliseconds(800));
    EXPECT_LT(waited, std::chrono::milliseconds(3000));
}

TEST(LoopbackServer, RefusesASecondStartWhileListening) {
    peers::ContentPeer peer;
    peer.Serve("/a", "bytes");
    peer.Start(0);
    EXPECT_THROW(peer.Start(0), std::logic_error);
    EXPECT_EQ(Get(peer.UrlOf("/a")).body, "bytes");
}

}  // namespace
