#include "peers/Loopback.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace peers {

LoopbackServer::LoopbackServer(std::string peerName) : peerName_(std::move(peerName)) {}

LoopbackServer::~LoopbackServer() { Stop(); }

httplib::Server& LoopbackServer::Open() {
    if (thread_.joinable()) throw std::logic_error(peerName_ + ": already listening; stop it first");
    server_ = std::make_unique<httplib::Server>();
    // Without no-delay an answer waits for the client's delayed acknowledgement (tens of
    // milliseconds a request).
    server_->set_tcp_nodelay(true);
    // Connections are kept between requests: opening one for each request cost the run about a
    // tenth of its CPU, in connects, accepts and closes on both sides. The server waits its
    // keep-alive time for a connection's first request too, so the time is a second: a loaded
    // client may send its request a while after connecting. A client that meets a kept
    // connection closed as it idled out sends again over a new one. A stop ends the idle waits
    // (Stop below), so it does not wait the second out.
    server_->set_keep_alive_timeout(1);
    server_->set_keep_alive_max_count(kRequestsAConnection);
    return *server_;
}

int LoopbackServer::Listen(int port) {
    if (!server_) throw std::logic_error(peerName_ + ": no server opened to listen with");
    httplib::Server& server = *server_;
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(peerName_ + ": cannot listen on 127.0.0.1");
    serving_ = true;
    thread_ = std::thread([this, &server] {
        server.listen_after_bind();
        serving_ = false;
    });
    while (!server.is_running()) std::this_thread::yield();
    port_ = bound;
    return bound;
}

void LoopbackServer::Stop() {
    if (server_) server_->stop();
    // The server's loop ends once every connection has: one kept idle would wait out its
    // keep-alive time. Those answered or accepted while the loop winds down are ended in turn.
    while (serving_) {
        EndIdleWaits(port_);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void LoopbackServer::EndIdleWaits(int port) {
    // The process's connections accepted on `port` are this server's: a client's socket has a
    // port of its own, and the listening socket is closed by now. Shutting a connection's read side
    // lets its server read what already arrived, then meet the end at once; writes, an answer
    // under way, still go out.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string name = entry.path().filename().string();
        int fd = -1;
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET) continue;
        if (ntohs(local.sin_port) != port) continue;
        int listening = 0;
        socklen_t optionLength = sizeof(listening);
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optionLength) != 0 || listening) continue;
        shutdown(fd, SHUT_RD);
    }
}

bool StallGate::WaitPast(std::unique_lock<std::mutex>& lock, std::uint64_t mark) {
    released_.wait(lock, [&] { return stopping_ || generation_ != mark; });
    return stopping_;
}

void StallGate::Release() {
    {
        std::lock_guard lock(mutex_);
        ++generation_;
    }
    released_.notify_all();
}

void StallGate::Stop(LoopbackServer& server) {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server.Stop();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

bool ConstantTimeEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::int64_t WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

PeerClock FixedClock(std::int64_t seconds) {
    return [seconds] { return seconds; };
}

}  // namespace peers
