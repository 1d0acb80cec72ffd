// A run that dies in a child of the test (EXPECT_EXIT in gtest's fast style: a plain fork) has one
// thread there, the forking one. A lock that another thread held at the fork (the allocator's, a
// peer's) would stay held in the child for ever, so a test forks only while no other thread runs.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "peers/StateFile.h"

namespace e2e_test {

// Ends the peers' state writer (the next save starts it again) and counts the threads still
// running beside the caller: 0 when the process may fork. A thread just joined may still be
// leaving the kernel's list, so the count is given a moment to fall.
inline int ThreadsLeftForFork() {
    peers::StopStateWriter();
    const auto others = [] {
        int count = 0;
        for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
        return count - 1;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int left = others();
    while (left > 0 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        left = others();
    }
    return left;
}

// Keeps a loopback port of a server this process stops and starts again (the URLs a run stored
// name it): a socket bound there that does not listen, sharing the port as the peers' servers
// do, so no other program's server and no outgoing connection takes it in between.
class HeldPort {
public:
    explicit HeldPort(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        const int yes = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket_ < 0 || ::setsockopt(socket_, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes) != 0 ||
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            if (socket_ >= 0) ::close(socket_);
            throw std::runtime_error("cannot hold 127.0.0.1:" + std::to_string(port));
        }
    }
    ~HeldPort() { ::close(socket_); }
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

private:
    int socket_;
};

}  // namespace e2e_test
