// The loopback stand-in of the content host: serves files by GET with their Content-Length (404 for
// unknown paths), counts hits per path, and misbehaves on request: stalls, resets after a number of
// bytes, or answers 500.
#pragma once

#include "peers/Loopback.h"

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace peers {

// How a path misbehaves; the first field set wins, in this order.
struct ContentScript {
    std::optional<int> httpStatus;            // answered with a short text body
    std::optional<std::size_t> resetAfter;    // the announced length, but the connection drops after these bytes
    bool stall = false;                       // the headers, then nothing until ReleaseStalled() or Stop()
    int times = -1;                           // how many requests it applies to; -1: all of them
};

class ContentPeer {
public:
    ContentPeer();
    ~ContentPeer();
    ContentPeer(const ContentPeer&) = delete;
    ContentPeer& operator=(const ContentPeer&) = delete;

    // Listens on 127.0.0.1 and the given port (0: any free one); returns the port.
    int Start(int port = 0);
    void Stop();
    std::string BaseUrl() const { return loopback_.BaseUrl(); }
    std::string UrlOf(const std::string& path) const { return BaseUrl() + path; }

    void Serve(const std::string& path, std::string content);
    // The automatic-bundle host's layout: a game's bundles under "/" + game + "/" + file name.
    static std::string AutomaticBundlePath(const std::string& gameName, const std::string& filename) {
        return "/" + gameName + "/" + filename;
    }
    void ServeAutomaticBundle(const std::string& gameName, const std::string& filename, std::string content) {
        Serve(AutomaticBundlePath(gameName, filename), std::move(content));
    }
    void Script(const std::string& path, ContentScript script);
    void ClearScript(const std::string& path);
    void ReleaseStalled();
    // GET requests received for the path, whatever was answered.
    int Hits(const std::string& path) const;

private:
    LoopbackServer loopback_{"ContentPeer"};
    mutable std::mutex mutex_;
    StallGate stalls_{mutex_};
    std::map<std::string, std::string> files_;
    std::map<std::string, ContentScript> scripts_;
    std::map<std::string, int> hits_;
};

}  // namespace peers
