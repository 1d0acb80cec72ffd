// What every loopback peer does the same way: listen on 127.0.0.1 on a thread of its own, hold
// stalled answers until released or stopped, stop, compare secrets without telling by its timing
// how much of a guess was right, and read the time it answers by.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace peers {

// One peer's server, the thread its loop runs on and the port it listens on.
class LoopbackServer {
public:
    // `peerName` names the peer when it cannot listen.
    explicit LoopbackServer(std::string peerName);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // A new server for the routes of the next Listen, in place of a stopped one. Throws while
    // the last one still listens. Its post-routing handler is taken: it lets an answer go out
    // in one piece.
    httplib::Server& Open();
    // Binds the opened server to 127.0.0.1 and `port` (any free port for 0), runs its loop and
    // returns the port once the loop runs, so that an early stop is never missed. Throws when it
    // cannot listen.
    int Listen(int port);
    // Stops the loop, waits for its thread and lets the server go; nothing when not listening.
    void Stop();

    int Port() const { return port_; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    // Requests a kept connection carries before the server closes it.
    static constexpr int kRequestsAConnection = 100;

    // Shuts the read side of every connection this process accepted on `port`.
    static void EndIdleWaits(int port);

    std::string peerName_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> serving_ = false;
    int port_ = 0;
};

// Holds a peer's stalled answers until the test releases them or the peer stops. It shares the
// peer's own mutex, so that a handler decides to stall and waits under the one lock.
class StallGate {
public:
    explicit StallGate(std::mutex& mutex) : mutex_(mutex) {}

    // With the peer's mutex held: the mark a later WaitPast waits beyond.
    std::uint64_t Mark() const { return generation_; }
    // With `lock` held on the peer's mutex: waits for a release after `mark`, or for the stop.
    // True when the peer is stopping.
    bool WaitPast(std::unique_lock<std::mutex>& lock, std::uint64_t mark);
    // Waits for the next release or the stop; true when the peer is stopping.
    bool Wait(std::unique_lock<std::mutex>& lock) { return WaitPast(lock, Mark()); }
    // Lets every answer stalled so far go on.
    void Release();
    // Stops `server`, with every stalled answer let go first so its thread can end; answers that
    // stall after the stop wait for a release again.
    void Stop(LoopbackServer& server);

private:
    std::mutex& mutex_;
    std::condition_variable released_;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
};

bool ConstantTimeEquals(const std::string& a, const std::string& b);

// The clock a peer answers and decides by: UTC seconds since 1970. A peer calls it on its HTTP
// threads, with its own lock held, while the game may advance its clock on the main thread: it must
// be safe to call from any thread (read an atomic copy, not the game's clock object itself) and
// must not call back into the peer.
using PeerClock = std::function<std::int64_t()>;

// The machine's UTC clock, in whole seconds since 1970.
std::int64_t WallClockSeconds();
// A clock that always reads `seconds`.
PeerClock FixedClock(std::int64_t seconds);

}  // namespace peers
