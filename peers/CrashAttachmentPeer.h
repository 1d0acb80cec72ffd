// The loopback stand-in of the crash-attachment service and of the live-ops file host that serves
// what it received: a cpp-httplib server on 127.0.0.1 that takes {"game","fileName","content"}
// posts, checks their "x-vantrel-crash-signature" in constant time, keeps each file by name (in
// memory or in a folder) and serves it by GET at its download URL. Tests start one with port 0.
#pragma once

#include "peers/Loopback.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace peers {

class CrashAttachmentPeer {
public:
    // How the peer answers the posts that follow.
    enum class Steer {
        Accept,       // 200 for a signed, well-formed post (401 for a bad signature, 400 for a bad body)
        ServerError,  // 500, nothing kept
        Stall,        // holds the answer until ReleaseStalled() or Stop(), then 503; nothing kept
        Reset,        // the connection breaks off after the status line, nothing kept
    };

    // `secret`: the signing secret the game shares with the service. With a folder, files are kept
    // there (one per game and file name, each written through a rename) and read back by a new peer
    // over the same folder.
    explicit CrashAttachmentPeer(std::string secret, std::string folder = {});
    ~CrashAttachmentPeer();
    CrashAttachmentPeer(const CrashAttachmentPeer&) = delete;
    CrashAttachmentPeer& operator=(const CrashAttachmentPeer&) = delete;

    // Listens on 127.0.0.1 and the given port (0: any free one); returns the port.
    int Start(int port = 0);
    void Stop();
    std::string BaseUrl() const { return loopback_.BaseUrl(); }
    // Where the game posts ("CRASH_ATTACHMENTS_URL").
    std::string UploadUrl() const { return BaseUrl() + "/crash-attachments/upload"; }
    // The file host's base, ending with "/": a file is served at base + game + "/crash-attachments/"
    // + "production/" + file name.
    std::string FileHostBaseUrl() const { return BaseUrl() + "/"; }

    void SetSteer(Steer steer);
    void ReleaseStalled();

    // The content kept for a game and a file name.
    std::optional<std::string> File(const std::string& game, const std::string& fileName) const;
    int PostsReceived() const;
    int PostsRefused() const;

    // lower-hex HMAC-SHA256(secret, game + "_" + fileName).
    static std::string ExpectedSignature(const std::string& secret, const std::string& game, const std::string& fileName);

private:
    struct Answer {
        int status = 200;
        std::string body;
        bool reset = false;
    };
    Answer Post(const std::string& body, const std::string& signature);
    Answer Get(const std::string& game, const std::string& fileName) const;
    void Keep(const std::string& game, const std::string& fileName, const std::string& content);
    std::optional<std::string> Find(const std::string& game, const std::string& fileName) const;

    std::string secret_;
    std::string folder_;
    LoopbackServer loopback_{"CrashAttachmentPeer"};

    mutable std::mutex mutex_;
    StallGate stalls_{mutex_};
    Steer steer_ = Steer::Accept;
    std::map<std::string, std::string> files_;  // "game/fileName" -> content, when there is no folder
    int received_ = 0;
    int refused_ = 0;
};

}  // namespace peers
