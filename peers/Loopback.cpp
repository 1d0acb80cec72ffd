#include "peers/Loopback.h"

#include <httplib.h>

#include <stdexcept>

namespace peers {

int ListenOnLoopback(httplib::Server& server, int port, std::thread& thread, std::string_view peerName) {
    const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(std::string(peerName) + ": cannot listen on 127.0.0.1");
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    return bound;
}

void StopLoopback(std::unique_ptr<httplib::Server>& server, std::thread& thread) {
    if (server) server->stop();
    if (thread.joinable()) thread.join();
    server.reset();
}

bool ConstantTimeEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace peers
