// What every loopback peer does the same way: listen on 127.0.0.1 on a thread of its own, stop,
// and compare secrets without telling by its timing how much of a guess was right.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace peers {

// Binds `server` to `port` (any free port for 0), runs its loop on `thread` and returns the port
// once the loop runs, so that an early stop is never missed. Throws when it cannot listen.
int ListenOnLoopback(httplib::Server& server, int port, std::thread& thread, std::string_view peerName);

// Stops the loop, waits for its thread and lets the server go.
void StopLoopback(std::unique_ptr<httplib::Server>& server, std::thread& thread);

bool ConstantTimeEquals(const std::string& a, const std::string& b);

}  // namespace peers
