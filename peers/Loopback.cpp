#include "peers/Loopback.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace peers {

namespace {

// The connection loop below takes the server's extension points as httplib 0.11 has them (its
// per-connection virtual, the request processing and the time-out members).
static_assert(std::string_view(CPPHTTPLIB_VERSION).starts_with("0.11."), "the loopback connection loop is written against httplib 0.11");

// One kept connection's stream, for all of its requests. httplib's own makes a stream (and its
// read buffer) for each request, asks the socket's names anew each time, polls before every read
// and write, and sends an answer's status line and headers apart from its body, so the client
// woke twice for each answer. This one reads ahead into a buffer kept for the connection, knows
// its names once, and holds an answer's bytes until the answer is made (see HoldAnswer), so
// that it goes out in one send. The wait for a request's first bytes is a read bounded by the
// keep-alive time; any other read that has to wait polls for up to the server's read time-out; a
// write that waits is bounded by the send time-out httplib sets on every accepted connection.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int sock, int readTimeoutMs, int writeTimeoutMs, int keepAliveMs)
        : sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs), keepAliveMs_(keepAliveMs) {
        in_.resize(kReadAhead);
        Names(getpeername, remoteIp_, remotePort_);
        Names(getsockname, localIp_, localPort_);
        // The wait for a request is the one blocking read (see WaitForRequest); every other read
        // is a non-blocking one that polls for the read time-out.
        if (keepAliveMs_ > 0) {
            const timeval wait{keepAliveMs_ / 1000, (keepAliveMs_ % 1000) * 1000};
            keepAliveByRead_ = ::setsockopt(sock_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait)) == 0;
        }
    }

    // Waits up to the keep-alive time for the next request's first bytes; false when none came, or
    // when the connection ended. The wait is the read itself, bounded by the socket's receive
    // time-out: a poll before it cost a call of its own for every request.
    bool WaitForRequest() {
        if (inAt_ < inEnd_) return true;
        if (!keepAliveByRead_) return Wait(POLLIN, keepAliveMs_);
        for (;;) {
            const ssize_t got = ::recv(sock_, in_.data(), in_.size(), 0);
            if (got > 0) {
                inAt_ = 0;
                inEnd_ = static_cast<std::size_t>(got);
                return true;
            }
            if (got < 0 && errno == EINTR) continue;
            return false;  // the client closed, a stop shut the read side, or the time passed
        }
    }

    // The next writes are one answer made in full before it is written: they wait for Flush.
    void HoldAnswer() { holding_ = true; }
    // Sends what is held; false when the connection cannot take it.
    bool Flush() {
        holding_ = false;
        if (out_.empty()) return true;
        const bool sent = Send(out_.data(), out_.size(), nullptr, 0);
        out_.clear();
        return sent;
    }

    bool is_readable() const override { return inAt_ < inEnd_ || Wait(POLLIN, readTimeoutMs_); }
    bool is_writable() const override { return Wait(POLLOUT, writeTimeoutMs_); }

    ssize_t read(char* ptr, std::size_t size) override {
        if (inAt_ == inEnd_) {
            // An answer held back must be out before waiting for more of the request (a
            // "100 Continue" the client waits on).
            if (!Flush()) return -1;
            const ssize_t got = Receive(in_.data(), in_.size());
            if (got <= 0) return got;
            inAt_ = 0;
            inEnd_ = static_cast<std::size_t>(got);
        }
        // httplib reads the request line and headers a byte at a time.
        if (size == 1) {
            *ptr = in_[inAt_++];
            return 1;
        }
        const std::size_t n = std::min(size, inEnd_ - inAt_);
        std::memcpy(ptr, in_.data() + inAt_, n);
        inAt_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, std::size_t size) override {
        if (!holding_) {
            if (!out_.empty() && !Flush()) return -1;
            return Send(ptr, size, nullptr, 0) ? static_cast<ssize_t>(size) : -1;
        }
        if (out_.size() + size <= kHeldBytes) {
            out_.append(ptr, size);
            return static_cast<ssize_t>(size);
        }
        // A large body goes out in the same call as the headers held before it.
        const bool sent = Send(out_.data(), out_.size(), ptr, size);
        out_.clear();
        return sent ? static_cast<ssize_t>(size) : -1;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = remoteIp_;
        port = remotePort_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = localIp_;
        port = localPort_;
    }
    socket_t socket() const override { return sock_; }

