#include "peers/Loopback.h"

#include <httplib.h>

#include <chrono>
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
    // The server waits its keep-alive time for every request of a connection, the first one too:
    // with a wait of some ten milliseconds a loaded client that sent its request later than that
    // after connecting was closed unanswered ("Empty reply from server", which a client cannot
    // safely send again). So each connection gets a second for its one request and closes after
    // the answer ("Connection: close"); no idle connection is left for a stop to wait on.
    server_->set_keep_alive_timeout(1);
    server_->set_keep_alive_max_count(1);
    return *server_;
}

int LoopbackServer::Listen(int port) {
    if (!server_) throw std::logic_error(peerName_ + ": no server opened to listen with");
    httplib::Server& server = *server_;
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(peerName_ + ": cannot listen on 127.0.0.1");
    thread_ = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    port_ = bound;
    return bound;
}

void LoopbackServer::Stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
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