private:
    static constexpr std::size_t kReadAhead = 16 * 1024;
    static constexpr std::size_t kHeldBytes = 64 * 1024;

    // The address text and port of one end, as httplib gives them (numeric host).
    void Names(int (*ask)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof(address);
        if (ask(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        if (address.ss_family == AF_INET) {
            port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
        } else if (address.ss_family == AF_INET6) {
            port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
        } else {
            return;
        }
        char host[NI_MAXHOST] = {};
        if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof(host), nullptr, 0, NI_NUMERICHOST) == 0) ip = host;
    }

    bool Wait(short event, int timeoutMs) const {
        pollfd entry{sock_, event, 0};
        for (;;) {
            const int ready = ::poll(&entry, 1, timeoutMs);
            if (ready >= 0) return ready > 0;
            if (errno != EINTR) return false;
        }
    }

    ssize_t Receive(char* into, std::size_t size) {
        for (;;) {
            // Most reads find the bytes there already; only a read that would wait polls first.
            ssize_t got = ::recv(sock_, into, size, MSG_DONTWAIT);
            if (got >= 0) return got;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            if (!Wait(POLLIN, readTimeoutMs_)) return -1;
        }
    }

    // Sends `a`, then `b`, all of them, in one call where the socket takes them.
    bool Send(const char* a, std::size_t aSize, const char* b, std::size_t bSize) {
        iovec parts[2] = {{const_cast<char*>(a), aSize}, {const_cast<char*>(b), bSize}};
        std::size_t first = aSize > 0 ? 0 : 1;
        const std::size_t end = bSize > 0 ? 2 : 1;
        while (first < end) {
            msghdr message{};
            message.msg_iov = parts + first;
            message.msg_iovlen = end - first;
            const ssize_t sent = ::sendmsg(sock_, &message, MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) continue;
                return false;  // the client went, or took nothing for the socket's write time-out
            }
            auto left = static_cast<std::size_t>(sent);
            while (first < end && left >= parts[first].iov_len) left -= parts[first++].iov_len;
            if (first < end) {
                parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + left;
                parts[first].iov_len -= left;
            }
        }
        return true;
    }

    int sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    int keepAliveMs_;
    bool keepAliveByRead_ = false;
    std::string remoteIp_;
    int remotePort_ = -1;
    std::string localIp_;
    int localPort_ = -1;
    std::vector<char> in_;
    std::size_t inAt_ = 0;
    std::size_t inEnd_ = 0;
    std::string out_;
    bool holding_ = false;
};

// The stream of the connection this thread serves, for the post-routing hook.
thread_local ConnectionStream* servedStream = nullptr;

int Milliseconds(time_t seconds, time_t microseconds) {
    return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// httplib's server with a connection loop of its own (see ConnectionStream). httplib waits for a
// kept connection's next request by polling every 10 ms and sleeping 1 ms in between, so that
// every idle connection woke its thread about ninety times a second; this one waits in one read
// for the keep-alive time. A stop ends those waits as before (LoopbackServer::Stop). The requests
// themselves are read, routed and answered by httplib as before.
class LoopbackHttpServer final : public httplib::Server {
public:
    LoopbackHttpServer() {
        // An answer with its body in hand is written in full before it goes out. One whose body a
        // content provider writes goes out as written: the provider may wait before writing.
        set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
            if (servedStream && !res.body.empty()) servedStream->HoldAnswer();
        });
    }

private:
    bool process_and_close_socket(socket_t sock) override {
        bool served = false;
        {
            ConnectionStream stream(sock, Milliseconds(read_timeout_sec_, read_timeout_usec_),
                                    Milliseconds(write_timeout_sec_, write_timeout_usec_), static_cast<int>(keep_alive_timeout_sec_ * 1000));
            servedStream = &stream;
            for (std::size_t left = keep_alive_max_count_; svr_sock_ != INVALID_SOCKET && left > 0 && stream.WaitForRequest(); --left) {
                bool closed = false;
                served = process_request(stream, left == 1, closed, nullptr);
                if (!stream.Flush()) served = false;
                if (!served || closed) break;
            }
            servedStream = nullptr;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return served;
    }
};

}  // namespace

LoopbackServer::LoopbackServer(std::string peerName) : peerName_(std::move(peerName)) {}

LoopbackServer::~LoopbackServer() { Stop(); }

httplib::Server& LoopbackServer::Open() {
    if (thread_.joinable()) throw std::logic_error(peerName_ + ": already listening; stop it first");
    server_ = std::make_unique<LoopbackHttpServer>();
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
